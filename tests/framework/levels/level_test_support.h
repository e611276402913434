/*
 * Gives the level tests a complete flow to run without real services. A test builds a LevelWorld,
 * adds phases and phase components to it, calls Activate and then steps frames. The controller,
 * phases, transitions, switches and analytics hold a pointer to the world's one Journal and append
 * short text lines to it as they are called. Tests compare those lines exactly, so the wording and
 * order of the lines matter as much as the calls themselves.
 */
#pragma once
// A small level world for the controller tests: a series of test levels, fake inventory, ads and
// analytics, a controller that records its hooks, and phases that record every call into one
// journal, so a test can assert the order of what the flow did.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "framework/ads/ads_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/levels/instant_phase.h"
#include "framework/levels/level_controller.h"
#include "framework/levels/level_flow_settings.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/phase_component.h"
#include "tests/support/temp_dir.h"
#include "toolkit/blackboard/blackboard_populator.h"

namespace levels_test {

// Lines are compared as whole strings, so Has("A.enter") does not match "A.entered".
struct Journal {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The calls after the first `marker` (all of them when absent).
    std::vector<std::string> After(const std::string& marker) const {
        // The marker itself is left out: for the calls x, A.entered, y, z, After("A.entered")
        // returns y, z. Since a missing marker returns the full list, an exact comparison also
        // fails when the marker was never written.
        auto it = std::find(calls.begin(), calls.end(), marker);
        if (it == calls.end()) return calls;
        return std::vector<std::string>(it + 1, calls.end());
    }
    void Clear() { calls.clear(); }
};

class TestLevel : public kurlos::Level {
    KURLOS_OBJECT(TestLevel, kurlos::Level)
};

// A Level that is not a TestLevel, while TestControllerBase is built on TestLevel.
class OtherLevel : public kurlos::Level {
    KURLOS_OBJECT(OtherLevel, kurlos::Level)
};

// Keeps progress in plain fields, so a test can set the starting point and read what the
// controller saved.
class FakeInventory : public kurlos::SingletonComponent<FakeInventory> {
    KURLOS_COMPONENT(FakeInventory, eng::Component)
public:
    // -1 stands for nothing completed yet; the next index after it is 0, the first level.
    int lastCompleted = -1;
    int shown = 1;
    std::vector<int> saved;

    int ReadLastCompletedLevelLevelIndex() const { return lastCompleted; }
    // A save also raises the displayed number by one, whatever the index. Saving 4 on a fresh
    // inventory leaves lastCompleted at 4 and shown at 2, so the displayed number counts saves and
    // does not follow the index.
    void SaveLastCompletedLevelIndex(int index) {
        lastCompleted = index;
        ++shown;
        saved.push_back(index);
    }
    int ReadDisplayableLevelNumber() const { return shown; }
};

class FakeAds : public kurlos::AdsManager {
    KURLOS_COMPONENT(FakeAds, kurlos::AdsManager)
public:
    // Set by the test to choose the answer; no ad is ever ready until then.
    bool ready = false;
    bool IsRewardAdReady() override { return ready; }
};

// Turns reports into journal lines, so they appear in order between the calls of the phases and
// the controller.
class FakeAnalytics : public kurlos::AnalyticsManager {
    KURLOS_COMPONENT(FakeAnalytics, kurlos::AnalyticsManager)
public:
    Journal* journal = nullptr;

