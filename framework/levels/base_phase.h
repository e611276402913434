#pragma once
// The phase contract every phase of a level builds on. The level controller collects its phases
// once, hands each its blackboard and itself, and asks InjectFromBB before every question.

#include "engine/core/object.h"
#include "framework/levels/ilevel_controller.h"
#include "toolkit/blackboard/injectable.h"

namespace kurlos {

class BasePhase : public InjectableComponent {
    KURLOS_COMPONENT(BasePhase, InjectableComponent)
public:
    // Passed over when the level is being restarted.
    bool SkipWhenRestart = false;

    ILevelController* LvlC() const { return lvlC.Get(); }
    void SetLevelController(ILevelController* controller) { lvlC = controller; }

    // Injects, then: restarting and SkipWhenRestart, or the phase's own ShouldSkipPhase.
    bool ShouldSkip(bool isRestart);

    virtual void OnLevelReset() {}
    virtual bool ShouldSkipPhase() { return false; }
    // Right after a positive skip decision: undo what the phase would have set.
    virtual void OnSkip() {}

    static void Describe(eng::Fields<BasePhase>& f) { f("SkipWhenRestart", &BasePhase::SkipWhenRestart); }

protected:
    void CompletePhase();

private:
    eng::Ref<ILevelController> lvlC;
};

}  // namespace kurlos
