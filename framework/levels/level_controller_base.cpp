/*
 * Runs levels one after another by walking the phases found below the controller. SetupLevel
 * clears the last level's state, publishes the new records in the blackboard and resets the
 * phases; TriggerNextPhase then looks for the next phase that is not skipped. Instant phases run
 * inside that call, level phases in a coroutine that exits the previous phase before it enters the
 * next. Past the last phase, CompleteLevel saves the progress and calls SetupLevel again. Since a
 * setup can arrive while a change waits, levelRun tells an outdated coroutine to stop.
 */
#include "framework/levels/level_controller_base.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "framework/ads/ads_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/levels/level_end_destroyable.h"
#include "framework/levels/phase_component.h"
#include "framework/levels/phase_component_registry.h"
#include "framework/levels/phase_services.h"
#include "toolkit/blackboard/blackboard_populator.h"

namespace kurlos {

namespace {
// Active as authored: the object and its parents up to `root` are switched on. Asked during
// activation, when the children's own active-in-hierarchy flags are not yet brought up to date.
bool ActiveBelow(const eng::SceneObject& object, const eng::SceneObject& root) {
    for (const eng::SceneObject* node = &object; node; node = node->Parent()) {
        if (!node->ActiveSelf()) return false;
        if (node == &root) return true;
    }
    // Reached when root is not among the parents: the whole chain up to the top was switched on.
    return true;
}

// Counts a call chain's depth for as long as it lives.
struct DepthScope {
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
    int& depth;
};
}  // namespace

LevelControllerBase::LevelControllerBase() : blackboard(std::make_shared<Blackboard>()) {}
LevelControllerBase::~LevelControllerBase() = default;

void LevelControllerBase::Describe(eng::Fields<LevelControllerBase>& f) {
    f("PhaseSubjectHolder", &LevelControllerBase::PhaseSubjectHolder);
    f("LevelPhaseProgress", &LevelControllerBase::LevelPhaseProgress);
    f("LevelStartedEventPhase", &LevelControllerBase::LevelStartedEventPhase);
    f("LevelCompletedEventPhase", &LevelControllerBase::LevelCompletedEventPhase);
}

// ---- creation and the first frame ----

void LevelControllerBase::InitializeController() {
    LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    isAnalyticsEnabled = flow && flow->SendAnalyticsEvents();
    allPhases.clear();
    for (BasePhase* phase : Owner().GetComponentsInChildren<BasePhase>(true)) {
        // Phases that are switched off at this moment are not collected, so switching one on later
        // does not bring it into the level flow.
        if (!ActiveBelow(phase->Owner(), Owner())) continue;
        phase->SetBB(blackboard);
        phase->SetLevelController(this);
        allPhases.emplace_back(phase);
    }
    if (eng::AssetDatabase* db = eng::AssetDatabase::Current())
        settings = std::static_pointer_cast<LevelFlowSettings>(
            db->SettingsInstance(LevelFlowSettings::StaticType()));
    // InstantiateSubject puts these values back before each new subject, so they must be read
    // before any phase moves or scales the holder.
    if (eng::SceneObject* holder = PhaseSubjectHolder.Get()) {
        startingPhaseSubjectHolderPosition = holder->Position();
        startingPhaseSubjectHolderLocalScale = holder->LocalScale();
    }
}

void LevelControllerBase::Start() {
    if (!HasInventory()) {
        eng::Log::Error(
            "Missing Inventory on scene. You must have an Inventory for the LevelController to properly "
            "work.",
            this);
        return;
    }
    LevelSeries* series = GetLevelSeries();
    if (!series) {
        eng::Log::Error("Missing level series from Level Flow Settings.", this);
        return;
    }
    SetupLevel(series->GetGlobalNextLevelIndex(ReadLastCompletedLevelIndex()), false, false);
}

LevelSeries* LevelControllerBase::GetLevelSeries() const {
    return settings ? settings->GetLevelSeries() : nullptr;
}

// ---- level setup ----

void LevelControllerBase::SetupLevel(int levelIndex, bool special, bool restart) {
    // Guards against endless recursion: when phases are all skipped or end at once, SetupLevel,
    // ResetLevel, TriggerNextPhase and CompleteLevel call each other without returning. Only an
    // outermost call clears the set; nested calls add their index and special flag, and a pair
    // seen before stops the flow. With levels 0 to 2 and no special variants, a chain begun at 0
    // ends when 0 comes round again.
    if (setupDepth == 0) setupsInChain.clear();
    if (!setupsInChain.insert({levelIndex, special}).second) {
        eng::Log::Error(
            "A whole lap of the level series went by without any phase waiting for a frame (every "
            "phase was skipped or ended at once). Stopping the level flow at level " +
                std::to_string(levelIndex) + ".",
            this);
        return;
    }
    DepthScope depth(setupDepth);
    // Running changes are stopped, and the new run number covers a change that is itself on the
    // call stack of this setup: it carries the old number and ends at its next check.
    StopRunningPhaseChanges();
    ++levelRun;

    eng::World& world = GetWorld();
    for (LevelEndDestroyable* marker : world.ActiveScene().FindObjectsOfTypeAll<LevelEndDestroyable>())
        marker->Owner().Destroy();

    // Has to come before PublishLevelRecords, as a later reset would wipe the level and day
    // entries.
    if (BlackboardPopulator* populator = BlackboardPopulator::Instance()) {
        populator->InitializeBlackboard(*blackboard);
    } else {
        blackboard->ResetBlackboard();
    }
    // Set before anything reads the level id, because GetCurrentLevelId takes the special flag
    // from here.
    isSpecial = special;
    isRestart = restart;
    // Without a usable record the setup ends here: the old phase changes are already stopped, and
    // no phase is reset or started.
    if (!PublishLevelRecords(levelIndex)) return;
    eng::Trace::Emit("level_setup", {{"level", GetCurrentLevelId()}, {"special", isSpecial}});

    LevelSeries* series = GetLevelSeries();
    auto data = std::make_unique<LvlCData>();
    data->PhaseSubjectHolder = PhaseSubjectHolder;
    if (isSpecial) data->SpecialType = currentLevel->SpecialType;
    data->Transform = &Owner();
    data->CurrentDayIndex = GetCurrentDayIndex();
    data->CurrentLevelInDayIndex = series->GetLevelIndexInDay(levelIndex);
    data->LevelCountInDay = currentDay ? static_cast<int>(currentDay->Levels.size()) : 0;
    // levelData owns the record and the blackboard is given its address, so the record has to live
    // until the next setup has cleared the blackboard and replaces it.
    levelData = std::move(data);
    blackboard->Add(levelData.get());

    // Called with the records published and the phases not yet reset, so whatever it adds to the
    // blackboard is there when they inject.
    OnSetupLevel();
    ResetLevel(isRestart);
    // This level now holds what it was set up with. Of the rest, what the next level needs stays;
    // the others go, and what the next level still lacks loads in the frames to come.
    preloader.Release();
    // A level followed by a special one most likely plays it next (unless no video is ready then).
    const bool specialNext = !isSpecial && currentLevel && currentLevel->SpecialAfterLevel;
    // Ordinary level 4 with a special variant schedules level 4 again as special. The special
    // variant itself, or a level 4 without one, schedules the level after it.
    preloader.Schedule(
        AssetsOfLevel(specialNext ? levelIndex : series->GetGlobalNextLevelIndex(levelIndex), specialNext));
    // What is already loaded for the next level is held before the unload; the other way round,
    // shared assets could be dropped and loaded again.
    if (eng::AssetDatabase* db = eng::AssetDatabase::Current()) {
        preloader.HoldLoaded(*db);
        db->UnloadUnused();
    }
    // The last customer's objects are destroyed at the end of this frame and hold their pieces
    // till then: those go on the next frame.
    unloadAfterDestroys = true;
}

void LevelControllerBase::Update() {
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return;
    // An unload takes the whole update, and preloading goes on with the following one, so the two
    // costs do not fall in one frame.
    if (unloadAfterDestroys) {
        unloadAfterDestroys = false;
        db->UnloadUnused();
        return;
    }
    preloader.Step(*db);
}

bool LevelControllerBase::PublishLevelRecords(int levelIndex) {
    LevelSeries* series = GetLevelSeries();
    // GetLevel has to answer first, because the vector is indexed below without a bounds check.
    if (!series || !series->GetLevel(levelIndex)) return false;
    const auto& level = series->GetLevels()[static_cast<size_t>(levelIndex)];
    // LevelController::GetCurrentLevel casts the record to the game's level type without a check,
    // so a record of another kind must be refused before it becomes currentLevel.
    if (!level->IsKindOf(ControllerLevelType())) {
        eng::Log::Error("The level '" + level->Name() + "' is a " + level->GetType().shortName + ", not a " +
                            ControllerLevelType().shortName + ".",
                        this);
        return false;
    }
    currentLevel = level;
    currentDay = series->Days[static_cast<size_t>(series->GetDayIndex(levelIndex))];
    // The level is entered twice: under its own record type, and under Level for code that knows
    // only the base.
    blackboard->Add<eng::Object>(currentLevel.get());
    blackboard->AddAs(&Level::StaticType(), currentLevel.get());
    blackboard->Add<eng::Object>(currentDay.get());
    return true;
}

// Swaps the series under a running level. If the new series contains the current level, its
// records are published again, since its day may be another one; if not, currentLevel and
// currentDay stay as they were. The running phase is not touched either way.
void LevelControllerBase::OverrideLevelSeries(std::shared_ptr<LevelSeries> levelSeries) {
    if (!settings) return;
    settings->OverrideLevelSeries(std::move(levelSeries));
    LevelSeries* series = GetLevelSeries();
    int index = series ? series->GetGlobalLevelIndex(currentLevel.get()) : -1;
    if (index != -1) PublishLevelRecords(index);
}

void LevelControllerBase::ResetLevel(bool restart) {
    // With both at -1 the walk starts at phase 0 and finds no previous level phase to exit.
    currentPhaseIndex = -1;
    lastLevelPhaseIndex = -1;
    PhaseComponentRegistry& registry = PhaseComponentRegistry::Instance();
    std::vector<LevelPhase*> levelPhases;
    // All phases are reset before the first is triggered, because one trigger can run through
    // several phases in the same call.
    for (const auto& ref : allPhases) {
        BasePhase* phase = ref.Get();
        if (auto* levelPhase = eng::Cast<LevelPhase>(phase)) {
            for (PhaseComponent* component : registry.GetComponentsForPhase(*levelPhase))
                component->OnLevelReset();
            levelPhase->ResetPhase();
            levelPhase->Disable();
            levelPhases.push_back(levelPhase);
        } else if (auto* instantPhase = eng::Cast<InstantPhase>(phase)) {
            instantPhase->ResetPhase();
        }
    }
    // The progress object gets the level phases only, and gets them before the trigger, which can
    // already lead to SetCurrent.
    if (::kurlos::LevelPhaseProgress* progress = LevelPhaseProgress.Get())
        progress->Setup(levelPhases, restart);
    TriggerNextPhase(restart, true);
}

// ---- walking the phases ----

void LevelControllerBase::TriggerNextPhase(bool restart, bool checkSpecial) {
    // The search starts behind the current phase. At phase 1 of five, with 2 and 3 skipped,
    // currentPhaseIndex goes straight to 4; skipped phases get OnSkip and never become current.
    int count = static_cast<int>(allPhases.size());
    int index = currentPhaseIndex + 1;
    for (; index < count; ++index) {
        BasePhase* phase = allPhases[static_cast<size_t>(index)].Get();
        // A phase destroyed since the controller collected it is passed over.
        if (!phase) continue;
        if (!phase->ShouldSkip(restart)) break;
        phase->OnSkip();
    }
    // Without this, a controller that has no phases would take index 0 for the end of the level
    // and complete level after level.
    if (allPhases.empty()) return;
    if (index >= count) {
        eng::Log::Info("Reached the end, gonna start next level", this);
        CompleteLevel(checkSpecial);
        return;
    }
    // Must be set before PerformAction, which completes the phase inside the call and so enters
    // this method again to search from the next index.
    currentPhaseIndex = index;
    BasePhase* phase = allPhases[static_cast<size_t>(index)].Get();
    if (auto* instantPhase = eng::Cast<InstantPhase>(phase)) {
        instantPhase->PerformAction();
        return;
    }
    auto* next = eng::Cast<LevelPhase>(phase);
    if (!next) {
        eng::Log::Error("CRITICAL -- Unknown phase type " + phase->GetType().shortName, phase);
        return;
    }
    // The phase to exit is the last level phase entered, not the one just before in the list. With
    // a level phase at 0, an instant one at 1 and a level phase at 2, the change to 2 exits 0.
    LevelPhase* previous = nullptr;
    if (lastLevelPhaseIndex != -1) {
        BasePhase* last = allPhases[static_cast<size_t>(lastLevelPhaseIndex)].Get();
        previous = eng::Cast<LevelPhase>(last);
        if (!previous)
            eng::Log::Error("The last level phase (index " + std::to_string(lastLevelPhaseIndex) +
                                ") is not a level phase.",
                            this);
    }
    // The sequence can finish inside StartSequence if nothing in it waits, so only a handle that
    // is still running is kept for StopRunningPhaseChanges.
    eng::SequenceHandle handle = StartSequence(TriggerLevelPhaseSequence(next, previous, levelRun));
    if (handle.IsRunning()) phaseChanges.push_back(handle);
}

namespace {
// The phase components of a change, held weakly: any of them may be destroyed while the change
// waits for an exit, a transition or an enter.
using PhaseComponentRefs = std::vector<eng::Ref<PhaseComponent>>;

// Each reference is resolved right before its call, so a component destroyed by an earlier call in
// the same round is passed over.
template <class F>
void ForEachLive(const PhaseComponentRefs& components, F&& call) {
    for (const auto& ref : components)
        if (PhaseComponent* component = ref.Get()) call(*component);
}
}  // namespace

eng::Sequence LevelControllerBase::TriggerLevelPhaseSequence(eng::Ref<LevelPhase> next,
                                                             eng::Ref<LevelPhase> previous, uint64_t run) {
    // While this is set, CompletePhase only logs a warning, so a phase cannot be completed before
    // its enter has ended.
    isTriggeringLevelPhase = true;
    PhaseComponentRegistry& registry = PhaseComponentRegistry::Instance();
    const eng::TypeInfo& nextType = next->GetType();
    PhaseComponentRefs leaving;  // components of the previous phase the next one does not share
    if (LevelPhase* prev = previous.Get()) {
        // lastLevelPhaseIndex still names the phase being left here; it moves on only after the
        // next phase has entered.
        if (isAnalyticsEnabled && prev->SendPhaseAnalyticsEvents) {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->ReportPhaseCompleted(GetCurrentGlobalLevelIndex(), GetPhaseId(lastLevelPhaseIndex),
                                                prev->Owner().Name(), isSpecial, CurrentSpecialType(),
                                                GetSpecialLevelId());
        }
        // A component registered for both phases gets no exit calls, but it does get the enter
        // calls further down.
        for (PhaseComponent* component : registry.GetComponentsForPhase(*prev))
            if (!registry.IsRegisteredFor(*component, nextType)) leaving.emplace_back(component);
        ForEachLive(leaving, [](PhaseComponent& c) { c.OnBeforeExit(); });
        co_await prev->Exit();
        // A level set up while this change waited owns the flow now; this one quietly stops.
        if (run != levelRun) co_return;
        TracePhase("phase_exit", *prev);
    }
    // The next phase may have been destroyed while the exit waited. The previous one is still
    // finished and disabled below before the flow moves past the lost phase.
    if (next) {
        // The previous phase is disabled only after the transition, so both are on while it runs.
        next->Enable();
        TracePhase("phase_enter", *next);
        BeforePhaseTransitionStart(previous.Get(), next.Get());
        PhaseServices::PlaySound(next->EnterSfx);
        co_await next->TransitionDriver.ExecuteTransition();
        if (run != levelRun) co_return;
        AfterPhaseTransitionEnd();
    }

    if (LevelPhase* prev = previous.Get()) {
        if (::kurlos::LevelPhaseProgress* progress = LevelPhaseProgress.Get()) progress->SetCompleted(*prev);
        ForEachLive(leaving, [](PhaseComponent& c) { c.OnAfterExit(); });
        prev->Disable();
    }
    // Tested once more, as the transition was another wait in which the phase could be destroyed.
    if (!next) {
        ContinuePastLostPhase();
        co_return;
    }
    if (::kurlos::LevelPhaseProgress* progress = LevelPhaseProgress.Get()) progress->SetCurrent(*next);

    if (isAnalyticsEnabled) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            // The next phase is known to be alive here, so an event phase that was left unset
            // matches nothing. The report goes out before Enter, however long that takes.
            if (next.Get() == LevelStartedEventPhase.Get()) {
                analytics->ReportLevelStarted(GetCurrentGlobalLevelIndex(), isRestart, isSpecial,
                                              CurrentSpecialType());
            } else if (next.Get() == LevelCompletedEventPhase.Get()) {
                analytics->ReportLevelCompleted(GetCurrentGlobalLevelIndex(), isRestart, isSpecial,
                                                CurrentSpecialType());
            }
        }
    }

    // Collected before the wait and used after it too, so the components that got OnBeforeEnter
    // are the ones that get OnAfterEnter, or the exit calls if the phase is lost.
    PhaseComponentRefs entering;
    for (PhaseComponent* component : registry.GetComponentsForPhase(*next)) entering.emplace_back(component);
    ForEachLive(entering, [](PhaseComponent& c) { c.OnBeforeEnter(); });
    co_await next->Enter();
    if (run != levelRun) co_return;
    if (!next) {
        // What the lost phase switched on goes off with it.
        ForEachLive(entering, [](PhaseComponent& c) {
            c.OnBeforeExit();
            c.OnAfterExit();
        });
        ContinuePastLostPhase();
        co_return;
    }
    ForEachLive(entering, [](PhaseComponent& c) { c.OnAfterEnter(); });

    if (isAnalyticsEnabled && next->SendPhaseAnalyticsEvents) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->ReportPhaseStarted(GetCurrentGlobalLevelIndex(), GetPhaseId(currentPhaseIndex),
                                          next->Owner().Name(), isSpecial, CurrentSpecialType(),
                                          GetSpecialLevelId());
    }

    // Both lines must come before the automatic completion: CompletePhase refuses while the flag
    // is set, and the change it starts exits the phase named by lastLevelPhaseIndex.
    isTriggeringLevelPhase = false;
    lastLevelPhaseIndex = currentPhaseIndex;
    if (next->IsAutoCompletePhase) CompletePhase();
}

