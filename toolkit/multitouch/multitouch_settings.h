/*
 * Holds two flags, both off by default, and describes them by name as fields.
 */
#pragma once
// Whether the game takes more than one finger (content/settings/MultitouchSettings.json).

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class MultitouchSettings : public SettingsAsset<MultitouchSettings> {
    KURLOS_OBJECT(MultitouchSettings, eng::Asset)

public:
    bool supportMultitouch = false;
    // Counts only together with supportMultitouch: with this true and support false, the manager
    // still starts the input with multitouch off.
    bool isDefaultMultitouchEnabled = false;

    static void Describe(eng::Fields<MultitouchSettings>& f) {
        f("supportMultitouch", &MultitouchSettings::supportMultitouch);
        f("isDefaultMultitouchEnabled", &MultitouchSettings::isDefaultMultitouchEnabled);
    }
};

}  // namespace kurlos
