#pragma once
// The kurlo drawing: every cluster of the customer starts its swirl from nothing (a combed one
// from its combed line) and the player curls them, camera position by camera position.

#include "game/phases/kurlos_brush_phase.h"
#include "game/tools/kurlos/kurlos_tool.h"

namespace kurlos {

class KurlosPhase : public KurlosBrushPhase {
    KURLOS_COMPONENT(KurlosPhase, KurlosBrushPhase)
public:
    void InjectFromBB() override;

protected:
    KurlosBrushTool* Tool() const override { return tool.Get(); }
    bool ReversedWalk() const override { return false; }
    void PrepareClusters() override;

private:
    eng::Ref<KurlosTool> tool;
};

}  // namespace kurlos