void LevelControllerBase::ContinuePastLostPhase() {
    eng::Log::Error(
        "The phase being entered was destroyed during the change; going on with the one after it.", this);
    // The previous phase has exited and is switched off by now: no level phase is left to exit.
    isTriggeringLevelPhase = false;
    lastLevelPhaseIndex = -1;
    // currentPhaseIndex still names the lost phase, so the search goes on with the one behind it.
    TriggerNextPhase(isRestart, true);
}

void LevelControllerBase::TracePhase(const char* event, const LevelPhase& phase) const {
    eng::Trace::Emit(event, {{"level", GetCurrentLevelId()},
                             {"phase", phase.Owner().Name()},
                             {"type", phase.GetType().shortName}});
}

void LevelControllerBase::StopRunningPhaseChanges() {
    // The handles are moved out first, so the loop does not depend on phaseChanges while it stops
    // them.
    auto running = std::move(phaseChanges);
    phaseChanges.clear();
    for (auto& handle : running) handle.Stop();
    // A stopped change never reaches the line that clears this flag; left set, it would make
    // CompletePhase refuse in the next level.
    isTriggeringLevelPhase = false;
}

void LevelControllerBase::CompletePhase() {
    if (isTriggeringLevelPhase) {
        BasePhase* current = GetCurrentPhase();
        std::string name = current ? current->Owner().Name() : std::string();
        eng::Log::Warning("You are trying to complete a phase while a transition (to phase " + name +
                              ") is happening. Too eager on the complete trigger? :)",
                          this);
        return;
    }
    TriggerNextPhase(isRestart, true);
}

