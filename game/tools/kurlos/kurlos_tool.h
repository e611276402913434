#pragma once
// The drawing tool: the brush that curls combed strands into their swirl.

#include "game/character/kurlos/kurlos_animation_settings.h"
#include "game/tools/kurlos/kurlos_brush_tool.h"

namespace kurlos {

class KurlosTool : public KurlosBrushTool {
    KURLOS_COMPONENT(KurlosTool, KurlosBrushTool)

protected:
    const KurlosBrushValues& Brush() const override;
};

}  // namespace kurlos
