#pragma once
// A pop-up: a canvas of its own over a full-screen dimmer. Pop-ups are shown and hidden through the
// PopupManager, which keeps them in show order and sorts each new one above those still shown. With
// auto-dispose a tap on the dimmer closes the pop-up.

#include <glm/vec4.hpp>

#include "engine/core/events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_image.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

class PopupSettings : public SettingsAsset<PopupSettings> {
    KURLOS_OBJECT(PopupSettings, eng::Asset)

public:
    int startingSortingLayer = 100;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 110.0f / 255.0f};
    bool autoDispose = true;
    HapticType autoDisposeHaptic = HapticType::MediumImpact;

    static void Describe(eng::Fields<PopupSettings>& f);
};

class Popup : public SettingsAwareComponent<PopupSettings> {
    KURLOS_COMPONENT(Popup, eng::Component)

public:
    eng::Ref<eng::ui::Canvas> Canvas;  // the canvas on the pop-up's object when unset
    eng::Ref<eng::ui::UIImage> BackgroundImage;
    eng::VoidEvent OnShow;
    eng::VoidEvent OnHide;

    void Show();
    void Hide();
    bool IsShown() const { return shown; }
    void SetAutoDispose(bool on);
    const PopupSettings& Values() const;

    // The manager's side: switch the pop-up without touching the stack.
    void ShowInternal();
    void HideInternal();

    static void Describe(eng::Fields<Popup>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool shown = true;
    eng::Ref<eng::ui::EventTrigger> trigger;
};

}  // namespace kurlos
