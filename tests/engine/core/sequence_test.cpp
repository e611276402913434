/*
 * Checks when coroutine steps run, wait and end once a component has started them. The tests share
 * a fixture that holds one host in its own world; they start coroutines on it, advance frames by
 * hand and compare a counter, a flag or a log with what is expected. A start runs the body at once
 * up to its first wait and later ticks resume it, so expected values count the start as well as
 * the frames. The coroutine lambdas are kept in named locals because captures live in the closure,
 * not in the coroutine's frame, so the closure must outlive its sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

class Host : public eng::Component {
    KURLOS_COMPONENT(Host, eng::Component)
};

// Adds one at the start and one after each frame waited, so it ends at frames + 1: with 3, the
// counter reads 1 on starting, then 2, 3 and 4 over three ticks. The coroutine holds only a
// reference, so the caller's counter has to stay alive while it runs.
eng::Sequence CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await eng::Wait::NextFrame();
    }
    ++counter;
}

eng::Sequence Nested(std::vector<std::string>& log) {
    log.push_back("inner.start");
    co_await eng::Wait::NextFrame();
    log.push_back("inner.end");
}

eng::Sequence Outer(std::vector<std::string>& log) {
    log.push_back("outer.start");
    // The child begins inside this await without costing a frame, and the parent goes on in the
    // same frame in which the child ends. That is why one tick logs both inner.end and outer.end.
    co_await Nested(log);
    log.push_back("outer.end");
}

// Another object's steps, awaited from the host's sequences.
class Walker : public eng::Component {
    KURLOS_COMPONENT(Walker, eng::Component)
public:
    eng::Sequence Walk(std::vector<std::string>& log) {
        log.push_back("walk.start");
        co_await eng::Wait::NextFrame();
        log.push_back("walk." + Name());  // reads the walker: must never run once it is gone
        // No test here disables the walker, so this wait holds the step open until its object
        // dies. A "walk.end" in a log would mean that the step had carried on when it should not.
        co_await eng::Wait::Until([this] { return !Enabled(); });
        log.push_back("walk.end");
    }
};

// The world is declared first because obj and host refer to things inside it and members are
// initialised in declaration order.
struct SequenceTest : ::testing::Test {
    eng::World world;
    eng::SceneObject& obj = world.CreateObject("Host");
    Host& host = obj.AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
};

TEST_F(SequenceTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    int counter = 0;
    auto h = host.StartSequence(CountFrames(counter, 3));
    EXPECT_EQ(counter, 1);
    Frames(1);
    EXPECT_EQ(counter, 2);
    // Two more frames are enough to finish; the extra three show that a finished sequence is not
    // resumed again.
    Frames(5);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
    std::vector<std::string> log;
    host.StartSequence(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer.start", "inner.start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer.start", "inner.start", "inner.end", "outer.end"}));
}

TEST_F(SequenceTest, EndsWhenOwnerIsDeactivatedOrDestroyed) {
    int counter = 0;
    auto h = host.StartSequence(CountFrames(counter, 100));
    Frames(2);
    obj.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    int at = counter;
    // Activating the object again must not revive what deactivation ended, so the counter has to
    // stay at the value saved above.
    obj.SetActive(true);
    Frames(3);
    EXPECT_EQ(counter, at);

    int second = 0;
    auto h2 = host.StartSequence(CountFrames(second, 100));
    host.Destroy();
    Frames(2);
    EXPECT_FALSE(h2.IsRunning());
    // The start accounts for 1, and a deferred destroy may let one more step through, hence a
    // limit of 2 rather than an exact count.
    EXPECT_LE(second, 2);
}

TEST_F(SequenceTest, DisablingTheComponentAloneDoesNotStopIt) {
    int counter = 0;
    auto h = host.StartSequence(CountFrames(counter, 3));
    // Disabled right after the start, so the three increments that follow the first one all happen
    // while the component is off.
    host.SetEnabled(false);
    Frames(4);
    EXPECT_EQ(counter, 4);
}

TEST_F(SequenceTest, SecondsUseScaledTimeAndUnscaledIgnoresScale) {
    std::vector<std::string> log;
    auto scaled = [&]() -> eng::Sequence {
        co_await eng::Wait::Seconds(0.35f);
        log.push_back("scaled");
    };
    auto unscaled = [&]() -> eng::Sequence {
        co_await eng::Wait::UnscaledSeconds(0.35f);
        log.push_back("unscaled");
    };
    world.Time().timeScale = 0.5f;
    host.StartSequence(scaled());
    host.StartSequence(unscaled());
    Frames(4);  // 0.4 s real, 0.2 s scaled
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"});
    // Scaled time gains 0.05 s a frame, so 0.35 s needs about seven frames. Eight frames give 0.4
    // s, which keeps the check clear of float rounding.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(SequenceTest, UntilIsCheckedAtOnceAndHandlesCanBeAwaitedAndStopped) {
    bool flag = true;
    std::vector<std::string> log;
    auto waiter = [&]() -> eng::Sequence {
        co_await eng::Wait::Until([&] { return flag; });
        log.push_back("passed");  // no frame lost when already true
        int n = 0;
        // The child sets n to 1 here, then to 2 and 3 over two frames, which gives the "child done
        // 3" in the log.
        auto child = host.StartSequence(CountFrames(n, 2));
        co_await child;
        log.push_back("child done " + std::to_string(n));
        auto forever = host.StartSequence(CountFrames(n, 1000));
        co_await eng::Wait::NextFrame();
        forever.Stop();
        // Awaiting a stopped handle must return as if the sequence had finished; otherwise the
        // waiter would hang here and "stopped" would be missing.
        co_await forever;
        log.push_back("stopped");
    };
    host.StartSequence(waiter());
    EXPECT_EQ(log, std::vector<std::string>{"passed"});
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"passed", "child done 3", "stopped"}));
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
    int after = 0;
    eng::SequenceHandle self;
    auto body = [&]() -> eng::Sequence {
        // This wait lets StartSequence return and fill `self` first. Without it the body would
        // call Stop on a handle that is still empty.
        co_await eng::Wait::NextFrame();
        self.Stop();
        ++after;  // still runs: the stop takes effect at the next wait
        co_await eng::Wait::NextFrame();
        ++after;
    };
    self = host.StartSequence(body());
    // Three frames would be enough to reach the second increment, so a count of 1 shows that the
    // sequence really ended at its wait.
    Frames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, WaitAllWaitsForEveryHandle) {
    int a = 0, b = 0;
    bool done = false;
    auto all = [&]() -> eng::Sequence {
        std::vector<eng::SequenceHandle> handles;
        handles.push_back(host.StartSequence(CountFrames(a, 1)));
        handles.push_back(host.StartSequence(CountFrames(b, 3)));
        co_await eng::Wait::All(std::move(handles));
        done = true;
    };
    host.StartSequence(all());
    // After two frames the first sequence has ended but the second still needs its third, so
    // waiting for just one of them would already set done.
    Frames(2);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

enum class WalkerDeath { Deferred, Immediate };

// The walker dies while the host's sequence waits inside its steps: the nested step ends and the
// host carries on after its co_await, as when the step finishes.
TEST_F(SequenceTest, ANestedStepEndsWhenItsObjectDiesAndTheCallerGoesOn) {
    for (WalkerDeath death : {WalkerDeath::Deferred, WalkerDeath::Immediate}) {
        SCOPED_TRACE(death == WalkerDeath::Deferred ? "deferred destroy" : "immediate destroy");
        auto& walkerObject = world.CreateObject("Walker");
        eng::Ref<Walker> walker = walkerObject.AddComponent<Walker>();
        std::vector<std::string> log;
        auto outer = [&]() -> eng::Sequence {
            co_await walker->Walk(log);
            log.push_back("host.after");
            co_await eng::Wait::NextFrame();
            log.push_back("host.end");
        };
        auto h = host.StartSequence(outer());
        // One frame takes the walker past its first wait and into the Until, so it dies in the
        // middle of a step that has already begun.
        Frames(1);
        ASSERT_EQ(log, (std::vector<std::string>{"walk.start", "walk.Walker"}));
        if (death == WalkerDeath::Deferred)
            walkerObject.Destroy();
        else
            world.DestroyImmediate(walkerObject);
        // Leaves room for a deferred destroy, the host's return from the await and its own
        // one-frame wait.
        Frames(3);
        EXPECT_EQ(log, (std::vector<std::string>{"walk.start", "walk.Walker", "host.after", "host.end"}));
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(SequenceTest, AStepOfAnObjectThatDiesBeforeItRunsIsSkipped) {
    auto& walkerObject = world.CreateObject("Walker");
    Walker& walker = walkerObject.AddComponent<Walker>();
    std::vector<std::string> log;
    // Calling the coroutine only creates it. The body does not run until it is awaited or started,
    // which is why even "walk.start" stays out of the log.
    eng::Sequence walk = walker.Walk(log);
    auto outer = [&]() -> eng::Sequence {
        co_await eng::Wait::NextFrame();
        co_await walk;
        log.push_back("host.after");
    };
    host.StartSequence(outer());
    world.DestroyImmediate(walkerObject);
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"host.after"});
}

// Started directly, another object's steps end with that object, whoever started them.
TEST_F(SequenceTest, AStartedStepOfAnotherObjectEndsWithThatObject) {
    auto& walkerObject = world.CreateObject("Walker");
    Walker& walker = walkerObject.AddComponent<Walker>();
    std::vector<std::string> log;
    // The host starts the steps, yet the walker is their object. The start logs "walk.start" at
    // once; the tick after the walker's death must not reach the line that reads its name.
    auto h = host.StartSequence(walker.Walk(log));
    world.DestroyImmediate(walkerObject);
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"walk.start"});
    EXPECT_FALSE(h.IsRunning());
}

// A throwing step is a content fault, not a crash: it is logged against the sequence's owner,
// that sequence ends, and the scheduler goes on running the others.
TEST_F(SequenceTest, AThrowingStepEndsItsSequenceWithAnError) {
    struct Case {
        const char* name;
        bool inCondition;  // thrown by a wait's condition, checked by the frame loop
    };
    for (const Case& c : {Case{"body", false}, Case{"condition", true}}) {
        SCOPED_TRACE(c.name);
        eng::LogCapture capture;
        std::vector<std::string> log;
        int checks = 0;
        auto failing = [&]() -> eng::Sequence {
            co_await eng::Wait::NextFrame();
            co_await eng::Wait::Until([&]() -> bool {
                // The first check runs inside the step; later ones in the frame loop.
                if (c.inCondition && ++checks > 1) throw std::runtime_error("the bottle is empty");
                return !c.inCondition;
            });
            if (!c.inCondition) throw std::runtime_error("the bottle is empty");
            log.push_back("after.throw");
        };
        auto outer = [&]() -> eng::Sequence {
            co_await failing();
            log.push_back("outer.after");
        };
        int counter = 0;
        auto other = host.StartSequence(CountFrames(counter, 3));
        auto h = host.StartSequence(outer());
        // The body case throws in frame 1, as its condition is true at once. The condition case
        // returns false in frame 1 and throws on its second check in frame 2. Two frames therefore
        // cover both.
        Frames(2);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Sequence on 'Host' failed: the bottle is empty"));
        // The failure passes through the nested step and its parent but must be reported once, not
        // once per level.
        EXPECT_EQ(capture.Count(eng::LogLevel::Error), 1);

        // Nothing is left half-running: the other sequence and new ones go on as usual.
        auto again = host.StartSequence(CountFrames(counter, 1));
        // The counter stands at 4 here: 3 from `other` and 1 from starting `again`. Each adds one
        // more in the next frame and is done, which makes 6.
        Frames(3);
        EXPECT_EQ(counter, 6);
        EXPECT_FALSE(other.IsRunning());
        EXPECT_FALSE(again.IsRunning());
        EXPECT_EQ(world.Sequences().RunningCount(), 0u);
    }
}

TEST_F(SequenceTest, AStepThatThrowsBeforeItsFirstWaitEndsAtOnce) {
    eng::LogCapture capture;
    auto failing = []() -> eng::Sequence {
        throw std::runtime_error("no customer");
        // Never reached, but its presence makes the lambda a coroutine. Without it the throw would
        // happen while calling failing(), before StartSequence had anything to run.
        co_return;
    };
    eng::SequenceHandle h;
    EXPECT_NO_THROW(h = host.StartSequence(failing()));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Sequence on 'Host' failed: no customer"));
    int counter = 0;
    host.StartSequence(CountFrames(counter, 1));
    Frames(1);
    EXPECT_EQ(counter, 2);
}

}  // namespace
