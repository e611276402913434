// The strip on screen: its buttons' looks, selecting, scrolling, sliding in and out, and unlocking
// a button by watching a video.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "framework/ads/simulated_publisher_sdk.h"
#include "game/services/kurlos_ads_manager.h"
#include "tests/game/ui/selector_fixture.h"
#include "tests/support/case_name.h"

namespace selector_test {
namespace {

using testing_support::CaseName;

class StripTest : public SelectorFixture {
protected:
    // `count` Kurlos items: the first `owned` are starters, the rest rewards of one level each on
    // day two onwards (so locked by progression on the first day).
    kurlos::KurlosSelector& Build(int count, int owned) {
        // The first day gives nothing, so rewards start on day two. Build(4, 2) makes Kurlo0 and
        // Kurlo1 owned and puts Kurlo2 and Kurlo3 on days two and three.
        std::vector<LevelPlan> firstDay{LevelPlan{}};
        std::vector<std::vector<LevelPlan>> days{firstDay};
        for (int i = 0; i < count; ++i) {
            Item item = MakeItem("Kurlos", "Kurlo" + std::to_string(i), i < owned);
            if (i >= owned) days.push_back({LevelPlan{item}});
        }
        MakeSeries(days);
        kurlos::KurlosSelector& strip = Strip("Kurlos");
        // With the video lock off, progression is the remaining reason for a button to be locked,
        // and starters stay free in whatever slot they land.
        strip.LockItemsWithRV = false;
        return strip;
    }
    // Finds the button through its data point, so the index is the position in AvailableData. An
    // index past the end throws and fails the test. Fetch the button again after a new setup, as
    // the strip may have made new ones.
    static kurlos::KurlosSelectorButton* ButtonOf(kurlos::KurlosSelector& strip, size_t index) {
        return strip.ButtonFor(strip.AvailableData().at(index));
    }
    // An empty reference counts as not shown. The check reads the part's own active flag.
    static bool Shown(const eng::Component* part) { return part && part->Owner().ActiveSelf(); }
    // Runs the click handler directly, without a tap on the screen, so the button's scroll
    // position does not matter.
    static void Press(kurlos::KurlosSelectorButton* button) { button->Dugme->GetButton()->OnClick(); }
};

TEST_F(StripTest, SlidesUpFromBelowTheScreenWithItsButtonsAndBackDownWithout) {
    kurlos::KurlosSelector& strip = Build(3, 3);
    strip.ShouldPreselect = true;
    // One frame passes before the resting position is read, and the strip must still be hidden
    // after it.
    Frames(1);
    const float shown = strip.InitialYPosition();
    // The hidden position is the larger one, 300 units past the resting place, so sliding in
    // lowers the value and sliding out raises it again.
    EXPECT_FLOAT_EQ(strip.YPosition(), shown + 300.0f) << "hidden below the bottom edge until set up";

    eng::SequenceHandle setup = strip.StartSequence(strip.SetupDataSequenceForCurrentDay(0, 0, false));
    // The data is filled as soon as the sequence starts; preselection follows one frame later and
    // the slide goes on after that.
    EXPECT_EQ(strip.AvailableData().size(), 3u);
    EXPECT_FALSE(strip.SelectedData()) << "the first item is preselected a frame later";
    Frames(1);
    ASSERT_TRUE(strip.SelectedData());
    EXPECT_EQ(strip.SelectedData()->Item->GetUniqueId(), "Kurlo0");
    // Together with the frame above this makes four ticks of 0.1 seconds, by which time the slide
    // must be over.
    Frames(3);
    EXPECT_FALSE(setup.IsRunning());
    EXPECT_FLOAT_EQ(strip.YPosition(), shown);

    eng::SequenceHandle clear = strip.StartSequence(strip.ClearDataSequence());
    Frames(4);
    EXPECT_FALSE(clear.IsRunning());
    EXPECT_FLOAT_EQ(strip.YPosition(), shown + 300.0f);
    // The children are checked one frame after the sequence has ended, which leaves time for the
    // destroyed buttons to leave the holder.
    Frames(1);
    EXPECT_TRUE(strip.Holder->Owner().Children().empty()) << "the buttons are destroyed";
}

TEST_F(StripTest, ButtonsShowTheirLockTheirVideoBadgeAndNewItems) {
    // DayTwo is created before the three starters but still comes last in the strip, because owned
    // items go ahead of rewards. The first day is empty, so its reward belongs to day two, the
    // number its lock text shows.
    MakeSeries({{LevelPlan{}}, {LevelPlan{MakeItem("Lipstick", "DayTwo")}}});
    for (const char* id : {"First", "Second", "Third"}) MakeItem("Lipstick", id, true);
    kurlos::KurlosSelector& strip = Strip("Lipstick");
    strip.SetupDataForCurrentDay(0, 0, false);
    ASSERT_EQ(Ids(strip.AvailableData()), (std::vector<std::string>{"First", "Second", "Third", "DayTwo"}));

    kurlos::KurlosSelectorButton* free = ButtonOf(strip, 0);
    kurlos::KurlosSelectorButton* video = ButtonOf(strip, 1);  // a lipstick strip's second slot
    kurlos::KurlosSelectorButton* locked = ButtonOf(strip, 3);
    EXPECT_TRUE(free->IsUnlocked);
    EXPECT_FALSE(Shown(free->LockIcon.Get()) || Shown(free->RvImage.Get()) || Shown(free->NewItem.Get()));

    EXPECT_EQ(video->LockType, SelectorLockType::RV);
    EXPECT_TRUE(Shown(video->RvImage.Get()));
    EXPECT_FALSE(Shown(video->LockIcon.Get()));
    EXPECT_TRUE(video->BaseRvButton->Enabled());
    // The location is the word Selector followed by the item's id, so it tells which item a video
    // was watched for.
    EXPECT_EQ(video->BaseRvButton->RvLocation, "Selector Second");

    EXPECT_EQ(locked->LockType, SelectorLockType::Progression);
    EXPECT_TRUE(Shown(locked->LockIcon.Get()));
    EXPECT_EQ(locked->LockText->Text, "Day\n2");
    EXPECT_EQ(locked->Image->Color, locked->LockedIconColor);
    // The video component is switched on for the video lock alone; a button locked by progression
    // must not offer a video.
    EXPECT_FALSE(locked->BaseRvButton->Enabled());
}

TEST_F(StripTest, AnUnseenFreeItemIsAnnouncedOnceAndLockTextsNameTheirReason) {
    Item vip = MakeItem("Kurlos", "VipCurl");
    Item special = MakeItem("Kurlos", "RevengeCurl");
    Item fresh = MakeItem("Kurlos", "Fresh");
    revenge->revengeLevelSpecialItems = {special};
    // Position in the plan decides the lock text: the second field is the VIP reward and the third
    // the revenge reward. The second level is not marked as a revenge level, and the strip is set
    // up for the first day, so both rewards are shown as locked.
    MakeSeries({{LevelPlan{nullptr, vip}}, {LevelPlan{nullptr, nullptr, special}}});
    // Unlocked through the inventory instead of being a starter, which makes the item owned but
    // not yet viewed. The strip made below uses this same inventory.
    Inventory().Unlock(fresh.get());
    kurlos::KurlosSelector& strip = Strip("Kurlos");
    strip.LockItemsWithRV = false;
    strip.SetupDataForCurrentDay(0, 0, false);
    ASSERT_EQ(Ids(strip.AvailableData()), (std::vector<std::string>{"Fresh", "VipCurl", "RevengeCurl"}));
    EXPECT_TRUE(Shown(ButtonOf(strip, 0)->NewItem.Get()));
    EXPECT_TRUE(ButtonOf(strip, 0)->Rays->ActiveSelf());
    // Setting up the strip is enough to mark the item as viewed; no press is needed.
    EXPECT_TRUE(Inventory().IsViewed(fresh.get()));
    EXPECT_EQ(ButtonOf(strip, 1)->LockText->Text, "VIP");
    EXPECT_EQ(ButtonOf(strip, 2)->LockText->Text, "SPECIAL");

    // The same day is set up again with nothing else changed, so the missing badge can come from
    // the viewed mark alone.
    strip.SetupDataForCurrentDay(0, 0, false);
    EXPECT_FALSE(Shown(ButtonOf(strip, 0)->NewItem.Get())) << "seen now";
}

TEST_F(StripTest, AnItemWithoutAnIconShowsThePictureMadeForItsIdOrNone) {
    MakeSeries({{LevelPlan{}}});
    MakeItem("Kurlos", "Kurlos_Swirl", true);  // the generator paints textures/items/Kurlos_Swirl.png
    MakeItem("Kurlos", "Unpainted", true);
    kurlos::KurlosSelector& strip = Strip("Kurlos");
    strip.SetupDataForCurrentDay(0, 0, false);
    // The path is built from the item's id, since the item has no icon of its own.
    EXPECT_EQ(ButtonOf(strip, 0)->Image->Sprite, "textures/items/Kurlos_Swirl.png");
    EXPECT_TRUE(Shown(ButtonOf(strip, 0)->Image.Get()));
    EXPECT_FALSE(Shown(ButtonOf(strip, 1)->Image.Get())) << "no blank square over the tile";
}

TEST_F(StripTest, SelectingALockedItemRaisesOnlyItsEventAndKeepsTheSelection) {
    // Slots 0 and 1 are owned, slots 2 and 3 are locked by progression.
    kurlos::KurlosSelector& strip = Build(4, 2);
    strip.SetupDataForCurrentDay(0, 0, false);
    std::vector<std::string> events;
    // Both handlers write to one list, so the test also checks the order of the two kinds of event
    // and that a press raises just one of them.
    strip.ItemSelected.Subscribe(
        [&](const DisplayableSelectorData& d) { events.push_back("item " + d.Name()); });
    strip.LockedItemSelected.Subscribe(
        [&](const DisplayableSelectorData& d) { events.push_back("locked " + d.Name()); });

    Press(ButtonOf(strip, 1));
    Press(ButtonOf(strip, 3));
    Press(ButtonOf(strip, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"item Kurlo1", "locked Kurlo3", "item Kurlo0"}));
    EXPECT_EQ(strip.SelectedData()->Name(), "Kurlo0");
    EXPECT_TRUE(Shown(ButtonOf(strip, 0)->SelectorImage.Get()));
    EXPECT_FALSE(Shown(ButtonOf(strip, 1)->SelectorImage.Get())) << "the last one is deselected";
    // The locked button was pressed between the two selections and must not have kept a selection
    // mark.
    EXPECT_FALSE(Shown(ButtonOf(strip, 3)->SelectorImage.Get()));
}

TEST_F(StripTest, SelectingADataPointWithNoButtonIsLoggedAndKeepsTheSelection) {
    kurlos::KurlosSelector& strip = Build(3, 3);
    strip.SetupDataForCurrentDay(0, 0, false);
    strip.SelectData(strip.AvailableData()[1]);
    // Made after the setup, so no button exists for it. Level and day of -1 mean that progression
    // does not lock it, which leaves the missing button as the reason for the refusal.
    DisplayableSelectorData stranger(MakeItem("Kurlos", "Stranger"), -1, -1, false);
    // The capture has to exist before the call whose message it should hold.
    eng::LogCapture log;
    strip.SelectData(stranger);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "You are trying to select this data point (Stranger, unlock level -1, day -1) but "
                     "there is no button for it in the selector."));
    ASSERT_TRUE(strip.SelectedData());
    EXPECT_EQ(strip.SelectedData()->Name(), "Kurlo1");
    EXPECT_TRUE(ButtonOf(strip, 1)->IsSelected());
}

