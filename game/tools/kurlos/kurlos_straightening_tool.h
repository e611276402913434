#pragma once
// The straightening tool: the comb that takes tangled strands to the combed line their swirl
// starts from. It brushes exactly as the drawing tool does, with values of its own; the strands
// smooth with the drawing tool's value whichever tool brushes them.

#include "game/character/kurlos/kurlos_brush_values.h"
#include "game/tools/kurlos/kurlos_brush_tool.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class KurlosStraighteningToolSettings : public SettingsAsset<KurlosStraighteningToolSettings>,
                                        public KurlosBrushValues {
    KURLOS_OBJECT(KurlosStraighteningToolSettings, eng::Asset)
public:
    static void Describe(eng::Fields<KurlosStraighteningToolSettings>& f) { DescribeBrush(f); }
};

class KurlosStraighteningTool : public KurlosBrushTool {
    KURLOS_COMPONENT(KurlosStraighteningTool, KurlosBrushTool)

protected:
    const KurlosBrushValues& Brush() const override;
};

}  // namespace kurlos
