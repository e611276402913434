#pragma once
// Work handed to the main thread from any other (a picture read in the background hands its bytes
// back this way). Post from anywhere; the frame loop calls Drain() once per frame. Its lock is one
// of the game's two (the other is the audio mixer's): everything else runs on the main thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/scoped_current.h"

namespace eng {

class MainThreadQueue : public ScopedCurrent<MainThreadQueue> {
public:
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Current(): the queue the frame loop drains (the one made last), or null. Read it on the main
    // thread and hand the queue to the worker, rather than reading it from the worker.

    // Thread-safe.
    void Post(std::function<void()> task);

    // Main thread: runs what was posted before the call, in posting order, outside the lock.
    // Tasks posted while draining (a task may post a follow-up) wait for the next frame, so a task
    // that reposts itself cannot stall a frame. A Drain from inside a task does nothing. Returns how
    // many ran. A task that throws is logged as an error and the drain goes on with the rest, so
    // no failure leaves the queue stuck or reaches the frame loop.
    size_t Drain();

    size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // kept between frames to reuse its storage
    bool draining = false;                       // main thread only
};

}  // namespace eng