// ---- scrolling ----

struct ScrollCase {
    const char* name;
    int index, count;
    float position;
};

class ScrollToItemTest : public ::testing::TestWithParam<ScrollCase> {};

// The rows follow (index - 2) / (count - 5), clamped to 0 and 1: five buttons are visible and two
// of them lie left of the middle one. Index 4 of 10 gives 2 / 5 = 0.4, and index 0 gives a
// negative value that becomes 0. With five items or fewer there is no travel and the position is
// 0.
TEST_P(ScrollToItemTest, BringsTheItemToTheMiddleOfFiveButtons) {
    const ScrollCase& c = GetParam();
    EXPECT_FLOAT_EQ(kurlos::KurlosSelector::ScrollToItemPosition(c.index, c.count), c.position);
}

INSTANTIATE_TEST_SUITE_P(Positions, ScrollToItemTest,
                         ::testing::Values(ScrollCase{"third of ten stays at the start", 2, 10, 0.0f},
                                           ScrollCase{"eighth of ten goes to the end", 7, 10, 1.0f},
                                           ScrollCase{"fifth of ten", 4, 10, 0.4f},
                                           ScrollCase{"first of ten clamps to the start", 0, 10, 0.0f},
                                           ScrollCase{"five that all fit", 4, 5, 0.0f},
                                           ScrollCase{"three that all fit", 0, 3, 0.0f}),
                         [](const auto& info) { return CaseName(info.param.name); });

