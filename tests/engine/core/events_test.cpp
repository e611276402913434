#include "engine/core/events.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A subscription that outlives its event (a listener on a component destroyed first) must not
// reach into whatever now sits where the event was. The replacement event below is built in
// the same storage (a cleared vector keeps its buffer), so a subscription still holding the old
// address would unsubscribe from it.
TEST(Subscription, OutlivingItsEventLeavesTheNextOneAlone) {
    std::vector<eng::IntEvent> events(1);
    eng::Subscription old(events[0], [](int) {});
    events.clear();
    events.emplace_back();
    int heard = 0;
    events[0].Subscribe([&](int) { ++heard; });
    old.Reset();
    events[0].Invoke(1);
    EXPECT_EQ(heard, 1);
}

TEST(Subscription, FollowsItsEventWhenTheEventMoves) {
    eng::IntEvent first;
    int heard = 0;
    eng::Subscription subscription(first, [&](int) { ++heard; });
    eng::IntEvent moved = std::move(first);
    moved.Invoke(1);
    EXPECT_EQ(heard, 1);
    subscription.Reset();
    moved.Invoke(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(moved.ListenerCount(), 0u);
}

}  // namespace
