// What the game reports to analytics: missions for levels, mini missions for phases, and the
// rewarded-video buttons, read back from the simulated SDK's log.

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/button.h"
#include "framework/ads/simulated_publisher_sdk.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/dugme_analytics.h"
#include "game/services/kurlos_analytics_manager.h"
#include "tests/framework/ads/sdk_log.h"
#include "tests/support/temp_dir.h"
#include "toolkit/ui/dugme.h"

namespace {

using kurlos::KurlosAnalyticsManager;
using kurlos::PublisherSdk;
using sdk_test::Line;

// Runs the game's analytics manager against a simulated SDK that logs into a temporary folder,
// with a key-value store opened in the same folder. Tests call the manager and then read the log
// to see what arrived.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
        // Install hands back the SDK that was in place before, which is kept so that TearDown can
        // restore it.
        previous = PublisherSdk::Install(std::make_unique<kurlos::SimulatedPublisherSdk>(
            kurlos::SimulatedPublisherSdk::Options{}, eng::Files(dir.Path())));
        analytics = KurlosAnalyticsManager::CreateIfDoesntExist(false);
        ASSERT_NE(analytics, nullptr);
    }
    // Runs before the members are destroyed, so no later test is left with an installed SDK that
    // logs into this test's deleted folder.
    void TearDown() override { PublisherSdk::Install(std::move(previous)); }

    std::vector<Line> Lines() { return sdk_test::ReadSdkLog(dir.Path()); }
    Line Last() {
        // An empty log gives a null JSON value, so a comparison fails normally where back() on an
        // empty vector would be undefined behaviour.
        auto lines = Lines();
        return lines.empty() ? Line() : lines.back();
    }

    // Members are destroyed from the bottom up, so the order matters: the world with its manager
    // goes before the store, and the folder that the store and the log live in goes last.
    testing_support::TempDir dir;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::World world;
    std::unique_ptr<PublisherSdk> previous;
    KurlosAnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsTest, ARegularLevelIsAMissionNumberedFromOne) {
    // Callers pass a level index from zero and the report counts from one, so index 0 becomes
    // mission 1 and "Level 1".
    analytics->ReportLevelStarted(0, false, false, "");
    EXPECT_EQ(Last(), Line::parse(R"({"call":"missionStarted","missionId":1,
        "params":{"missionName":"Level 1","missionType":"Normal","missionStartedType":"new"}})"));
    // The completion repeats the start's params and adds the mission number among them as
    // missionID. It is still "new", although this very call stores the level as the last one.
    analytics->ReportLevelCompleted(0, false, false, "");
    EXPECT_EQ(Last(), Line::parse(R"({"call":"missionComplete",
        "params":{"missionID":1,"missionName":"Level 1","missionType":"Normal","missionStartedType":"new"}})"));
    // The store keeps the index as passed in, not the mission number from the log.
    EXPECT_EQ(store->GetInt(KurlosAnalyticsManager::LastLevel), 0);
}

// One play of a level, with the history before it and the mark expected on both its start and its
// completion.
struct ReplayCase {
    const char* label;
    // Only the last entry remains in the store, since each completion overwrites the same key.
    std::vector<int> completedBefore;  // level indices reported completed earlier
    int level;
    bool isRestart;
    const char* startedType;
};

class ReplayRuleTest : public AnalyticsTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayRuleTest, StartAndCompletionAreMarked) {
    const ReplayCase& c = GetParam();
    // Builds the history through the manager itself, so the stored value has the form that the
    // game would write.
    for (int done : c.completedBefore) analytics->ReportLevelCompleted(done, false, false, "");
    analytics->ReportLevelStarted(c.level, c.isRestart, false, "");
    Line started = Last();
    EXPECT_EQ(started["call"], "missionStarted");
    EXPECT_EQ(started["missionId"], c.level + 1);
    EXPECT_EQ(started["params"]["missionStartedType"], c.startedType);
    // The completion of the same play is judged by the same rule before it is stored.
    analytics->ReportLevelCompleted(c.level, c.isRestart, false, "");
    EXPECT_EQ(Last()["params"]["missionStartedType"], c.startedType);
    // In the NextLevel case the store still holds 3 while the completion of level 4 is judged, and
    // becomes 4 afterwards. Storing first would compare 4 with 4 and mark a first play as a
    // replay.
    EXPECT_EQ(store->GetInt(KurlosAnalyticsManager::LastLevel), c.level);
}