void LevelControllerBase::CompleteLevel(bool checkSpecial) {
    LevelSeries* series = GetLevelSeries();
    if (!series) return;
    int index = GetCurrentGlobalLevelIndex();
    eng::Trace::Emit("level_complete", {{"level", GetCurrentLevelId()}});
    ++completedLevelCount;
    // A special variant has the index of its ordinary level, so finishing it leaves the saved
    // progress alone.
    if (!isSpecial) SaveLastCompletedLevelIndex(index);
    // The variant follows only an ordinary run, and only with a reward ad ready; in all other
    // cases the next level of the series is set up.
    bool playSpecial = checkSpecial && currentLevel && currentLevel->SpecialAfterLevel && !isSpecial;
    if (playSpecial) {
        AdsManager* ads = AdsManager::Instance();
        playSpecial = ads && ads->IsRewardAdReady();
    }
    if (playSpecial) {
        // Same index with the special flag on: the pair differs from that of the ordinary run, so
        // the guard in SetupLevel lets it pass.
        SetupLevel(index, true, false);
    } else {
        SetupLevel(series->GetGlobalNextLevelIndex(index), false, false);
    }
}

void LevelControllerBase::LoadLevel(const Level* level, bool special) {
    LevelSeries* series = GetLevelSeries();
    if (!series) return;
    SetupLevel(series->GetGlobalLevelIndex(level), special, false);
}

