#pragma once
// The first thing a level does: the gameplay lights go on (the shop or a VIP visit may have left
// others on).

#include "framework/levels/instant_phase.h"
#include "game/flow/lights.h"

namespace kurlos {

class SetupLevelPhase : public InstantPhase {
    KURLOS_COMPONENT(SetupLevelPhase, InstantPhase)
public:
    void InjectFromBB() override { lights = BB().Get<Lights>(); }

protected:
    void OnAction() override;

private:
    eng::Ref<Lights> lights;
};

}  // namespace kurlos
