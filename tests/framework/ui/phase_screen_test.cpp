/*
 * Checks that a phase component picks up the screen on its own object and drives it from the phase
 * callbacks: shown after entering, hidden before exiting.
 */
#include <gtest/gtest.h>

#include "framework/levels/phase_component.h"
#include "framework/ui/phase_screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kurlos {
namespace {

class PhaseScreenTest : public eng::ui::test::UiTest {};

TEST_F(PhaseScreenTest, APhaseComponentShowsAndHidesItsScreenWithThePhase) {
    eng::SceneObject& o = MakeCanvas("KurlosScreen").Owner();
    // Both components and both counters are in place before activation, so a show or hide raised
    // on waking would be counted and break the exact counts below.
    o.SetActive(false);
    auto& screen = o.AddComponent<PhaseScreen>();
    auto& phaseComponent = o.AddComponent<PhaseComponent>();
    int shows = 0, hides = 0;
    screen.OnShow.Subscribe([&] { ++shows; });
    screen.OnHide.Subscribe([&] { ++hides; });
    o.SetActive(true);
    ASSERT_EQ(phaseComponent.PhaseComponentController(), &screen);
    EXPECT_FALSE(screen.IsShown());

    phaseComponent.OnBeforeEnter();
    EXPECT_FALSE(screen.IsShown()) << "shown after entering, by default";
    phaseComponent.OnAfterEnter();
    EXPECT_TRUE(screen.IsShown());
    EXPECT_EQ(shows, 1);
    phaseComponent.OnBeforeExit();
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(o.ActiveSelf()) << "hidden by its canvas, never deactivated";
}

}  // namespace
}  // namespace kurlos
