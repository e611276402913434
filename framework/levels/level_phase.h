#pragma once
// A phase that spans frames: the controller exits the previous one, enables this one, plays its
// transition and then its enter sequence. It ends when it calls CompletePhase (or at once after
// entering, when IsAutoCompletePhase).

#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "framework/levels/base_phase.h"
#include "framework/transitions/transition_driver.h"

namespace kurlos {

class PhaseComponent;

class LevelPhase : public BasePhase {
    KURLOS_COMPONENT(LevelPhase, BasePhase)
public:
    bool ShowIndicator = false;
    bool IsAutoCompletePhase = false;
    // Played when the phase's transition starts; an empty record plays nothing.
    eng::Json EnterSfx;
    bool HasCustomIndicator = false;
    std::string CustomPhaseIndicatorTemplate;  // template address
    bool SendPhaseAnalyticsEvents = false;
    bool OverrideMultitouch = false;
    bool HasMultitouch = false;
    ::kurlos::TransitionDriver TransitionDriver;
    std::vector<eng::Ref<PhaseComponent>> PhaseComponents;

    // Appends once. The flow itself goes through PhaseComponentRegistry.
    void RegisterPhaseComponent(PhaseComponent* component);

    // True from the end of entering to the start of exiting.
    bool HasEnteredPhase() const { return hasEnteredPhase; }

    // For a platform back-button handler; the level flow does not ask them.
    virtual bool DoesAndroidBackQuitGame() { return false; }
    virtual bool ShouldHandleAndroidBackButton() { return true; }

    // ---- called by the level controller ----
    // HasEnteredPhase off, inject, OnPhaseReset, OnLevelReset.
    void ResetPhase();
    // Inject, activate the scene object, OnEnablePhase.
    void Enable();
    // Deactivate the scene object, OnDisablePhase.
    void Disable();
    // HasEnteredPhase off, OnExit to its end, OnPhaseReset.
    eng::Sequence Exit();
    // Multitouch for this phase, OnEnter to its end, HasEnteredPhase on.
    eng::Sequence Enter();

    static void Describe(eng::Fields<LevelPhase>& f);

protected:
    virtual void OnEnablePhase() {}
    virtual void OnDisablePhase() {}
    // Puts the phase's objects back to their start state: at level setup and after every exit.
    virtual void OnPhaseReset() {}
    // The phase's own work. It must not complete the phase before it has finished: the
    // controller refuses completions while the change into the phase is in flight.
    virtual eng::Sequence OnEnter() = 0;
    virtual eng::Sequence OnExit();

private:
    bool hasEnteredPhase = false;
};

}  // namespace kurlos
