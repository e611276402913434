#pragma once
// Settings assets published in every level's blackboard, each under its own run-time type.

#include <memory>
#include <vector>

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class AssetsBlackboardSettings : public SettingsAsset<AssetsBlackboardSettings> {
    KURLOS_OBJECT(AssetsBlackboardSettings, eng::Asset)
public:
    std::vector<std::shared_ptr<eng::Asset>> settingsAssets;

    static void Describe(eng::Fields<AssetsBlackboardSettings>& f) {
        f("settingsAssets", &AssetsBlackboardSettings::settingsAssets);
    }
};

}  // namespace kurlos
