#pragma once
// The one yes/no pop-up of the game, filled per request through its builder:
//
//   ConfirmationPopup::Builder().SetMessage("Reset?").SetCancelable(true)
//       .SetPositiveButton("Yes", [] { ... }).SetNegativeButton("No", nullptr).Show();
//
// A button without text is not shown. A press runs the button's action, then hides the pop-up; a
// cancelable pop-up also closes on a tap on its dimmer, calling neither action.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "toolkit/core/singleton.h"
#include "toolkit/ui/popup.h"

namespace kurlos {

class ConfirmationPopup : public SingletonComponent<ConfirmationPopup> {
    KURLOS_COMPONENT(ConfirmationPopup, eng::Component)

public:
    struct Builder {
        std::string Message;
        bool IsCancelable = false;
        std::optional<std::string> PositiveButtonText;
        std::optional<std::string> NegativeButtonText;
        std::function<void()> PositiveButtonAction;
        std::function<void()> NegativeButtonAction;

        Builder& SetMessage(std::string text);
        Builder& SetCancelable(bool cancelable);
        Builder& SetPositiveButton(std::string text, std::function<void()> action);
        Builder& SetNegativeButton(std::string text, std::function<void()> action);
        // Hands the request to the pop-up of the scene; false when there is none.
        bool Show() const;
    };

    eng::Ref<eng::ui::UIText> MessageText;
    eng::Ref<eng::ui::Button> PositiveButton;
    eng::Ref<eng::ui::Button> NegativeButton;

    void Show(const Builder& builder);
    Popup* GetPopup() const { return popup.Get(); }

    static void Describe(eng::Fields<ConfirmationPopup>& f);

protected:
    void AwakeInstance() override;
    void Start() override;
    void OnInstanceDestroy() override;

private:
    void Press(const std::function<void()>& action);
    static void Label(eng::ui::Button* button, eng::ui::UIText* text,
                      const std::optional<std::string>& label);

    eng::Ref<Popup> popup;
    eng::Ref<eng::ui::UIText> positiveButtonText;
    eng::Ref<eng::ui::UIText> negativeButtonText;
    std::function<void()> positiveAction;
    std::function<void()> negativeAction;
    int positiveToken = 0;
    int negativeToken = 0;
};

}  // namespace kurlos
