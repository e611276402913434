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
    std::vector<uint64_t>* starts = nullptr;
    eng::Sequence GetTransitionSequence() override {
        starts->push_back(eng::World::Current()->Time().frameCount);
        if (frames > 0) co_await eng::Wait::Frames(frames);
    }
};

TEST(TransitionDriver, RunsInTurnOrTogetherAndEndsWithTheLast) {
    struct Case {
        const char* label;
        bool sequential;
        std::vector<int> frames;
        std::vector<uint64_t> starts;  // frames after the driver started
        uint64_t endsAfter;            // frames after the driver started
        // A transition that runs beside the driver, rather than inside it, is seen to have ended
        // on the frame after, when it was started after the driver's own sequence.
        uint64_t slack = 0;
    };
    const Case cases[] = {
        {"no transitions end at once", false, {}, {}, 0},
        {"instant transitions end at once", true, {0, 0}, {0, 0}, 0},
        {"in turn", true, {2, 3}, {0, 2}, 5},
        {"together, the slowest in the middle", false, {2, 3, 1}, {0, 0, 0}, 3, 1},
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
        const uint64_t begin = world.Time().frameCount;
        eng::SequenceHandle run = world.Sequences().Start(driver.ExecuteTransition());
        uint64_t ended = 0;
        while (run.IsRunning() && ended < 20) {
            world.Tick(0.0f);
            ++ended;
        }
        EXPECT_GE(ended, c.endsAfter);
        EXPECT_LE(ended, c.endsAfter + c.slack);
        std::vector<uint64_t> relative;
        for (uint64_t s : starts) relative.push_back(s - begin);
        EXPECT_EQ(relative, c.starts);
    }
}

}  // namespace
