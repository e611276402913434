/*
 * Tests a button component that adds wobble, a press punch, haptics, and grey or shiny effects to
 * an ordinary button. The helper builds it at a rest scale of 2, and the tests step frames and
 * compare the object's scale with that value. The effect tests read the flags on the button's
 * image, the attached effect components and the logged warnings. Timing is counted in frames of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tests/toolkit/ui/ui_pieces_fixture.h"
#include "toolkit/ui/dugme.h"

namespace kurlos {
namespace {

class DugmeTest : public test::UiPiecesTest {
protected:
    // A handler set by a test captures a vector local to that test, so it is removed before the
    // rest of the teardown runs.
    void TearDown() override {
        UiFeedback::SetHapticHandler(nullptr);
        UiPiecesTest::TearDown();
    }
    Dugme& MakeDugme(bool wobble) {
        eng::SceneObject& layer = Layer("Screen");
        eng::ui::Button& button = ButtonAt(layer, "Play", 440, 900);
        eng::SceneObject& o = button.Owner();
        o.SetActive(false);
        // With a rest scale of 2, going back to the authored scale can be told apart from a reset
        // to 1.
        o.SetLocalScale(glm::vec3(2.0f));  // an authored rest scale other than 1
        auto& dugme = o.AddComponent<Dugme>();
        // The flag is set while the object is inactive, so that the component sees it when it
        // wakes.
        dugme.isWobble = wobble;
        o.SetActive(true);
        return dugme;
    }
};

TEST_F(DugmeTest, APressDuringTheWobblePunchesAndEndsAtTheRestScale) {
    std::vector<HapticType> haptics;
    UiFeedback::SetHapticHandler([&](HapticType t) { haptics.push_back(t); });
    Dugme& dugme = MakeDugme(true);
    const glm::vec3 rest(2.0f);
    EXPECT_FALSE(dugme.GetButton()->Transition) << "the button's own press look is off";
    Frames(20);
    ASSERT_TRUE(dugme.IsWobbling());
    ASSERT_NE(dugme.Owner().LocalScale(), rest) << "mid-wobble";

    Tap(Centre(dugme.Owner()));
    EXPECT_EQ(haptics, std::vector<HapticType>{HapticType::MediumImpact});
    bool punched = false;
    // -1 means that rest has not been reached. The loop stops at the first frame with exactly the
    // rest scale, and 30 frames is the limit if that never happens.
    int framesToRest = -1;
    for (int frame = 1; frame <= 30 && framesToRest < 0; ++frame) {
        Frames(1);
        if (dugme.Owner().LocalScale().x > rest.x) punched = true;
        if (dugme.Owner().LocalScale() == rest) framesToRest = frame;
    }
    EXPECT_TRUE(punched);
    // 0.15 s at 60 frames a second is 9 frames; one more is allowed for the frame in which the
    // punch ends.
    EXPECT_GE(framesToRest, 9) << "the punch lasts 0.15 s";
    EXPECT_LE(framesToRest, 10);
    Frames(2);
    EXPECT_TRUE(dugme.IsWobbling()) << "the wobble comes back after the punch";
}

TEST_F(DugmeTest, WobbleModesExcludeEachOtherAndEveryStopRestoresTheRestScale) {
    Dugme& dugme = MakeDugme(false);
    const glm::vec3 rest(2.0f);
    dugme.SetWobbleOnce(true);
    // The scale is read before any frame passes, so the squash has to be applied by the call
    // itself.
    EXPECT_FLOAT_EQ(dugme.Owner().LocalScale().x, 0.8f) << "a one-shot wobble starts squashed";
    Frames(60);
    EXPECT_FALSE(dugme.IsWobblingOnce());
    EXPECT_EQ(dugme.Owner().LocalScale(), rest);

    dugme.SetWobble(true);
    Frames(10);
    // Starting the continuous wobble has to leave the one-shot flag clear, as only one mode may be
    // set.
    EXPECT_FALSE(dugme.isWobbleOnce);
    dugme.Owner().SetActive(false);
    EXPECT_EQ(dugme.Owner().LocalScale(), rest) << "paused when disabled";
    dugme.Owner().SetActive(true);
    Frames(10);
    EXPECT_TRUE(dugme.IsWobbling()) << "and back when enabled";
    dugme.SetWobble(false);
    EXPECT_EQ(dugme.Owner().LocalScale(), rest);
}

TEST_F(DugmeTest, ShineReplacesGreyScaleWithAWarningAndTheOtherWayRound) {
    Dugme& dugme = MakeDugme(false);
    auto* image = dugme.GetComponent<eng::ui::UIImage>();
    dugme.SetGrayscale(true);
    EXPECT_TRUE(image->Greyscale);
    dugme.SetGrayscale(true);
    EXPECT_EQ(dugme.Owner().GetComponents<UIGrayscaleEffect>().size(), 1u) << "never duplicated";

    eng::LogCapture log;
    dugme.SetShiny(true);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "New effect component can't coexist with UIGrayscaleEffect component which is already "
                     "set on this button. Removing the UIGrayscaleEffect."));
    EXPECT_FALSE(image->Greyscale);
    EXPECT_TRUE(image->Shine);
    EXPECT_FALSE(dugme.isGrayscale);
    EXPECT_EQ(dugme.GrayscaleEffect(), nullptr);
    // The image flags and the effect pointer change at once, but the component list is checked
    // after the flush that completes pending destruction.
    world.FlushDestroyed();
    EXPECT_TRUE(dugme.Owner().GetComponents<UIGrayscaleEffect>().empty());
    EXPECT_EQ(dugme.Owner().GetComponents<UIShinyEffect>().size(), 1u);

    // Clearing the log makes sure that the next warning comes from the change in the other
    // direction.
    log.Clear();
    dugme.SetGrayscale(true);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "New effect component can't coexist with UIShinyEffect component which is already set "
                     "on this button. Removing the UIShinyEffect."));
    EXPECT_TRUE(image->Greyscale);
    EXPECT_FALSE(image->Shine);
    dugme.SetGrayscale(false);
    EXPECT_FALSE(image->Greyscale);
}

TEST_F(DugmeTest, TheShineSweepsOncePerLoopAndRestsOutOfSightBetweenPasses) {
    Dugme& dugme = MakeDugme(false);
    dugme.shinySettings.m_Player = ShinePlayer{true, 0.5f, 1.0f, true, 1.0f, ShineUpdateMode::Normal};
    dugme.SetShiny(true);
    auto* image = dugme.GetComponent<eng::ui::UIImage>();
    // The values fit a wait of 0.5 s, a sweep of 1 s and a rest of 1 s. The first sweep runs from
    // 0.5 to 1.5 s and is halfway at frame 60; the next runs from 2.5 to 3.5 s and is halfway at
    // frame 180. Frames 15 and 120 fall outside the sweeps, where the position is 1.
    const std::pair<int, float> expected[] = {{15, 1.0f}, {60, 0.5f}, {120, 1.0f}, {180, 0.5f}};
    int frame = 0;
    for (auto [at, position] : expected) {
        // The listed frames are absolute, so only the difference from the last one is stepped.
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(image->ShinePosition, position, 0.02f) << "at frame " << at;
    }
    EXPECT_FLOAT_EQ(image->ShineWidth, 0.125f) << "half the authored width on either side of the band";
}

}  // namespace
}  // namespace kurlos
