#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "tests/support/temp_dir.h"

#include "tests/toolkit/ui/ui_pieces_fixture.h"
#include "toolkit/ui/ui_screen.h"

namespace kurlos {
namespace {

// A screen whose entrance and exit take a few frames, noting what it sees on the way.
class SlidingScreen final : public UIScreen {
    KURLOS_COMPONENT(SlidingScreen, UIScreen)
public:
    std::vector<std::string>* notes = nullptr;

protected:
    eng::Sequence Show() override {
        notes->push_back(std::string("show starts, canvas ") + (Canvas->Enabled() ? "on" : "off"));
        co_await eng::Wait::Frames(3);
        notes->push_back("show ends");
    }
    eng::Sequence Hide() override {
        notes->push_back("hide starts");
        co_await eng::Wait::Frames(3);
        notes->push_back(std::string("hide ends, canvas ") + (Canvas->Enabled() ? "on" : "off"));
    }
};

class UIScreenTest : public test::UiPiecesTest {};

TEST_F(UIScreenTest, StartsHiddenAndRaisesItsEventsOnlyAfterTheAnimations) {
    eng::SceneObject& o = Layer("Screen");
    std::vector<std::string> notes;
    o.SetActive(false);
    auto& screen = o.AddComponent<SlidingScreen>();
    screen.notes = &notes;
    o.SetActive(true);
    EXPECT_FALSE(screen.IsShown()) << "screens start hidden";
    screen.OnShow.Subscribe([&] { notes.push_back("OnShow"); });
    screen.OnHide.Subscribe(
        [&] { notes.push_back(std::string("OnHide, canvas ") + (screen.Canvas->Enabled() ? "on" : "off")); });

    screen.SetActive(true);
    Frames(5);
    screen.SetActive(false);
    Frames(1);
    EXPECT_TRUE(screen.IsShown()) << "still shown while the exit animates";
    Frames(4);
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(notes, (std::vector<std::string>{"show starts, canvas on", "show ends", "OnShow", "hide starts",
                                               "hide ends, canvas on", "OnHide, canvas off"}));
}

// The trace says when a screen came into view and when it left it, once per change: a show of a shown
// screen, a hide of a hidden one and a screen's hidden start are not events.
TEST_F(UIScreenTest, TracesEachChangeOfVisibilityAsItHappens) {
    testing_support::TempDir dir;
    std::string error;
    auto trace = eng::Trace::Open(dir.Path() / "trace.jsonl", &error);
    ASSERT_TRUE(trace) << error;
    eng::SceneObject& o = Layer("ShopScreen");
    std::vector<std::string> notes;
    o.SetActive(false);
    auto& screen = o.AddComponent<SlidingScreen>();
    screen.notes = &notes;
    o.SetActive(true);
    screen.SetActive(true);
    Frames(5);
    screen.SetActive(true);
    Frames(5);
    screen.SetActive(false);
    Frames(5);
    screen.SetActive(false);
    Frames(5);
    o.SetActive(false);
    screen.SetActive(true);  // inactive: switched at once

    std::vector<std::string> lines;
    std::ifstream in(dir.Path() / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        lines.push_back(j["event"].get<std::string>() + " " + j["screen"].get<std::string>() + " @" +
                        std::to_string(j["frame"].get<int>()));
    }
    // Shown as the first show starts (frame 0), hidden once the exit has played (3 frames after frame 10).
    EXPECT_EQ(lines, (std::vector<std::string>{"screen_show ShopScreen @0", "screen_hide ShopScreen @13",
                                               "screen_show ShopScreen @20"}));
}

}  // namespace
}  // namespace kurlos
