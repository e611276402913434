// The shared screen flash: its overlay, and FlashIn joining or restarting a flash that runs.

#include "framework/transitions/flash_effect.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace {

using kurlos::FlashEffect;

constexpr float kStep = 0.125f;  // exact in binary; each part of the flash below lasts 4 frames
constexpr float kPart = 0.5f;

// The flash is created on the world, so the world has to be declared first.
struct FlashWorld {
    eng::World world;
    FlashEffect& flash = world.CreateObject("[FlashEffect]").AddComponent<FlashEffect>();
    FlashWorld() {
        world.Time().fixedStep = kStep;
        world.Tick(kStep);  // the first frame hides the overlay
    }
    float Alpha() const { return flash.Image()->Color.a; }
};

TEST(FlashEffect, BuildsAHiddenOverlayAboveEverything) {
    FlashWorld w;
    eng::ui::Canvas* canvas = w.flash.Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Owner().Name(), "Canvas");
    EXPECT_EQ(canvas->SortOrder(), FlashEffect::kSortOrder);
    EXPECT_EQ(canvas->ReferenceResolution, glm::vec2(1125.0f, 2436.0f));
    EXPECT_EQ(canvas->MatchWidthOrHeight, 1.0f);
    EXPECT_FALSE(canvas->Enabled()) << "hidden from the first frame";
    ASSERT_NE(w.flash.Image(), nullptr);
    EXPECT_EQ(w.flash.Image()->Owner().Name(), "Flash Effect");
    auto* rect = w.flash.Image()->GetComponent<eng::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Anchors at opposite corners with no extra size stretch the image over the whole canvas.
    EXPECT_EQ(rect->AnchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect->AnchorMax, glm::vec2(1.0f));
    EXPECT_EQ(rect->SizeDelta, glm::vec2(0.0f));
}

TEST(FlashEffect, FlashInJoinsAFlashFadingInAndRestartsOneThatIsPastIt) {
    // With 4 frames to a part, frame 2 falls in the fade-in, frame 6 in the stay (4 to 8) and
    // frame 10 in the fade-out (8 to 12). Only the first of these lets a new caller join.
    struct Case {
        const char* label;
        int framesIntoRunningFlash;  // -1: no flash runs when FlashIn is called
        bool runningFlashIsFadingIn;
        bool restarts;
    };
    const Case cases[] = {
        {"idle", -1, false, true},
        {"fading in", 2, true, false},
        {"staying", 6, false, true},
        {"fading out", 10, false, true},
    };
    const glm::vec4 pink{1.0f, 0.5f, 0.75f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FlashWorld w;
        // Stays empty in the idle case, where it counts as not running.
        eng::SequenceHandle earlier;
        if (c.framesIntoRunningFlash >= 0) {
            earlier = w.world.Sequences().Start(w.flash.FlashIn(kPart, kPart, kPart, pink));
            for (int i = 0; i < c.framesIntoRunningFlash; ++i) w.world.Tick(kStep);
            ASSERT_TRUE(w.flash.IsFlashing());
            ASSERT_EQ(w.flash.IsFlashingIn(), c.runningFlashIsFadingIn);
        }
        // Identifies the running flash: a join must keep the same core, a restart must bring a new
        // one.
        const auto running = w.flash.CurrentFlash().Core();
        const float alphaBefore = w.Alpha();

        eng::SequenceHandle caller = w.world.Sequences().Start(w.flash.FlashIn(kPart, kPart, kPart, pink));
        EXPECT_EQ(w.flash.CurrentFlash().Core() != running, c.restarts);
        // Read before any tick, so the call itself must reset the alpha on a restart and leave it
        // alone on a join.
        EXPECT_EQ(w.Alpha(), c.restarts ? 0.0f : alphaBefore) << "a new flash starts from transparent";
        EXPECT_TRUE(w.flash.IsFlashing());
        EXPECT_TRUE(w.flash.IsFlashingIn());
        EXPECT_TRUE(w.flash.Canvas()->Enabled());

        float lowest = w.Alpha();
        int frames = 0;
        while (caller.IsRunning() && frames < 100) {
            // Only a join leaves the earlier caller waiting. In the staying and fading-out cases
            // its fade-in was over before the second call.
            if (!c.restarts) {
                EXPECT_TRUE(earlier.IsRunning()) << "both callers wait for the one flash";
            }
            w.world.Tick(kStep);
            ++frames;
            // The frame on which the caller ends is left out here, as its alpha is checked on its
            // own below.
            if (caller.IsRunning()) lowest = std::min(lowest, w.Alpha());
        }
        EXPECT_FALSE(earlier.IsRunning());
        EXPECT_FLOAT_EQ(w.Alpha(), 1.0f) << "the caller resumes on a covered screen";
        EXPECT_FALSE(w.flash.IsFlashingIn());
        EXPECT_TRUE(w.flash.IsFlashing()) << "the stay and fade-out go on by themselves";
        if (!c.restarts) {
            EXPECT_GE(lowest, alphaBefore) << "a joined flash never goes back";
        }
        // Pink's green is 0.5, so an image left white or black would fail here.
        EXPECT_EQ(w.flash.Image()->Color.g, pink.g);

        // Stay and fade-out need 8 more frames; 20 leaves room to spare and also shows that
        // nothing starts again afterwards.
        for (int i = 0; i < 20; ++i) w.world.Tick(kStep);
        EXPECT_FALSE(w.flash.IsFlashing());
        EXPECT_FLOAT_EQ(w.Alpha(), 0.0f);
        EXPECT_FALSE(w.flash.Canvas()->Enabled());
    }
}

}  // namespace
