#include "engine/platform/main_thread_queue.h"

#include "engine/core/log.h"

#include <exception>
#include <string>
#include <utility>

namespace eng {
MainThreadQueue::MainThreadQueue() : ScopedCurrent("main-thread queue") {}

MainThreadQueue::~MainThreadQueue() = default;

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    if (draining) return 0;
    draining = true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running.swap(pending);
    }
    // A task that fails is the failure of what posted it (a picture that would not read, say): it
    // is logged, and the frame loop and the tasks behind it carry on.
    for (auto& task : running) {
        if (!task) continue;
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread task failed with an unknown exception");
        }
    }
    const size_t ran = running.size();
    running.clear();
    draining = false;
    return ran;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.size();
}

}  // namespace eng