void LevelControllerBase::RestartLevel() {
    // The special flag is passed as false, so a restart asked for during a special variant plays
    // the ordinary level.
    SetupLevel(GetCurrentGlobalLevelIndex(), false, true);
}

// ---- queries ----

int LevelControllerBase::GetCurrentGlobalLevelIndex() const {
    LevelSeries* series = GetLevelSeries();
    return series ? series->GetGlobalLevelIndex(currentLevel.get()) : -1;
}

int LevelControllerBase::GetDisplayableCurrentDay() const {
    LevelSeries* series = GetLevelSeries();
    if (!series) return 1;
    int dayIndex = series->GetDayIndex(GetCurrentGlobalLevelIndex());
    int shown = 1;
    // Counts from 1 and adds the earlier days that show their UI. On day index 3 with day 1
    // hidden, days 0 and 2 count and the result is 3. The current day's own flag plays no part.
    for (int d = 0; d < dayIndex && d < static_cast<int>(series->Days.size()); ++d) {
        const auto& day = series->Days[static_cast<size_t>(d)];
        if (day && !day->DontShowDayUI) ++shown;
    }
    return shown;
}

int LevelControllerBase::GetDisplayableCurrentLevel() const {
    return ReadDisplayableLevelNumber();
}

int LevelControllerBase::GetCurrentLevelInDayIndex() const {
    LevelSeries* series = GetLevelSeries();
    return series ? series->GetLevelIndexInDay(GetCurrentGlobalLevelIndex()) : 0;
}