// A restart is a replay whatever was stored before, and so is a level equal to the last one
// completed. A lower index is not enough: after level 11, level 0 is "new" again. The labels
// become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Missions, ReplayRuleTest,
                         ::testing::Values(ReplayCase{"FirstEverLevel", {}, 0, false, "new"},
                                           ReplayCase{"RestartOfTheFirstLevel", {}, 0, true, "replay"},
                                           ReplayCase{"NextLevel", {3}, 4, false, "new"},
                                           ReplayCase{
                                               "SameLevelAgainWithoutRestart", {3, 4}, 4, false, "replay"},
                                           ReplayCase{"RestartOfANewLevel", {3}, 4, true, "replay"},
                                           ReplayCase{"AfterTheSeriesWrapped", {11}, 0, false, "new"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Special levels go out as free events and not as missions, so they have no missionStartedType.
// Index 7 gives lastMissionID 8 and the name "Special 8".
TEST_F(AnalyticsTest, ASpecialLevelIsAnOptionalLevelAndStoresItsIndexToo) {
    analytics->ReportLevelStarted(7, false, true, "VIP");
    EXPECT_EQ(Last(), Line::parse(R"({"call":"logEvent","name":"optionalLevelStarted",
        "params":{"lastMissionID":8,"optionalLevelType":"VIP","optionalLevelName":"Special 8"},"target":4})"));
    analytics->ReportLevelCompleted(7, false, true, "VIP");
    EXPECT_EQ(Last(), Line::parse(R"({"call":"logEvent","name":"optionalLevelCompleted",
        "params":{"lastMissionID":8,"optionalLevelType":"VIP","optionalLevelName":"Special 8"},"target":4})"));
    // Special and regular levels share this one key, so whichever was completed last decides the
    // next replay check.
    EXPECT_EQ(store->GetInt(KurlosAnalyticsManager::LastLevel), 7);
    // So the regular level's next start, at the same index, counts as a replay.
    analytics->ReportLevelStarted(7, false, false, "");
    EXPECT_EQ(Last()["params"]["missionStartedType"], "replay");
}

TEST_F(AnalyticsTest, PhasesAreNumberedByCompletionWithinEachLevel) {
    analytics->ReportLevelStarted(2, false, false, "");
    // The phase ids given are the controller's; the mini mission counts completions.
    const std::vector<std::pair<int, std::string>> phases{
        {4, "KurlosPhase"}, {0, "ColoringPhase"}, {9, "TallyPhase"}};
    // A start and its completion carry the same number, so the count may rise only after the
    // completion is reported. Ids 4, 0 and 9 therefore come out as mini missions 1, 2 and 3.
    for (const auto& [phaseId, name] : phases) {
        analytics->ReportPhaseStarted(2, phaseId, name, false, "", -1);
        analytics->ReportPhaseCompleted(2, phaseId, name, false, "", -1);
    }
    analytics->ReportLevelStarted(3, false, false, "");
    analytics->ReportPhaseStarted(3, 0, "KurlosPhase", false, "", -1);

    std::vector<Line> mini;
    // Level starts are logged as missionStarted and drop out here, which leaves two lines for each
    // of the three phases plus the lone start in the next level: seven.
    for (const auto& line : Lines())
        if (line["call"] == "logEvent") mini.push_back(line);
    ASSERT_EQ(mini.size(), 7u);
    for (size_t i = 0; i < phases.size(); ++i) {
        for (size_t half = 0; half < 2; ++half) {
            // The lines come in start and completion pairs; i = 1 with half = 1 picks mini[3], the
            // completion of ColoringPhase.
            const Line& line = mini[i * 2 + half];
            EXPECT_EQ(line["name"], half == 0 ? "miniLevelStarted" : "miniLevelCompleted");
            EXPECT_EQ(line["params"],
                      Line::parse(R"({"missionID":3,"miniMissionID":)" + std::to_string(i + 1) +
                                  R"(,"miniMissionName":")" + phases[i].second + "\"}"));
            EXPECT_EQ(line["target"], 4);
        }
    }
    EXPECT_EQ(mini[6]["params"]["miniMissionID"], 1);  // a new level starts over
    EXPECT_EQ(mini[6]["params"]["missionID"], 4);
}

TEST_F(AnalyticsTest, VideoButtonReportsCarryTheLastStartedMission) {
    // No level has started yet, so the mission is reported as null; the field is not left out.
    analytics->ReportRVButtonImpression("Double Money", false);
    EXPECT_EQ(Last(), Line::parse(R"({"call":"logEvent","name":"rvImpression",
        "params":{"location":"Double Money","adReady":false,"lastMissionID":null},"target":4})"));
    // Starting a level is enough to set the mission, with no completion needed: index 5 is
    // reported as 6 from here on.
    analytics->ReportLevelStarted(5, false, false, "");
    analytics->ReportRVButtonClick("Double Money", true);
    EXPECT_EQ(Last(), Line::parse(R"({"call":"logEvent","name":"rvClicked",
        "params":{"location":"Double Money","adReady":true,"lastMissionID":6},"target":4})"));
    // A watched report has no adReady argument, and its line has no such field either.
    analytics->ReportRVButtonWatched("Double Money");
    EXPECT_EQ(Last(), Line::parse(R"({"call":"logEvent","name":"rvWatched",
        "params":{"location":"Double Money","lastMissionID":6},"target":4})"));
}

TEST_F(AnalyticsTest, TheStoredLastLevelReadsAsTheSmallestIntWhenMissingOrUnreadable) {
    // INT_MIN matches no level index, so a missing value cannot be mistaken for level 0 having
    // been completed.
    EXPECT_EQ(KurlosAnalyticsManager::ReadLastReportedLevel(), INT_MIN);
    // The text looks like a number but is stored as a string, and the typed read must refuse it
    // instead of converting it.
    store->SetString(KurlosAnalyticsManager::LastLevel, "4");
    eng::LogCapture log;
    EXPECT_EQ(KurlosAnalyticsManager::ReadLastReportedLevel(), INT_MIN);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "Setting \"ANALYTICS_LAST_LEVEL\" holds a string, not an int; reading it as absent"));
}