struct TargetCase {
    const char* name;
    float buttonX, selectorWidth, contentWidth;
    // Empty means that the strip must not scroll at all, which differs from a target of 0, the
    // start.
    std::optional<float> target;
};

class SelectScrollTest : public ::testing::TestWithParam<TargetCase> {};

// The rows follow (buttonX - selectorWidth / 2) / (contentWidth - selectorWidth), clamped to 0 and
// 1. For a button at 1040 that is (1040 - 540) / (2080 - 1080) = 0.5. Content exactly as wide as
// the selector would make the divisor 0, so it has to count as fitting.
TEST_P(SelectScrollTest, CentresTheButtonWhenTheContentIsWider) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(kurlos::SelectorBase::ScrollTargetFor(c.buttonX, c.selectorWidth, c.contentWidth), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SelectScrollTest,
    ::testing::Values(TargetCase{"content that fits does not scroll", 300, 1080, 1000, std::nullopt},
                      TargetCase{"content as wide does not scroll", 300, 1080, 1080, std::nullopt},
                      TargetCase{"middle of the travel", 1040, 1080, 2080, 0.5f},
                      TargetCase{"near the left clamps to the start", 200, 1080, 2080, 0.0f},
                      TargetCase{"near the right clamps to the end", 2000, 1080, 2080, 1.0f}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(StripTest, SelectingAndScrollingToAnItemMoveTheStrip) {
    kurlos::KurlosSelector& strip = Build(10, 10);
    strip.SetupDataForCurrentDay(0, 0, false);
    EXPECT_FLOAT_EQ(strip.ScrollPosition(), 0.0f);
    strip.SelectData(strip.AvailableData()[9]);
    // Selecting also scrolls, and not at once: half a second is allowed for it here, while
    // ScrollToItem below gets eleven frames.
    Frames(5);
    EXPECT_FLOAT_EQ(strip.ScrollPosition(), 1.0f) << "the last button is as far right as it goes";

    strip.ScrollToItem(*strip.AvailableData()[2].Item);
    Frames(11);
    EXPECT_NEAR(strip.ScrollPosition(), 0.0f, 1e-4f);
    // Index 6 of 10 gives (6 - 2) / (10 - 5) = 0.8, a position inside the travel, so neither clamp
    // can hide a wrong result.
    strip.ScrollToItem(*strip.AvailableData()[6].Item);
    Frames(11);
    EXPECT_NEAR(strip.ScrollPosition(), 0.8f, 1e-4f);

    eng::LogCapture log;
    // The item belongs to another collection, so the strip has no slot for it. The same eleven
    // frames pass as before, enough for an unwanted scroll to show up.
    Item elsewhere = MakeItem("Pose", "Elsewhere");
    strip.ScrollToItem(*elsewhere);
    Frames(11);
    EXPECT_NEAR(strip.ScrollPosition(), 0.8f, 1e-4f) << "an item that is not shown moves nothing";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "The item 'Elsewhere' is not in the Kurlos selector; nothing to scroll to."));
}

