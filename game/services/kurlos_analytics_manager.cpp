/*
 * Turns level, phase and rewarded-video reports into publisher SDK calls. Normal levels use the
 * SDK's mission calls, while special levels, phases and video buttons go through LogEvent. A level
 * start sets the mission id that later video events carry and restarts the phase numbering; a
 * level completion stores its index, which decides whether a later normal level counts as new or a
 * replay.
 */
#include "game/services/kurlos_analytics_manager.h"

#include <limits>

#include "engine/platform/key_value_store.h"
#include "framework/ads/publisher_sdk.h"
#include "framework/inventory/inventory_storage.h"
#include "game/services/service_creation.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(KurlosAnalyticsManager)
KURLOS_STARTUP_SERVICE(KurlosAnalyticsManager, StartupScope::Scene, 100)

KurlosAnalyticsManager* KurlosAnalyticsManager::CreateIfDoesntExist(bool isPersistent) {
    return CreateGameServiceIfMissing<KurlosAnalyticsManager, AnalyticsManager>(isPersistent);
}

int KurlosAnalyticsManager::ReadLastReportedLevel() {
    eng::KeyValueStore* store = eng::KeyValueStore::Current();
    // A missing store and a missing value both end up as the smallest int, which no real level
    // index equals, so a first run is reported as new.
    std::optional<int> stored = store ? ReadStoredInt32(*store, LastLevel) : std::nullopt;
    return stored.value_or(std::numeric_limits<int>::min());
}

std::string KurlosAnalyticsManager::MissionStartedType(int levelIndex, bool isRestart) {
    // The condition covers the whole "or": with 4 stored, level 4 gives "replay" and level 5 gives
    // "new", but level 3 also gives "new" unless it is a restart, because only the last index is
    // kept.
    return isRestart || levelIndex == ReadLastReportedLevel() ? "replay" : "new";
}

void KurlosAnalyticsManager::LogEvent(const std::string& name, const SdkParams& params) {
    PublisherSdk::Instance().LogEvent(name, params, PublisherSdk::FirebaseTarget);
}

SdkValue KurlosAnalyticsManager::LastMissionValue() const {
    // Before the first level start of this run the event carries an empty value instead of a
    // made-up mission id.
    return lastStartedLevel ? SdkValue(*lastStartedLevel) : SdkValue();
}

void KurlosAnalyticsManager::ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial,
                                                const std::string& specialLevelType) {
    const int mission = MissionId(startedLevelIndex);
    // Set for special levels too, and not cleared on completion, so video events between levels
    // still name the last one started.
    lastStartedLevel = mission;
    currentPhaseOrder = 1;
    if (isSpecial) {
        LogEvent("optionalLevelStarted", {{"lastMissionID", mission},
                                          {"optionalLevelType", specialLevelType},
                                          {"optionalLevelName", "Special " + std::to_string(mission)}});
        return;
    }
    PublisherSdk::Instance().MissionStarted(
        mission, {{"missionName", "Level " + std::to_string(mission)},
                  {"missionType", std::string("Normal")},
                  {"missionStartedType", MissionStartedType(startedLevelIndex, isRestart)}});
}

void KurlosAnalyticsManager::ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial,
                                                  const std::string& specialLevelType) {
    const int mission = MissionId(completedLevelIndex);
    if (isSpecial) {
        LogEvent("optionalLevelCompleted", {{"lastMissionID", mission},
                                            {"optionalLevelType", specialLevelType},
                                            {"optionalLevelName", "Special " + std::to_string(mission)}});
    } else {
        PublisherSdk::Instance().MissionComplete(
            {{"missionID", mission},
             {"missionName", "Level " + std::to_string(mission)},
             {"missionType", std::string("Normal")},
             {"missionStartedType", MissionStartedType(completedLevelIndex, isRestart)}});
    }
    // This write must stay after MissionStartedType has been read above; stored first, the index
    // would match itself and every normal completion would be reported as "replay". The raw index
    // is stored, not the mission id: level index 4 is stored as 4 though it is reported as mission
    // 5.
    if (eng::KeyValueStore* store = eng::KeyValueStore::Current())
        store->SetInt(LastLevel, completedLevelIndex);
}

void KurlosAnalyticsManager::ReportPhaseStarted(int levelIndex, int, const std::string& phaseName, bool,
                                                const std::string&, int) {
    LogEvent("miniLevelStarted", {{"missionID", MissionId(levelIndex)},
                                  {"miniMissionID", currentPhaseOrder},
                                  {"miniMissionName", phaseName}});
}

void KurlosAnalyticsManager::ReportPhaseCompleted(int levelIndex, int, const std::string& phaseName, bool,
                                                  const std::string&, int) {
    LogEvent("miniLevelCompleted", {{"missionID", MissionId(levelIndex)},
                                    {"miniMissionID", currentPhaseOrder},
                                    {"miniMissionName", phaseName}});
    // Raised only after logging, so a phase's start and completion carry the same number. A phase
    // started again without completing keeps its number too: start 1, start 1, complete 1, then
    // start 2.
    ++currentPhaseOrder;
}

void KurlosAnalyticsManager::ReportRVButtonImpression(const std::string& rvLocation, bool adReady) {
    LogEvent("rvImpression",
             {{"location", rvLocation}, {"adReady", adReady}, {"lastMissionID", LastMissionValue()}});
}

void KurlosAnalyticsManager::ReportRVButtonClick(const std::string& rvLocation, bool adReady) {
    LogEvent("rvClicked",
             {{"location", rvLocation}, {"adReady", adReady}, {"lastMissionID", LastMissionValue()}});
}

void KurlosAnalyticsManager::ReportRVButtonWatched(const std::string& rvLocation) {
    LogEvent("rvWatched", {{"location", rvLocation}, {"lastMissionID", LastMissionValue()}});
}

}  // namespace kurlos
