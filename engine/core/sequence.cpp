#include "engine/core/sequence.h"

#include <algorithm>

#include "engine/core/object.h"

namespace eng {
namespace detail {

SequenceTask::~SequenceTask() { DestroyFrames(); }

void SequenceTask::DestroyFrames() {
    if (root) {
        auto h = std::exchange(root, {});
        leaf = {};
        h.destroy();
    }
    condition = nullptr;
}

}  // namespace detail

void SequenceHandle::Stop() const {
    if (!task || task->done || task->stopped) return;
    task->stopped = true;
    // A sequence stopped from inside itself goes on to its next wait, then ends.
    if (!task->running) task->DestroyFrames();
}

namespace Wait {

void WaitAwaiter::Suspend(detail::SequenceTask& task, coro::coroutine_handle<> h) {
    Scheduler& s = *task.scheduler;
    task.leaf = h;
    task.wait = kind;
    switch (kind) {
        case detail::WaitKind::Frame: task.frame = s.Frame() + static_cast<uint64_t>(amount); break;
        case detail::WaitKind::ScaledTime:
            task.frame = s.Frame() + 1;
            task.until = s.ScaledTime() + amount;
            break;
        case detail::WaitKind::UnscaledTime:
            task.frame = s.Frame() + 1;
            task.until = s.UnscaledTime() + amount;
            break;
        case detail::WaitKind::Condition: task.condition = std::move(condition); break;
        case detail::WaitKind::None: break;
    }
}

WaitAwaiter All(std::vector<SequenceHandle> handles) {
    return Until([hs = std::move(handles)] {
        for (auto& h : hs)
            if (h.IsRunning()) return false;
        return true;
    });
}

}  // namespace Wait

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { StopAll(); }

SequenceHandle Scheduler::Start(Sequence sequence, std::shared_ptr<LifeToken> owner) {
    auto task = std::make_shared<detail::SequenceTask>();
    if (!sequence.Valid()) {
        task->done = true;
        return SequenceHandle(task);
    }
    auto h = sequence.Release();
    h.promise().task = task.get();
    task->root = h;
    task->leaf = h;
    task->owner = std::move(owner);
    task->scheduler = this;
    tasks.push_back(task);
    Resume(task);
    return SequenceHandle(task);
}

void Scheduler::Resume(const std::shared_ptr<detail::SequenceTask>& task) {
    task->running = true;
    task->wait = detail::WaitKind::None;
    task->condition = nullptr;
    task->leaf.resume();
    task->running = false;
    if (task->done || task->stopped) task->DestroyFrames();
}

void Scheduler::SetClock(uint64_t frameCount, double scaled, double unscaled) {
    frame = frameCount;
    scaledTime = scaled;
    unscaledTime = unscaled;
}

void Scheduler::Tick() {
    ticking.assign(tasks.begin(), tasks.end());
    for (auto& task : ticking) {
        if (task->done || task->stopped || !task->root) continue;
        if (task->owner && !task->owner->alive) {
            task->stopped = true;
            task->DestroyFrames();
            continue;
        }
        bool ready = false;
        switch (task->wait) {
            case detail::WaitKind::None: ready = false; break;
            case detail::WaitKind::Frame: ready = frame >= task->frame; break;
            case detail::WaitKind::ScaledTime: ready = frame >= task->frame && scaledTime >= task->until; break;
            case detail::WaitKind::UnscaledTime:
                ready = frame >= task->frame && unscaledTime >= task->until;
                break;
            case detail::WaitKind::Condition: ready = task->condition && task->condition(); break;
        }
        if (ready) Resume(task);
    }
    ticking.clear();
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](const auto& t) { return t->done || t->stopped; }),
                tasks.end());
}

void Scheduler::StopAll() {
    auto all = std::move(tasks);
    tasks.clear();
    for (auto& task : all) SequenceHandle(task).Stop();
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace eng
