// The driver's timing on a fixed step: one after another, or all together.

#include "framework/transitions/transition_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace {

// Waits its number of frames and notes the frame it started on.
class FramesTransition : public kurlos::ITransition {
    KURLOS_OBJECT(FramesTransition, kurlos::ITransition)
public:
    int frames = 0;
    // Must be set before the sequence runs, as it is used without a check; the counter below may
    // stay null.
    std::vector<uint64_t>* starts = nullptr;
    int* ends = nullptr;
    eng::Sequence GetTransitionSequence() override {
        // Noted before the first wait, so it is the frame on which the driver really began this
        // transition.
        starts->push_back(eng::World::Current()->Time().frameCount);
        // With 0 frames there is no wait at all, and the transition ends in the same call that
        // started it.
        if (frames > 0) co_await eng::Wait::Frames(frames);
        // Reached only when the wait runs out, so a stopped transition is never counted.
        if (ends) ++*ends;
    }
};

TEST(TransitionDriver, RunsInTurnOrTogetherAndEndsWithTheLast) {
    struct Case {
        const char* label;
        bool sequential;
        std::vector<int> frames;
        std::vector<uint64_t> starts;  // frames after the driver started
        uint64_t endsAfter;            // frames after the driver started
    };
    // In turn, waits of 2 and 3 start at 0 and 2 and end at 2 + 3 = 5. Together they all start at
    // 0 and the longest decides: 2, 3 and 1 end after 3, wherever the longest stands in the list.
    const Case cases[] = {
        {"no transitions end at once", false, {}, {}, 0},
        {"instant transitions end at once", true, {0, 0}, {0, 0}, 0},
        {"in turn", true, {2, 3}, {0, 2}, 5},
        {"together, the slowest in the middle", false, {2, 3, 1}, {0, 0, 0}, 3},
        {"together, the slowest last", false, {1, 4}, {0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::World world;
        world.Time().fixedStep = 1.0f / 60.0f;
        world.Tick(0.0f);
        kurlos::TransitionDriver driver;
        driver.ExecuteSequential = c.sequential;
        std::vector<uint64_t> starts;
        for (int n : c.frames) {
            auto transition = std::make_unique<FramesTransition>();
            transition->frames = n;
            transition->starts = &starts;
            driver.Transitions.push_back(std::move(transition));
        }
        // Read before Start, since the first transition may note its frame during that very call;
        // its relative start is then 0.
        const uint64_t begin = world.Time().frameCount;
        eng::SequenceHandle run = world.Sequences().Start(driver.ExecuteTransition());
        uint64_t ended = 0;
        // The cap is well above the longest case, 5 frames, and keeps a driver that never ends
        // from hanging the test.
        while (run.IsRunning() && ended < 20) {
            world.Tick(0.0f);
            ++ended;
        }
        EXPECT_EQ(ended, c.endsAfter);
        std::vector<uint64_t> relative;
        for (uint64_t s : starts) relative.push_back(s - begin);
        EXPECT_EQ(relative, c.starts);
    }
}

TEST(TransitionDriver, StoppingTheDriverStopsTransitionsPlayingTogether) {
    eng::World world;
    kurlos::TransitionDriver driver;
    std::vector<uint64_t> starts;
    int ends = 0;
    for (int n : {3, 5}) {
        auto transition = std::make_unique<FramesTransition>();
        transition->frames = n;
        transition->starts = &starts;
        transition->ends = &ends;
        driver.Transitions.push_back(std::move(transition));
    }
    eng::SequenceHandle run = world.Sequences().Start(driver.ExecuteTransition());
    world.Tick(0.0f);
    // One frame has passed, so the waits of 3 and 5 frames are both still open.
    run.Stop();
    // Eight more frames outlast the longer wait, so a transition that survived the stop would
    // raise the counter.
    for (int i = 0; i < 8; ++i) world.Tick(0.0f);
    // Both had started, so the zero below comes from the stop and not from transitions that never
    // ran.
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(ends, 0) << "a phase deactivated mid-transition leaves nothing playing";
}

}  // namespace