    void ReportLevelStarted(int level, bool restart, bool special, const std::string& type) override {
        Write("levelStarted " + Level(level, restart, special, type));
    }
    void ReportLevelCompleted(int level, bool restart, bool special, const std::string& type) override {
        Write("levelCompleted " + Level(level, restart, special, type));
    }
    void ReportPhaseStarted(int level, int phaseId, const std::string& name, bool special,
                            const std::string& type, int specialId) override {
        Write("phaseStarted " + Phase(level, phaseId, name, special, type, specialId));
    }
    void ReportPhaseCompleted(int level, int phaseId, const std::string& name, bool special,
                              const std::string& type, int specialId) override {
        Write("phaseCompleted " + Phase(level, phaseId, name, special, type, specialId));
    }

private:
    // Optional parts appear only when their flag is set. Level 4, restarted and special with type
    // VIP, reads "4 restart special VIP"; with neither flag it is just "4".
    static std::string Level(int level, bool restart, bool special, const std::string& type) {
        return std::to_string(level) + (restart ? " restart" : "") + (special ? " special " + type : "");
    }
    // The phase name comes first: phase A, id 2, on level 4 reads "A level 4 id 2", followed by "
    // special VIP #7" when special with type VIP and special id 7.
    static std::string Phase(int level, int phaseId, const std::string& name, bool special,
                             const std::string& type, int specialId) {
        return name + " level " + std::to_string(level) + " id " + std::to_string(phaseId) +
               (special ? " special " + type + " #" + std::to_string(specialId) : "");
    }
    void Write(const std::string& line) {
        if (journal) journal->Add(line);
    }
};

class TestController;
using TestControllerBase = kurlos::LevelController<TestController, TestLevel, FakeInventory>;

// The controller under test: LevelController with the test level and inventory types, its hooks
// writing to the journal. The using lines below make two base members callable from tests.
class TestController : public TestControllerBase {
    KURLOS_COMPONENT(TestController, TestControllerBase)
public:
    Journal* journal = nullptr;
    // Counts level setups even when no journal is attached.
    int setups = 0;

    using LevelControllerBase::OverrideLevelSeries;
    using LevelControllerBase::SetupLevel;

protected:
    void OnSetupLevel() override {
        ++setups;
        // Examples: "setup L0" for a plain start, "setup L4 special restart" when both flags are
        // set, in that order.
        Write("setup " + CurrentLevel()->Name() + (IsSpecial() ? " special" : "") +
              (IsRestart() ? " restart" : ""));
    }
    void BeforePhaseTransitionStart(kurlos::LevelPhase* current, kurlos::LevelPhase* next) override {
        // current may be null, when there is no phase to leave, and is then written as "-", giving
        // "beforeTransition ->A". next is dereferenced without a check and must be a phase.
        Write("beforeTransition " + (current ? current->Owner().Name() : std::string("-")) + ">" +
              next->Owner().Name());
    }
    void AfterPhaseTransitionEnd() override { Write("afterTransition"); }

private:
    void Write(const std::string& line) {
        if (journal) journal->Add(line);
    }
};

// Plays for one frame when `frames` is set, and writes "<phase>.transition".
class RecordingTransition : public kurlos::ITransition {
    KURLOS_OBJECT(RecordingTransition, kurlos::ITransition)
public:
    Journal* journal = nullptr;
    std::string name;
    int frames = 0;
    eng::Sequence GetTransitionSequence() override {
        // Written before the wait, so the line marks the start of the transition, not its end.
        if (journal) journal->Add(name + ".transition");
        if (frames > 0) co_await eng::Wait::Frames(frames);
    }
};

// A level phase whose behaviour is set through its fields and whose hooks write "<object
// name>.<hook>" to the journal. The object name is therefore what tells phases of the same type
// apart.
class RecordingPhase : public kurlos::LevelPhase {
    KURLOS_COMPONENT(RecordingPhase, kurlos::LevelPhase)
public:
    Journal* journal = nullptr;
    bool skip = false;
    std::set<std::string> skipOnLevels;  // level names in which the phase skips itself
    int enterFrames = 0;                 // frames OnEnter waits before it ends
    int exitFrames = 0;                  // frames OnExit waits before it ends
    bool completeInsideEnter = false;    // the "too eager" mistake
    bool enterForever = false;

    // Lets a test end the phase from outside, at a moment it chooses.
    void Complete() { CompletePhase(); }
    std::string PhaseName() const { return Owner().Name(); }