// ---- unlocking by video ----

class VideoUnlockTest : public StripTest, public ::testing::WithParamInterface<kurlos::RvReadiness> {
protected:
    // Runs each test with a simulated ads SDK that either has a video ready or never has one. The
    // SDK is installed before the ads manager is created, so the manager does not start out with
    // the earlier one.
    void SetUp() override {
        StripTest::SetUp();
        kurlos::SimulatedPublisherSdk::Options options;
        options.readiness = GetParam();
        previous = kurlos::PublisherSdk::Install(
            std::make_unique<kurlos::SimulatedPublisherSdk>(options, std::nullopt));
        kurlos::KurlosAdsManager::CreateIfDoesntExist(false);
    }
    void TearDown() override {
        // The installed SDK is shared beyond this fixture, so the earlier one goes back in;
        // otherwise later tests in the same process would run against this simulation.
        kurlos::PublisherSdk::Install(std::move(previous));
        StripTest::TearDown();
    }
    // Owns the replaced SDK for the length of the test, until TearDown hands it back.
    std::unique_ptr<kurlos::PublisherSdk> previous;
};

TEST_P(VideoUnlockTest, AWatchedVideoUnlocksAndSelectsTheItemAndNoVideoLeavesItLocked) {
    const bool ready = GetParam() == kurlos::RvReadiness::Always;
    MakeSeries({{LevelPlan{}}});
    MakeItem("Lipstick", "Coral", true);
    // Cherry lands in slot 1, the one a lipstick strip keeps behind a video even for an owned
    // item.
    MakeItem("Lipstick", "Cherry", true);
    kurlos::KurlosSelector& strip = Strip("Lipstick");
    strip.SetupDataForCurrentDay(0, 0, false);
    Frames(1);
    std::vector<std::string> events;
    strip.ItemSelected.Subscribe(
        [&](const DisplayableSelectorData& d) { events.push_back("item " + d.Name()); });
    strip.LockedItemSelected.Subscribe(
        [&](const DisplayableSelectorData& d) { events.push_back("locked " + d.Name()); });

    kurlos::KurlosSelectorButton* button = ButtonOf(strip, 1);
    ASSERT_EQ(button->LockType, SelectorLockType::RV);
    Press(button);
    // The press asks for a video; two frames are allowed for the result to reach the button.
    Frames(2);
    if (ready) {
        // Exactly one event is expected: the reward selects the item as a normal one, and the
        // press itself must not report it as locked first.
        EXPECT_EQ(events, std::vector<std::string>{"item Cherry"});
        EXPECT_TRUE(button->IsUnlocked);
        EXPECT_FALSE(Shown(button->RvImage.Get()));
        EXPECT_FALSE(button->BaseRvButton->Enabled());
        // The button is now unlocked and its video component is off, so this press adds its event
        // immediately, with no frame in between.
        Press(button);
        EXPECT_EQ(events.size(), 2u) << "from now on a press selects it straight away";
    } else {
        EXPECT_TRUE(events.empty()) << "no video: nothing is selected, not even as a locked item";
        EXPECT_FALSE(button->IsUnlocked);
        EXPECT_TRUE(Shown(button->RvImage.Get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Readiness, VideoUnlockTest,
                         ::testing::Values(kurlos::RvReadiness::Always, kurlos::RvReadiness::Never),
                         [](const auto& info) {
                             // Test names may not contain spaces or punctuation, so the enum value
                             // is turned into a plain word.
                             return std::string(info.param == kurlos::RvReadiness::Always ? "Ready"
                                                                                          : "NotReady");
                         });

// Covers the other way a video lock can end: with no video component to take over the press, the
// click reaches SelectData, which sees the lock and raises the locked event.
TEST_F(StripTest, AVideoLockedButtonWithoutAVideoButtonSelectsAsLocked) {
    MakeSeries({{LevelPlan{}}});
    MakeItem("Lipstick", "Coral", true);
    MakeItem("Lipstick", "Cherry", true);
    kurlos::KurlosSelector& strip = Strip("Lipstick");
    strip.SetupDataForCurrentDay(0, 0, false);
    std::vector<std::string> events;
    strip.LockedItemSelected.Subscribe(
        [&](const DisplayableSelectorData& d) { events.push_back("locked " + d.Name()); });
    kurlos::KurlosSelectorButton* button = ButtonOf(strip, 1);
    button->BaseRvButton = {};
    // Setup runs again after the reference is cleared, so the button is wired without its video
    // component. The callback selects the same data point through the strip, and the strip decides
    // which event to raise.
    button->Setup(strip.AvailableData()[1], [&] { strip.SelectData(strip.AvailableData()[1]); });
    Press(button);
    EXPECT_EQ(events, std::vector<std::string>{"locked Cherry"});
}

}  // namespace
}  // namespace selector_test
