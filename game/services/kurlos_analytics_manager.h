#pragma once
// The game's analytics: levels are reported as missions (mission id = global level index + 1),
// styling phases as mini missions numbered by completion within the level, and the life of every
// rewarded-video button.

#include <optional>
#include <string>

#include "framework/analytics/analytics_manager.h"

namespace kurlos {

class KurlosAnalyticsManager final : public AnalyticsManager {
    KURLOS_COMPONENT(KurlosAnalyticsManager, AnalyticsManager)

public:
    // The global index of the last level whose completion was reported, regular or special.
    static constexpr const char* LastLevel = "ANALYTICS_LAST_LEVEL";

    static KurlosAnalyticsManager* CreateIfDoesntExist(bool isPersistent);

    void ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial,
                            const std::string& specialLevelType) override;
    void ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial,
                              const std::string& specialLevelType) override;
    void ReportPhaseStarted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                            const std::string& specialLevelType, int specialLevelId) override;
    void ReportPhaseCompleted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                              const std::string& specialLevelType, int specialLevelId) override;
    void ReportRVButtonImpression(const std::string& rvLocation, bool adReady) override;
    void ReportRVButtonClick(const std::string& rvLocation, bool adReady) override;
    void ReportRVButtonWatched(const std::string& rvLocation) override;

    // The stored last reported level; the smallest int when none is stored.
    static int ReadLastReportedLevel();
    // "replay" for a restart or the level last completed, else "new".
    static std::string MissionStartedType(int levelIndex, bool isRestart);

    std::optional<int> LastStartedMission() const { return lastStartedLevel; }
    int CurrentPhaseOrder() const { return currentPhaseOrder; }

private:
    static int MissionId(int levelIndex) { return levelIndex + 1; }
    void LogEvent(const std::string& name, const SdkParams& params);
    SdkValue LastMissionValue() const;

    std::optional<int> lastStartedLevel;  // the mission id; kept only while the game runs
    int currentPhaseOrder = 1;
};

}  // namespace kurlos