    bool ShouldSkipPhase() override {
        if (skip) return true;
        // Without a blackboard there is no level to look up, and the phase is then not skipped on
        // account of its level.
        auto* level = GetBB() ? BB().Get<kurlos::Level>() : nullptr;
        return level && skipOnLevels.count(level->Name()) != 0;
    }
    void OnSkip() override { Write("skip"); }
    void OnLevelReset() override { Write("levelReset"); }

protected:
    void OnEnablePhase() override { Write("enable"); }
    void OnDisablePhase() override { Write("disable"); }
    void OnPhaseReset() override { Write("phaseReset"); }
    // "enter" is written at the start and "entered" at the end, so a test can tell a phase still
    // entering from one that has finished. The early completion comes before the waits, while the
    // enter sequence is still running.
    eng::Sequence OnEnter() override {
        Write("enter");
        if (completeInsideEnter) CompletePhase();
        if (enterFrames > 0) co_await eng::Wait::Frames(enterFrames);
        // The condition is never true, so the sequence stays here and "entered" is not written.
        if (enterForever) co_await eng::Wait::Until([] { return false; });
        Write("entered");
    }
    eng::Sequence OnExit() override {
        // Marks the start of the exit; with exitFrames set, the sequence goes on for that many
        // frames after this line.
        Write("exit");
        if (exitFrames > 0) co_await eng::Wait::Frames(exitFrames);
    }

    void Write(const std::string& what) {
        if (journal) journal->Add(Owner().Name() + "." + what);
    }
};

// Distinct phase types, for what is keyed by type (phase components).
class PhaseA : public RecordingPhase {
    KURLOS_COMPONENT(PhaseA, RecordingPhase)
};
class PhaseB : public RecordingPhase {
    KURLOS_COMPONENT(PhaseB, RecordingPhase)
};
class PhaseC : public RecordingPhase {
    KURLOS_COMPONENT(PhaseC, RecordingPhase)
};

// The instant counterpart of RecordingPhase: it does its work in OnAction and has no enter or exit
// sequence to wait on.
class RecordingInstant : public kurlos::InstantPhase {
    KURLOS_COMPONENT(RecordingInstant, kurlos::InstantPhase)
public:
    Journal* journal = nullptr;
    bool skip = false;
    // Written with each action: whether this object is active at that moment.
    eng::Ref<eng::SceneObject> watch;

    bool ShouldSkipPhase() override { return skip; }
    void OnSkip() override { Write("skip"); }
    void OnLevelReset() override { Write("levelReset"); }

protected:
    void OnAction() override {
        std::string extra;
        // Shows the state of another object at the very moment of the action, such as "Open.action
        // (Door inactive)". With nothing to watch, or once the reference no longer resolves, the
        // line is just "Open.action".
        if (eng::SceneObject* w = watch.Get())
            extra = w->ActiveSelf() ? " (" + w->Name() + " active)" : " (" + w->Name() + " inactive)";
        Write("action" + extra);
    }
    void Write(const std::string& what) {
        if (journal) journal->Add(Owner().Name() + "." + what);
    }
};

// Neither instant nor level phase.
class OddPhase : public kurlos::BasePhase {
    KURLOS_COMPONENT(OddPhase, kurlos::BasePhase)
};

// What a phase component switches, written to the journal.
class RecordingSwitch : public eng::Component, public kurlos::IPhaseComponentController {
    KURLOS_COMPONENT(RecordingSwitch, eng::Component)
public:
    Journal* journal = nullptr;
    bool on = true;
    // Writes a line on each call, even when already on, so repeated switching stays visible in the
    // journal.
    void Enable() override {
        on = true;
        if (journal) journal->Add(Owner().Name() + ".on");
    }
    void Disable() override {
        on = false;
        if (journal) journal->Add(Owner().Name() + ".off");
    }
};

// The world, content folder, settings, services and a controller object the test fills with
// phases before calling Activate().
class LevelWorld {
public:
    // Days of the given sizes; levels are named L0, L1, ... in play order.
    explicit LevelWorld(const std::vector<int>& daySizes = {3, 2, 4}) {
        // The database reads from the temporary content folder, so files a test writes there later
        // can be loaded by address.
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content.Path()});
        flow = std::make_shared<kurlos::LevelFlowSettings>();
        flow->sendAnalyticsEvents = true;
        flow->levelSeries = MakeSeries(daySizes);
        // Hands the database the settings object built in memory, so no settings file is needed
        // and a test can still change fields through flow.
        db->SetSettingsInstance(kurlos::LevelFlowSettings::StaticType(), flow);

