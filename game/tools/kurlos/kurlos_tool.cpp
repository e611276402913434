/*
 * Feeds the shared brush code the values of KurlosToolSettings; the brushing itself is inherited.
 */
#include "game/tools/kurlos/kurlos_tool.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(KurlosTool)

const KurlosBrushValues& KurlosTool::Brush() const {
    return SettingsOrDefault(KurlosToolSettings::GlobalInstance());
}

}  // namespace kurlos
