/*
 * Runs the fixed steps of a phase around the hooks a subclass fills in. Reset and enable inject
 * from the blackboard before calling their hooks, so the hooks can use the injected values. Exit
 * and enter are sequences that wait for their hook and then finish the phase's bookkeeping.
 */
#include "framework/levels/level_phase.h"

#include <algorithm>

#include "framework/levels/phase_component.h"
#include "framework/levels/phase_services.h"

namespace kurlos {

KURLOS_REGISTER(LevelPhase)

void LevelPhase::Describe(eng::Fields<LevelPhase>& f) {
    f("ShowIndicator", &LevelPhase::ShowIndicator);
    f("IsAutoCompletePhase", &LevelPhase::IsAutoCompletePhase);
    f("EnterSfx", &LevelPhase::EnterSfx);
    f("HasCustomIndicator", &LevelPhase::HasCustomIndicator);
    f("CustomPhaseIndicatorTemplate", &LevelPhase::CustomPhaseIndicatorTemplate);
    f("SendPhaseAnalyticsEvents", &LevelPhase::SendPhaseAnalyticsEvents);
    f("OverrideMultitouch", &LevelPhase::OverrideMultitouch);
    f("HasMultitouch", &LevelPhase::HasMultitouch);
    f("TransitionDriver", &LevelPhase::TransitionDriver);
    f("PhaseComponents", &LevelPhase::PhaseComponents);
}

void LevelPhase::RegisterPhaseComponent(PhaseComponent* component) {
    if (!component) return;
    // Compares by pointer, so registering the same component twice leaves one entry.
    bool known = std::any_of(PhaseComponents.begin(), PhaseComponents.end(),
                             [&](const eng::Ref<PhaseComponent>& c) { return c.Get() == component; });
    if (!known) PhaseComponents.emplace_back(component);
}

void LevelPhase::ResetPhase() {
    hasEnteredPhase = false;
    InjectFromBB();
    OnPhaseReset();
    // Runs only here, whereas OnPhaseReset is repeated after each exit.
    OnLevelReset();
}

void LevelPhase::Enable() {
    // Injects again because the blackboard may have changed since the reset at level setup.
    InjectFromBB();
    Owner().SetActive(true);
    OnEnablePhase();
}

void LevelPhase::Disable() {
    Owner().SetActive(false);
    OnDisablePhase();
}

// Both run inside the controller's change, so the phase may be destroyed while its own steps wait;
// what follows them then leaves it alone.
eng::Sequence LevelPhase::Exit() {
    const eng::Ref<LevelPhase> self(this);
    // Cleared before the wait, so the phase no longer counts as entered while its exit plays.
    hasEnteredPhase = false;
    co_await OnExit();
    if (self) OnPhaseReset();
}

eng::Sequence LevelPhase::Enter() {
    const eng::Ref<LevelPhase> self(this);
    // Applied before the wait, so OnEnter already runs under this phase's touch setting.
    PhaseServices::ApplyMultitouch(OverrideMultitouch, HasMultitouch);
    co_await OnEnter();
    if (self) hasEnteredPhase = true;
}

eng::Sequence LevelPhase::OnExit() {
    co_return;
}

}  // namespace kurlos
