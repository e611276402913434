#include "toolkit/ui/ui_screen.h"

#include "engine/core/trace.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/mask.h"

namespace kurlos {

KURLOS_REGISTER(UIScreen)

void UIScreen::Awake() {
    if (!Canvas) Canvas = GetComponent<eng::ui::Canvas>();
    for (auto* p : Owner().GetComponentsInChildren<eng::ParticleSystem>()) particles.emplace_back(p);
    for (auto* m : Owner().GetComponentsInChildren<eng::ui::Mask>()) softMasks.emplace_back(m);
    SwitchParts(false);
}

void UIScreen::SwitchParts(bool on) {
    if (Canvas) Canvas->SetEnabled(on);
    for (auto& p : particles)
        if (p) p->SetEnabled(on);
    for (auto& m : softMasks)
        if (m) m->SetEnabled(on);
}

void UIScreen::Switch(bool on) {
    const bool was = IsShown();
    SwitchParts(on);
    // The trace notes what the player could see: the moment the canvas came on or went off.
    if (was != IsShown()) eng::Trace::Emit(on ? "screen_show" : "screen_hide", {{"screen", Owner().Name()}});
}

bool UIScreen::IsShown() const {
    return Canvas && Canvas->Enabled();
}

void UIScreen::SetActive(bool isActive) {
    if (Owner().ActiveInHierarchy()) {
        StartSequence(SetActiveSequence(isActive));
        return;
    }
    // An inactive screen cannot animate; it still ends up in the state asked for.
    Switch(isActive);
    if (isActive)
        OnShow.Invoke();
    else
        OnHide.Invoke();
}

eng::Sequence UIScreen::SetActiveSequence(bool isActive) {
    if (isActive) {
        Switch(true);
        co_await Show();
        OnShow.Invoke();
    } else {
        co_await Hide();
        Switch(false);
        OnHide.Invoke();
    }
}

eng::Sequence UIScreen::Show() {
    co_return;
}
eng::Sequence UIScreen::Hide() {
    co_return;
}

}  // namespace kurlos
