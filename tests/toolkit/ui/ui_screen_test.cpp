#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace kurlos
