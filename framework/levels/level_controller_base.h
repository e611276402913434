#pragma once
// The level engine. For each level the controller refills its blackboard, publishes the level
// records, resets every phase and walks the list: skipped phases are passed over, instant phases
// run in the same call, and each level phase gets the exit -> enable -> transition -> enter
// sequence. After the last phase the level is completed, progress is saved and the next level
// (or the level's special variant) is set up in the same scene.
//
// Everything that does not depend on the game's types lives here; LevelController<...> adds the
// single-instance registration and the inventory.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/asset_preloader.h"
#include "framework/levels/base_phase.h"
#include "framework/levels/ilevel_controller.h"
#include "framework/levels/instant_phase.h"
#include "framework/levels/level.h"
#include "framework/levels/level_day.h"
#include "framework/levels/level_flow_settings.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/level_phase_progress.h"
#include "framework/levels/lvlc_data.h"
#include "toolkit/blackboard/blackboard.h"

namespace kurlos {

class LevelControllerBase : public eng::Component, public ILevelController {
    KURLOS_COMPONENT(LevelControllerBase, eng::Component)
public:
    LevelControllerBase();
    ~LevelControllerBase() override;

    eng::Ref<eng::SceneObject> PhaseSubjectHolder;
    eng::Ref<::kurlos::LevelPhaseProgress> LevelPhaseProgress;
    // Entering the first reports the level started, entering the second reports it completed.
    eng::Ref<LevelPhase> LevelStartedEventPhase;
    eng::Ref<LevelPhase> LevelCompletedEventPhase;

    // ---- ILevelController ----
    eng::SceneObject* InstantiateSubject(const std::string& templateAddress) override;
    eng::SceneObject* InstantiateSubject(const ResourceAddress& templateReference) override;
    int GetCurrentGlobalLevelIndex() const override;
    int GetDisplayableCurrentDay() const override;
    int GetDisplayableCurrentLevel() const override;
    int GetCurrentLevelInDayIndex() const override;
    int GetCurrentDayIndex() const override;
    BasePhase* GetCurrentPhase() const override;
    std::string GetCurrentLevelId() const override;
    void LoadLevel(const Level* level, bool isSpecial) override;
    void RestartLevel() override;
    // Refused, with a warning, while a change of level phase is in flight.
    void CompletePhase() override;
    void CompleteLevel(bool checkSpecial) override;

    // ---- state, for the game's screens, tools and tests ----
    Blackboard& GetBlackboard() const { return *blackboard; }
    LevelSeries* GetLevelSeries() const;
    Level* CurrentLevel() const { return currentLevel.get(); }
    LevelDay* CurrentDay() const { return currentDay.get(); }
    bool IsSpecial() const { return isSpecial; }
    bool IsRestart() const { return isRestart; }
    // Counts level set-ups (a restart is one too), so an observer can tell which frame ran one.
    uint64_t LevelSetups() const { return levelRun; }
    bool IsAnalyticsEnabled() const { return isAnalyticsEnabled; }
    bool IsTriggeringLevelPhase() const { return isTriggeringLevelPhase; }
    int CurrentPhaseIndex() const { return currentPhaseIndex; }
    int LastLevelPhaseIndex() const { return lastLevelPhaseIndex; }
    const std::vector<eng::Ref<BasePhase>>& AllPhases() const { return allPhases; }
    // Levels completed (ordinary and special) since this controller was created.
    int CompletedLevelCount() const { return completedLevelCount; }

    // Analytics numbering: level phases up to and including `phaseIndex` that send analytics
    // events, less one (-1 before the first); and the special levels of the current level's
    // special type up to and including it, less one.
    int GetPhaseId(int phaseIndex) const;
    int GetSpecialLevelId() const;

    static void Describe(eng::Fields<LevelControllerBase>& f);

protected:
    // The on-creation steps after the single-instance registration.
    void InitializeController();
    void Start() override;

    // Runs after the level records are published and before the phases are reset.
    virtual void OnSetupLevel() = 0;
    // After the next phase is enabled, before its enter sound and transition.
    virtual void BeforePhaseTransitionStart(LevelPhase* current, LevelPhase* next) {}
    // When the next phase's transition has finished.
    virtual void AfterPhaseTransitionEnd() {}

    // The inventory, supplied by LevelController<...>.
    virtual bool HasInventory() const = 0;
    virtual int ReadLastCompletedLevelIndex() const = 0;
    virtual void SaveLastCompletedLevelIndex(int index) = 0;
    virtual int ReadDisplayableLevelNumber() const = 0;
    // The level record type the game's controller plays.
    virtual const eng::TypeInfo& ControllerLevelType() const = 0;
    // Assets a level will load when it is set up (its customer's pieces). While a level is played,
    // the next one's are loaded a few frames apart, so its set-up need not read them all at once.
    virtual std::vector<std::string> AssetsOfLevel(int levelIndex, bool special) const {
        (void)levelIndex;
        (void)special;
        return {};
    }
    void Update() override;

    // Plays another series from now on; when the current level is part of it, its records are
    // published again.
    void OverrideLevelSeries(std::shared_ptr<LevelSeries> levelSeries);

    void SetupLevel(int levelIndex, bool isSpecial, bool isRestart);

private:
    bool PublishLevelRecords(int levelIndex);
    void ResetLevel(bool isRestart);
    void TriggerNextPhase(bool restart, bool checkSpecial);
    eng::Sequence TriggerLevelPhaseSequence(eng::Ref<LevelPhase> next, eng::Ref<LevelPhase> previous,
                                            uint64_t run);
    // A phase destroyed while the change into it waited: the flow goes on with the next phase.
    void ContinuePastLostPhase();
    void PublishSubject(eng::SceneObject& instance);
    void StopRunningPhaseChanges();
    void TracePhase(const char* event, const LevelPhase& phase) const;
    std::string CurrentSpecialType() const;

    std::shared_ptr<Blackboard> blackboard;
    std::shared_ptr<Level> currentLevel;
    std::shared_ptr<LevelDay> currentDay;
    bool isSpecial = false;
    bool isRestart = false;
    bool isAnalyticsEnabled = false;
    std::vector<eng::Ref<BasePhase>> allPhases;
    int currentPhaseIndex = -1;
    int lastLevelPhaseIndex = -1;
    bool isTriggeringLevelPhase = false;
    std::shared_ptr<LevelFlowSettings> settings;
    glm::vec3 startingPhaseSubjectHolderPosition{0.0f};
    glm::vec3 startingPhaseSubjectHolderLocalScale{1.0f};
    std::unique_ptr<LvlCData> levelData;

    // A trigger sequence belongs to the level it was started for; setting up another level
    // stops it, and one that is on the stack at that moment ends at its next step.
    std::vector<eng::SequenceHandle> phaseChanges;
    uint64_t levelRun = 0;
    eng::AssetPreloader preloader;
    bool unloadAfterDestroys = false;
    // Levels set up within one unbroken call chain: the same one twice means a whole lap of the
    // series went by without any phase waiting for a frame.
    int setupDepth = 0;
    std::set<std::pair<int, bool>> setupsInChain;
    int completedLevelCount = 0;
};

}  // namespace kurlos
