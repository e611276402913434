#pragma once
// A phase that does its work at once, in the call that reaches it, and completes itself; the
// previous level phase stays active meanwhile.

#include "framework/levels/base_phase.h"

namespace kurlos {

class InstantPhase : public BasePhase {
    KURLOS_COMPONENT(InstantPhase, BasePhase)
public:
    // ---- called by the level controller ----
    // Inject, OnLevelReset.
    void ResetPhase();
    // Inject, OnAction, CompletePhase: all in this call.
    void PerformAction();

protected:
    virtual void OnAction() = 0;
};

}  // namespace kurlos