int LevelControllerBase::GetCurrentDayIndex() const {
    LevelSeries* series = GetLevelSeries();
    return series ? series->GetDayIndexOf(currentDay.get()) : -1;
}

BasePhase* LevelControllerBase::GetCurrentPhase() const {
    // The index is -1 after a reset until a phase is chosen, which gives null here.
    if (currentPhaseIndex < 0 || currentPhaseIndex >= static_cast<int>(allPhases.size())) return nullptr;
    return allPhases[static_cast<size_t>(currentPhaseIndex)].Get();
}

std::string LevelControllerBase::GetCurrentLevelId() const {
    return currentLevel ? currentLevel->GetLevelId(GetCurrentGlobalLevelIndex(), isSpecial) : std::string();
}

std::string LevelControllerBase::CurrentSpecialType() const {
    return currentLevel ? currentLevel->SpecialType : std::string();
}

int LevelControllerBase::GetPhaseId(int phaseIndex) const {
    // The id is the zero-based place among the level phases that send analytics. If phases 0 and 3
    // send, 1 is instant and 2 does not send, index 3 counts two and gives 1. Adding an instant
    // phase therefore shifts no id.
    if (phaseIndex < 0) return -1;
    int counted = 0;
    for (int p = 0; p <= phaseIndex && p < static_cast<int>(allPhases.size()); ++p) {
        auto* phase = eng::Cast<LevelPhase>(allPhases[static_cast<size_t>(p)].Get());
        if (phase && phase->SendPhaseAnalyticsEvents) ++counted;
    }
    return counted - 1;
}

