#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

struct TweenTest : ::testing::Test {
    eng::World world;
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
};

TEST_F(TweenTest, FloatReachesEndAndCompletesOnce) {
    float v = 0;
    int completes = 0;
    eng::Tweens::Float([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f)
        .SetEase(eng::Ease::Linear)
        .OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndDelayHolds) {
    float v = 0;
    auto h = eng::Tweens::FloatFromTo(0, 1, 0.5f, [&](const float& x) { v = x; })
                 .SetEase(eng::Ease::Linear)
                 .SetLoops(2, eng::LoopType::Yoyo)
                 .SetDelay(0.2f);
    Frames(2);
    EXPECT_FLOAT_EQ(v, 0.0f);
    Frames(5);  // 0.5 s into the tween: at the top
    EXPECT_NEAR(v, 1.0f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    float a = 0, b = 0;
    bool aDone = false, bDone = false;
    auto ha =
        eng::Tweens::FloatFromTo(0, 1, 1, [&](const float& x) { a = x; }).OnComplete([&] { aDone = true; });
    auto hb =
        eng::Tweens::FloatFromTo(0, 1, 1, [&](const float& x) { b = x; }).OnComplete([&] { bDone = true; });
    Frames(2);
    ha.Kill(true);
    hb.Kill(false);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(aDone);
    EXPECT_LT(b, 1.0f);
    EXPECT_FALSE(bDone);
    EXPECT_FALSE(hb.IsActive());
}

TEST_F(TweenTest, SequenceAppendJoinIntervalCallback) {
    auto& obj = world.CreateObject("O");
    std::vector<std::string> log;
    eng::TweenHandle seqHandle;
    auto seq = eng::Tweens::NewSequence(&seqHandle);
    seq->Append(eng::Tweens::LocalMove(obj, {1, 0, 0}, 0.5f).SetEase(eng::Ease::Linear))
        .Join(eng::Tweens::Scale(obj, {2, 2, 2}, 0.5f).SetEase(eng::Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("cb"); });
    Frames(5);
    EXPECT_NEAR(obj.LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(obj.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Frames(6);
    EXPECT_EQ(log, std::vector<std::string>{"cb"});
    EXPECT_TRUE(seqHandle.IsComplete());
}

// A hint that loops (move there, call, move back along another tween) must replay every round from
// its first point, and its callbacks must fire once per round.
TEST_F(TweenTest, ARestartingSequenceReplaysItsTweensAndCallbacksEveryRound) {
    auto& obj = world.CreateObject("O");
    int calls = 0;
    eng::TweenHandle seqHandle;
    auto seq = eng::Tweens::NewSequence(&seqHandle);
    seq->Append(eng::Tweens::LocalMove(obj, {1, 0, 0}, 0.5f).SetEase(eng::Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(eng::Tweens::LocalMove(obj, {1, 2, 0}, 0.5f).SetEase(eng::Ease::Linear));
    seqHandle.SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
    Frames(10);  // one full round
    EXPECT_EQ(calls, 1);
    Frames(2);  // 0.2 s into the second round: back on the first leg, from the first point
    EXPECT_NEAR(obj.LocalPosition().x, 0.4f, 1e-3f);
    EXPECT_NEAR(obj.LocalPosition().y, 0.0f, 1e-3f);
    Frames(7);  // 0.4 s into the second round's last leg
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(obj.LocalPosition().y, 1.6f, 1e-3f);
}

TEST_F(TweenTest, DiesWithItsTargetAndCanBeAwaited) {
    auto& obj = world.CreateObject("O");
    auto& host = world.CreateObject("H").AddComponent<eng::Component>();
    bool resumed = false;
    auto h = eng::Tweens::LocalMove(obj, {5, 0, 0}, 10.0f);
    auto waiter = [&]() -> eng::Sequence {
        co_await h;
        resumed = true;
    };
    host.StartSequence(waiter());
    Frames(2);
    obj.Destroy();
    Frames(2);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(resumed);
}

// A tween placed in a sequence is driven by the sequence, yet still belongs to its target: once
// the target is gone the sequence plays on without it, even when completed at once.
TEST_F(TweenTest, ASequencedTweenDoesNothingOnceItsTargetDied) {
    auto& target = world.CreateObject("Target");
    int writes = 0;
    eng::TweenHandle seqHandle;
    auto seq = eng::Tweens::NewSequence(&seqHandle);
    auto move = eng::Tweens::LocalMove(target, {1, 0, 0}, 1.0f).OnUpdate([&] { ++writes; });
    seq->Append(move).AppendInterval(1.0f);
    Frames(3);
    ASSERT_GT(writes, 0);
    const int before = writes;
    world.DestroyImmediate(target);
    Frames(3);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(seqHandle.IsActive());
    seqHandle.Kill(true);
    EXPECT_EQ(writes, before);
    EXPECT_TRUE(seqHandle.IsComplete());
}

}  // namespace
