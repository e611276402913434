/*
 * Registers the comb tool and its settings type, and hands the inherited brush code that settings
 * type's values whenever it asks.
 */
#include "game/tools/kurlos/kurlos_straightening_tool.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(KurlosStraighteningToolSettings)
KURLOS_REGISTER(KurlosStraighteningTool)

const KurlosBrushValues& KurlosStraighteningTool::Brush() const {
    return SettingsOrDefault(KurlosStraighteningToolSettings::GlobalInstance());
}

}  // namespace kurlos
