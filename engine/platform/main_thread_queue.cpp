#include "engine/platform/main_thread_queue.h"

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
    size_t count = running.size();
    for (auto& task : running) {
        if (task) task();
    }
    running.clear();
    draining = false;
    return count;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.size();
}

}  // namespace eng
