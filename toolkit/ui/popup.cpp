/*
 * Show and Hide pass through the manager, which calls back ShowInternal and HideInternal to switch
 * the canvas and fire the events. A tap on the dimmer takes the same Hide path, so the manager's
 * list stays in step with the shown flag. Calling the internal pair directly leaves that list
 * unchanged.
 */
#include "toolkit/ui/popup.h"

#include "engine/ui/rect_transform.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/ui/popup_manager.h"

namespace kurlos {

KURLOS_REGISTER(PopupSettings)
KURLOS_REGISTER(Popup)

void PopupSettings::Describe(eng::Fields<PopupSettings>& f) {
    f("startingSortingLayer", &PopupSettings::startingSortingLayer);
    f("backgroundColor", &PopupSettings::backgroundColor);
    f("autoDispose", &PopupSettings::autoDispose);
    f("autoDisposeHaptic", &PopupSettings::autoDisposeHaptic);
}

void Popup::Describe(eng::Fields<Popup>& f) {
    DescribeSettings(f);
    f("Canvas", &Popup::Canvas);
    f("BackgroundImage", &Popup::BackgroundImage);
}

const PopupSettings& Popup::Values() const {
    return SettingsOrDefault(Settings());
}

void Popup::Awake() {
    if (!Canvas) Canvas = GetComponent<eng::ui::Canvas>();
    SetAutoDispose(Values().autoDispose);
    if (BackgroundImage) {
        BackgroundImage->RaycastTarget = true;
        BackgroundImage->Color = Values().backgroundColor;
    }
    // The shown flag starts true, so this first call passes the guard, disables the canvas and
    // fires OnHide once during Awake.
    HideInternal();
}

void Popup::Start() {
    // Pop-ups cover the whole screen whatever was authored.
    auto stretch = [](eng::SceneObject* object) {
        if (!object) return;
        if (auto* rect = object->GetComponent<eng::ui::RectTransform>()) rect->Stretch();
    };
    stretch(&Owner());
    if (Canvas) stretch(&Canvas->Owner());
    if (BackgroundImage) stretch(&BackgroundImage->Owner());
}

void Popup::OnDestroy() {
    // The dimmer can outlive the pop-up; its listener must not.
    if (trigger) trigger->PointerClick.Clear();
}

void Popup::Show() {
    PopupManager::Instance().Show(*this);
}
void Popup::Hide() {
    PopupManager::Instance().Hide(*this);
}

void Popup::ShowInternal() {
    // A pop-up already shown fires no second OnShow, though the manager still moves it to the top.
    if (shown) return;
    shown = true;
    if (Canvas) Canvas->SetEnabled(true);
    OnShow.Invoke();
}

void Popup::HideInternal() {
    if (!shown) return;
    shown = false;
    if (Canvas) Canvas->SetEnabled(false);
    OnHide.Invoke();
}

void Popup::SetAutoDispose(bool on) {
    if (!BackgroundImage) return;
    if (!trigger) {
        trigger = BackgroundImage->GetComponent<eng::ui::EventTrigger>();
        if (!trigger) trigger = &BackgroundImage->Owner().AddComponent<eng::ui::EventTrigger>();
    }
    // Dropping the old listener first keeps a repeated SetAutoDispose(true) from running the
    // handler twice per tap.
    trigger->PointerClick.Clear();
    if (!on) return;
    trigger->PointerClick.Subscribe([this](const eng::ui::PointerEventData&) {
        Hide();
        UiFeedback::PlayHaptic(Values().autoDisposeHaptic);
    });
}

}  // namespace kurlos
