#pragma once
// The game's progress reports to the publisher's analytics. The framework base names every
// report and warns about each one a game leaves out; KurlosAnalyticsManager fills in the level,
// phase and rewarded-video reports.

#include <functional>
#include <string>

#include "engine/core/sequence.h"
#include "framework/ads/publisher_sdk.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
    KURLOS_COMPONENT(AnalyticsManager, eng::Component)

public:
    virtual void ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial,
                                    const std::string& specialLevelType);
    virtual void ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial,
                                      const std::string& specialLevelType);
    virtual void ReportPhaseStarted(int levelIndex, int phaseId, const std::string& phaseName,
                                    bool isSpecialLevel, const std::string& specialLevelType,
                                    int specialLevelId);
    virtual void ReportPhaseCompleted(int levelIndex, int phaseId, const std::string& phaseName,
                                      bool isSpecialLevel, const std::string& specialLevelType,
                                      int specialLevelId);
    virtual void ReportButtonClick(const std::string& buttonAction);
    virtual void ReportItemUnlockedEvent(const std::string& itemId);
    virtual void ReportRVButtonImpression(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonClick(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonWatched(const std::string& rvLocation);
    virtual void ReportEvent(const std::string& eventName, const SdkParams& eventParams);
    // The base throws: only a game knows when its backend is up.
    virtual bool IsAnalyticsReady();
    // Whether the device has any network; the desktop build is always taken as online.
    virtual bool IsOnline();

    // Runs `action` on `owner`'s first frame on which IsAnalyticsReady() holds.
    eng::SequenceHandle RunWhenReady(eng::Component& owner, std::function<void()> action);
};

}  // namespace kurlos
