#include "engine/platform/main_thread_queue.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using eng::MainThreadQueue;

TEST(MainThreadQueue, RunsNothingUntilDrained) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueue, DrainsWhatAnotherThreadPostedInOrderOnTheMainThread) {
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> seen;  // touched by the tasks only, so on the main thread only
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            queue.Post([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                seen.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_EQ(queue.Drain(), 1000u);
    ASSERT_EQ(seen.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i);
    EXPECT_TRUE(allOnMain);
}

// Frames drained while several threads are still posting: nothing lost, none twice, and each
// thread's tasks in the order it posted them.
TEST(MainThreadQueue, KeepsEachThreadsOrderWhileFramesDrainConcurrently) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) queue.Post([&, t, i] { seen[t].push_back(i); });
            ++finished;
        });
    }
    size_t drained = 0;
    while (finished.load() < kThreads) drained += queue.Drain();
    for (auto& w : workers) w.join();
    drained += queue.Drain();

    EXPECT_EQ(drained, size_t{kThreads} * kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t{kPerThread}) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextFrame) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
        EXPECT_EQ(queue.Drain(), 0u);  // a nested drain does nothing
    });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, CurrentIsTheLivingQueue) {
    EXPECT_EQ(MainThreadQueue::Current(), nullptr);
    {
        MainThreadQueue queue;
        EXPECT_EQ(MainThreadQueue::Current(), &queue);
    }
    EXPECT_EQ(MainThreadQueue::Current(), nullptr);
}

// The exception reaches the frame loop, but the queue is left ready and the tasks behind the
// throwing one run on the next drain, ahead of newer ones.
TEST(MainThreadQueue, AThrowingTaskLosesNoOtherTask) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(1); });
    queue.Post([] { throw std::runtime_error("unreadable picture"); });
    queue.Post([&] { order.push_back(3); });
    eng::LogCapture log;
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "A main-thread task failed: unreadable picture"));
    // The queue is ready again.
    queue.Post([&] { order.push_back(4); });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
