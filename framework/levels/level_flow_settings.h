#pragma once
// Which level series is played, and whether the flow reports analytics. The feature switches are
// authoring aids only; nothing reads them while the game runs.

#include <memory>

#include "framework/levels/level_series.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class LevelFlowSettings : public SettingsAsset<LevelFlowSettings> {
    KURLOS_OBJECT(LevelFlowSettings, eng::Asset)
public:
    std::shared_ptr<LevelSeries> levelSeries;
    bool useScenes = false;
    bool useLevelRewards = false;
    bool useSpecialLevels = false;
    bool useDesigns = false;
    bool sendAnalyticsEvents = false;

    // The override when one is set, else the authored series; null when neither is.
    LevelSeries* GetLevelSeries() const {
        return overridenLevelSeries ? overridenLevelSeries.get() : levelSeries.get();
    }
    bool SendAnalyticsEvents() const { return sendAnalyticsEvents; }
    // Not saved with the settings: lasts while the game runs.
    void OverrideLevelSeries(std::shared_ptr<LevelSeries> series) {
        overridenLevelSeries = std::move(series);
    }

    static void Describe(eng::Fields<LevelFlowSettings>& f) {
        f("levelSeries", &LevelFlowSettings::levelSeries);
        f("useScenes", &LevelFlowSettings::useScenes);
        f("useLevelRewards", &LevelFlowSettings::useLevelRewards);
        f("useSpecialLevels", &LevelFlowSettings::useSpecialLevels);
        f("useDesigns", &LevelFlowSettings::useDesigns);
        f("sendAnalyticsEvents", &LevelFlowSettings::sendAnalyticsEvents);
    }

private:
    std::shared_ptr<LevelSeries> overridenLevelSeries;
};

}  // namespace kurlos
