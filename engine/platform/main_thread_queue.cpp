#include "engine/platform/main_thread_queue.h"

#include <iterator>
#include <utility>

namespace eng {
namespace {

MainThreadQueue* current = nullptr;

}  // namespace

MainThreadQueue::MainThreadQueue() {
    current = this;
}

MainThreadQueue::~MainThreadQueue() {
    if (current == this) current = nullptr;
}

MainThreadQueue* MainThreadQueue::Current() {
    return current;
}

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
    // A task that throws leaves through here: the queue is ready again and the tasks behind it
    // go back in front of those posted since, so the next drain runs them in order.
    size_t next = 0;
    struct Restore {
        MainThreadQueue& queue;
        size_t& next;
        ~Restore() {
            if (next < queue.running.size()) {
                std::lock_guard<std::mutex> lock(queue.mutex);
                queue.pending.insert(queue.pending.begin(),
                                     std::make_move_iterator(queue.running.begin() + next),
                                     std::make_move_iterator(queue.running.end()));
            }
            queue.running.clear();
            queue.draining = false;
        }
    } restore{*this, next};
    while (next < running.size()) {
        auto& task = running[next++];
        if (task) task();
    }
    return next;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.size();
}

}  // namespace eng