TEST_F(AnalyticsTest, TheGameLeavesButtonItemAndFreeReportsToTheBase) {
    eng::LogCapture log;
    analytics->ReportButtonClick("Settings");
    analytics->ReportItemUnlockedEvent("Hairstyle_Bob");
    analytics->ReportEvent("anything", {});
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "Analytics method 'ReportButtonClick' not implemented."));
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "Analytics method 'ReportItemUnlockedEvent' not implemented."));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Analytics method 'ReportEvent' not implemented."));
    // The base only warns, so none of these three reports may reach the SDK.
    EXPECT_TRUE(Lines().empty());
    // This method has to return an answer, so the base throws where the reports merely warn. The
    // exception is caught by hand so that its text can be compared too.
    try {
        analytics->IsAnalyticsReady();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Analytics method 'IsAnalyticsReady' not implemented.");
    }
}

TEST(AnalyticsBase, EveryUnimplementedReportWarnsWithItsName) {
    eng::World world;
    auto& base = world.CreateObject("[AnalyticsManager]").AddComponent<kurlos::AnalyticsManager>();
    eng::LogCapture log;
    base.ReportLevelStarted(0, false, false, "");
    base.ReportLevelCompleted(0, false, false, "");
    base.ReportPhaseStarted(0, 0, "p", false, "", 0);
    base.ReportPhaseCompleted(0, 0, "p", false, "", 0);
    base.ReportRVButtonImpression("x", true);
    base.ReportRVButtonClick("x", true);
    base.ReportRVButtonWatched("x");
    std::vector<std::string> messages;
    // Takes every captured entry, whatever its level, so an extra message or a different order
    // fails the comparison as well as a missing one.
    for (const auto& entry : log.Entries()) messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Analytics method 'ReportLevelStarted' not implemented.",
                            "Analytics method 'ReportLevelCompleted' not implemented.",
                            "Analytics method 'ReportPhaseStarted' not implemented.",
                            "Analytics method 'ReportPhaseCompleted' not implemented.",
                            "Analytics method 'ReportRVButtonImpression' not implemented.",
                            "Analytics method 'ReportRVButtonClick' not implemented.",
                            "Analytics method 'ReportRVButtonWatched' not implemented.",
                        }));
    // Unlike the reports, this question has an answer in the base class.
    EXPECT_TRUE(base.IsOnline());
}