        eng::SceneObject& services = world.CreateObject("[Services]");
        inventory = &services.AddComponent<FakeInventory>();
        ads = &services.AddComponent<FakeAds>();
        analytics = &services.AddComponent<FakeAnalytics>();
        analytics->journal = &journal;
        populator = &services.AddComponent<kurlos::BlackboardPopulator>();

        root = &world.CreateObject("Level");
        // Kept off while the test adds phases, so the flow does not start until Activate switches
        // the object on.
        root->SetActive(false);
    }

    static std::shared_ptr<kurlos::LevelSeries> MakeSeries(const std::vector<int>& daySizes) {
        auto series = std::make_shared<kurlos::LevelSeries>();
        // Runs on across days, so names match global indices. Sizes {2, 0, 3} give L0 and L1, an
        // empty day, then L2 to L4.
        int n = 0;
        for (int size : daySizes) {
            auto day = std::make_shared<kurlos::LevelDay>();
            for (int i = 0; i < size; ++i) {
                auto level = std::make_shared<TestLevel>();
                level->SetName("L" + std::to_string(n++));
                day->Levels.push_back(level);
            }
            series->Days.push_back(day);
        }
        return series;
    }

    // The authored series; a series set through OverrideLevelSeries is not seen here or in
    // LevelAt.
    kurlos::LevelSeries& Series() { return *flow->levelSeries; }
    kurlos::Level* LevelAt(int index) { return Series().GetLevel(index); }

    template <class T = RecordingPhase>
    T& AddPhase(const std::string& name) {
        // Each phase gets its own child object under root, named after it. Phases are added in
        // play order: in the tests, A added before B is followed by B.
        T& phase = root->CreateChild(name).AddComponent<T>();
        phase.journal = &journal;
        return phase;
    }
    RecordingInstant& AddInstant(const std::string& name) {
        RecordingInstant& phase = root->CreateChild(name).AddComponent<RecordingInstant>();
        phase.journal = &journal;
        return phase;
    }
    // A phase component with its switch, for the given phase types.
    template <class T = kurlos::PhaseComponent>
    T& AddPhaseComponent(const std::string& name, std::vector<const eng::TypeInfo*> types,
                         kurlos::EnableOn enableOn = kurlos::EnableOn::AfterEnter,
                         kurlos::DisableOn disableOn = kurlos::DisableOn::BeforeExit) {
        eng::SceneObject& object = world.CreateObject(name);
        // Off while being put together: the component must have its phase types and its on and off
        // moments before it becomes active, since it registers for those types.
        object.SetActive(false);
        // The switch goes on first, because a PhaseComponent that finds no controller beside it
        // logs an error.
        object.AddComponent<RecordingSwitch>().journal = &journal;
        auto& component = object.AddComponent<T>();
        component.levelPhases = std::move(types);
        component.enableOn = enableOn;
        component.disableOn = disableOn;
        object.SetActive(true);
        return component;
    }

    // Adds the controller and switches the level object on: the controller collects its phases.
    // `configure` sees the controller before it is created (fields it reads on creation).
    TestController& Activate(const std::function<void(TestController&)>& configure = nullptr) {
        // The order matters: level setup writes to the journal and reads the controller's fields,
        // so both the journal and the configure call come before the object is switched on. Phases
        // must already be in place by then.
        controller = &root->AddComponent<TestController>();
        controller->journal = &journal;
        if (configure) configure(*controller);
        root->SetActive(true);
        return *controller;
    }
    // Runs `count` frames.
    void Frames(int count = 1) {
        // Fixed steps of a sixtieth of a second, so runs do not depend on real time.
        for (int i = 0; i < count; ++i) world.Tick(1.0f / 60.0f);
    }

    testing_support::TempDir content;
    eng::World world;
    std::unique_ptr<eng::AssetDatabase> db;
    std::shared_ptr<kurlos::LevelFlowSettings> flow;
    Journal journal;
    // These raw pointers lead to components and objects held by the world, not by this struct's
    // own ownership. controller stays null until Activate.
    FakeInventory* inventory = nullptr;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    kurlos::BlackboardPopulator* populator = nullptr;
    eng::SceneObject* root = nullptr;
    TestController* controller = nullptr;
};

}  // namespace levels_test