int LevelControllerBase::GetSpecialLevelId() const {
    LevelSeries* series = GetLevelSeries();
    if (!series || !currentLevel) return -1;
    int current = GetCurrentGlobalLevelIndex();
    const auto& levels = series->GetLevels();
    int counted = 0;
    // Counts the levels up to the current one whose special variant has the same type. If levels
    // 2, 5 and 9 share a type, level 5 gives 1; -1 means no such level so far.
    for (int i = 0; i <= current && i < static_cast<int>(levels.size()); ++i) {
        const auto& level = levels[static_cast<size_t>(i)];
        if (level && level->SpecialAfterLevel && level->SpecialType == currentLevel->SpecialType) ++counted;
    }
    return counted - 1;
}

// ---- subjects ----

eng::SceneObject* LevelControllerBase::InstantiateSubject(const std::string& templateAddress) {
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return nullptr;
    eng::SceneObject* holder = PhaseSubjectHolder.Get();
    // Earlier phases may have moved or scaled the holder; putting it back first lets each subject
    // start from the same place.
    if (holder) {
        holder->SetPosition(startingPhaseSubjectHolderPosition);
        holder->SetLocalScale(startingPhaseSubjectHolderLocalScale);
    }
    eng::Scene& scene = holder ? *holder->GetScene() : GetWorld().ActiveScene();
    eng::SceneObject* instance = db->Instantiate(templateAddress, scene, holder);
    if (instance) PublishSubject(*instance);
    return instance;
}

eng::SceneObject* LevelControllerBase::InstantiateSubject(const ResourceAddress& templateReference) {
    eng::SceneObject* holder = PhaseSubjectHolder.Get();
    if (holder) {
        holder->SetPosition(startingPhaseSubjectHolderPosition);
        holder->SetLocalScale(startingPhaseSubjectHolderLocalScale);
    }
    eng::SceneObject* instance = Resourceables::Instantiate(templateReference, holder, false);
    if (instance) PublishSubject(*instance);
    return instance;
}

void LevelControllerBase::PublishSubject(eng::SceneObject& instance) {
    // A subject is found by what it is: the first component of its template's root, so subjects of
    // different kinds live side by side. A bare object is published as a scene object.
    for (const auto& component : instance.Components()) {
        // Empty slots and components already destroyed are passed over, so the first living one
        // decides the type.
        if (component && component->IsAlive()) {
            blackboard->Add<eng::Object>(component.get());
            return;
        }
    }
    blackboard->Add<eng::Object>(&instance);
}

}  // namespace kurlos