// Ready after a given number of questions, to see RunWhenReady wait.
class SlowAnalytics final : public kurlos::AnalyticsManager {
    KURLOS_COMPONENT(SlowAnalytics, kurlos::AnalyticsManager)
public:
    int answersBeforeReady = 3;
    // The value is tested before it is lowered: 3, 2 and 1 answer false, and the fourth question
    // sees 0 and answers true. The counter keeps falling, so later answers stay true.
    bool IsAnalyticsReady() override { return answersBeforeReady-- <= 0; }
};

TEST(AnalyticsBase, RunWhenReadyWaitsFrameByFrame) {
    eng::World world;
    auto& slow = world.CreateObject("[Analytics]").AddComponent<SlowAnalytics>();
    int ran = 0;
    slow.RunWhenReady(slow, [&] { ++ran; });
    // At one question a frame, two ticks cannot reach the fourth question, even if the first is
    // asked inside RunWhenReady itself.
    for (int frame = 0; frame < 2; ++frame) world.Tick(0.016f);
    EXPECT_EQ(ran, 0);
    // Five ticks in all go past the moment of readiness, so this also shows that the action is not
    // run again on later frames.
    for (int frame = 0; frame < 3; ++frame) world.Tick(0.016f);
    EXPECT_EQ(ran, 1);
}

TEST_F(AnalyticsTest, AButtonWithoutAParameterNameIsAnError) {
    auto& button = world.CreateObject("Button").AddComponent<kurlos::DugmeAnalytics>();
    eng::LogCapture log;
    button.OnButtonClicked();
    // The two spaces are part of the expected text, as the missing name would stand between them.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Parameter name  is null or empty."));
    button.ParameterName = "OpenShop";
    button.OnButtonClicked();
    // KurlosAnalyticsManager leaves button clicks to the base, so this warning is the sign that
    // the named press got through to it.
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "Analytics method 'ReportButtonClick' not implemented."));
}

// Keeps the reported names in order and overrides nothing else, so a press can be checked without
// an SDK or a log file.
class ButtonClickRecorder : public kurlos::AnalyticsManager {
    KURLOS_COMPONENT(ButtonClickRecorder, kurlos::AnalyticsManager)
public:
    std::vector<std::string> clicks;
    void ReportButtonClick(const std::string& action) override { clicks.push_back(action); }
};

// Presses of the game's button reach analytics under the authored name, while the reporter is on.
TEST(DugmeAnalytics, ReportsEachPressOfItsButton) {
    eng::World world;
    // The recorder is not passed to the reporter, which has to find it by itself when the button
    // is pressed.
    auto& analytics = world.CreateObject("[Analytics]").AddComponent<ButtonClickRecorder>();
    eng::SceneObject& object = world.CreateObject("Shop");
    auto& button = object.AddComponent<eng::ui::Button>();
    object.AddComponent<kurlos::Dugme>();
    auto& reporter = object.AddComponent<kurlos::DugmeAnalytics>();
    reporter.ParameterName = "OpenShop";
    button.OnClick.Invoke();
    button.OnClick.Invoke();
    // The third press comes while the reporter is off and must leave no entry, so two names remain
    // from three presses.
    reporter.SetEnabled(false);
    button.OnClick.Invoke();
    EXPECT_EQ(analytics.clicks, (std::vector<std::string>{"OpenShop", "OpenShop"}));
}

}  // namespace
