/*
 * Collects a request in a builder and copies it into the single pop-up instance, which then shows
 * itself. The two buttons are subscribed once, on waking; their handlers look up the stored action
 * at the moment of the press, so each new request only has to replace the actions and labels. A
 * press ends by hiding the pop-up.
 */
#include "toolkit/ui/confirmation_popup.h"

#include "engine/core/log.h"

namespace kurlos {

KURLOS_REGISTER(ConfirmationPopup)

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetMessage(std::string text) {
    Message = std::move(text);
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetCancelable(bool cancelable) {
    IsCancelable = cancelable;
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetPositiveButton(std::string text,
                                                                          std::function<void()> action) {
    PositiveButtonText = std::move(text);
    // An empty action is allowed; the button then only closes the pop-up.
    PositiveButtonAction = std::move(action);
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetNegativeButton(std::string text,
                                                                          std::function<void()> action) {
    NegativeButtonText = std::move(text);
    NegativeButtonAction = std::move(action);
    return *this;
}

bool ConfirmationPopup::Builder::Show() const {
    // The request needs a living instance; none is created here, and the caller learns of it
    // through the false result.
    ConfirmationPopup* instance = ConfirmationPopup::Instance();
    if (!instance) {
        eng::Log::Warning("There is no confirmation pop-up to show \"" + Message + "\"");
        return false;
    }
    // The pop-up copies what it needs, so the builder may be a temporary or be shown again.
    instance->Show(*this);
    return true;
}

void ConfirmationPopup::Describe(eng::Fields<ConfirmationPopup>& f) {
    f("MessageText", &ConfirmationPopup::MessageText);
    f("PositiveButton", &ConfirmationPopup::PositiveButton);
    f("NegativeButton", &ConfirmationPopup::NegativeButton);
}

void ConfirmationPopup::AwakeInstance() {
    SingletonComponent::AwakeInstance();
    popup = GetComponent<Popup>();
    if (PositiveButton) {
        positiveButtonText = PositiveButton->Owner().GetComponentInChildren<eng::ui::UIText>(true);
        // Passes the member itself, so the press sees the action of the latest request and not the
        // one present at subscription.
        positiveToken = PositiveButton->OnClick.Subscribe([this] { Press(positiveAction); });
    }
    if (NegativeButton) {
        negativeButtonText = NegativeButton->Owner().GetComponentInChildren<eng::ui::UIText>(true);
        negativeToken = NegativeButton->OnClick.Subscribe([this] { Press(negativeAction); });
    }
}

void ConfirmationPopup::Start() {
    if (popup) popup->Hide();
}

void ConfirmationPopup::OnInstanceDestroy() {
    // The handlers capture this instance, so they must be gone before it is, as a button could
    // outlive it.
    if (PositiveButton) PositiveButton->OnClick.Unsubscribe(positiveToken);
    if (NegativeButton) NegativeButton->OnClick.Unsubscribe(negativeToken);
}

void ConfirmationPopup::Label(eng::ui::Button* button, eng::ui::UIText* text,
                              const std::optional<std::string>& label) {
    if (!button) return;
    // Presence decides, not content: an empty string still shows the button, while a label that
    // was never set hides it.
    button->Owner().SetActive(label.has_value());
    if (text && label) text->Text = *label;
}

void ConfirmationPopup::Show(const Builder& builder) {
    if (MessageText) MessageText->Text = builder.Message;
    // Both actions are replaced even when empty, so nothing from the previous request can run
    // under the new one.
    positiveAction = builder.PositiveButtonAction;
    negativeAction = builder.NegativeButtonAction;
    Label(PositiveButton.Get(), positiveButtonText.Get(), builder.PositiveButtonText);
    Label(NegativeButton.Get(), negativeButtonText.Get(), builder.NegativeButtonText);
    // Text, labels and actions are filled in even without a Popup on this object; only the showing
    // is skipped.
    if (!popup) return;
    popup->SetAutoDispose(builder.IsCancelable);
    popup->Show();
}

void ConfirmationPopup::Press(const std::function<void()>& action) {
    // Copied: the action may replace the request (and so this function) while it runs.
    std::function<void()> run = action;
    if (run) run();
    if (popup) popup->Hide();
}

}  // namespace kurlos
