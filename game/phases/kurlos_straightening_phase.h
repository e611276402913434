#pragma once
// The kurlo straightening: a customer who came in with tangled kurlos has them combed into the
// line their swirl starts from, walking the camera positions from the last to the first, so the
// drawing that follows begins where this walk ends. Never in a revenge level or a special one.

#include "game/phases/kurlos_brush_phase.h"
#include "game/tools/kurlos/kurlos_straightening_tool.h"

namespace kurlos {

class KurlosStraighteningPhase : public KurlosBrushPhase {
    KURLOS_COMPONENT(KurlosStraighteningPhase, KurlosBrushPhase)
public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

protected:
    KurlosBrushTool* Tool() const override { return tool.Get(); }
    bool ReversedWalk() const override { return true; }

private:
    eng::Ref<KurlosStraighteningTool> tool;
};

}  // namespace kurlos
