/*
 * Runs step coroutines across frames. Start takes the coroutine frame out of a Sequence and runs
 * it to its first wait, where the awaiter records in the shared SequenceTask what the step waits
 * for and which frame to resume. Tick compares those records with the clock, so SetClock has to
 * come before it in a frame. The done, stopped and running flags decide when the coroutine frames
 * are destroyed: at once while suspended, otherwise after resume() has returned.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace detail {

SequenceTask::~SequenceTask() {
    DestroyFrames();
}

// Destroying the root is enough: an awaited Sequence held in the awaiting frame destroys its own
// frame along with it. The root is cleared first, so a destructor that leads back here finds
// nothing left to destroy.
void SequenceTask::DestroyFrames() {
    if (root) {
        auto h = std::exchange(root, {});
        leaf = {};
        innermost = nullptr;
        h.destroy();
    }
    condition = nullptr;
}

}  // namespace detail

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

// Whatever way resume() is left, the sequence is no longer inside it.
struct RunningScope {
    detail::SequenceTask& task;
    explicit RunningScope(detail::SequenceTask& t) : task(t) { task.running = true; }
    ~RunningScope() { task.running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

}  // namespace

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
        case detail::WaitKind::Frame:
            task.frame = s.Frame() + static_cast<uint64_t>(amount);
            break;
        case detail::WaitKind::ScaledTime:
            // At frame 10 and scaled time 5.0, Seconds(0.2f) needs both frame 11 and time 5.2. For
            // zero seconds the frame bound alone holds the step back.
            task.frame = s.Frame() + 1;
            task.until = s.ScaledTime() + amount;
            break;
        case detail::WaitKind::UnscaledTime:
            task.frame = s.Frame() + 1;
            task.until = s.UnscaledTime() + amount;
            break;
        case detail::WaitKind::Condition:
            task.condition = std::move(condition);
            break;
        case detail::WaitKind::None:
            break;
    }
}

// An empty list is over at once: await_ready already finds the condition true, so the step doesn't
// suspend.
WaitAwaiter All(std::vector<SequenceHandle> handles) {
    return Until([hs = std::move(handles)] {
        for (auto& h : hs)
            if (h.IsRunning()) return false;
        return true;
    });
}

}  // namespace Wait

Scheduler::Scheduler() = default;

// A handle can keep a task longer than the scheduler that its raw pointer names, so the coroutine
// frames have to go now.
Scheduler::~Scheduler() {
    StopAll();
}

SequenceHandle Scheduler::Start(Sequence sequence, const Object* owner) {
    auto task = std::make_shared<detail::SequenceTask>();
    if (!sequence.Valid()) {
        task->done = true;
        return SequenceHandle(task);
    }
    // The task owns the frame from here on; left in `sequence`, it would be destroyed when Start
    // returns.
    auto h = sequence.Release();
    h.promise().task = task.get();
    task->root = h;
    task->leaf = h;
    task->innermost = &h.promise();
    if (owner) task->owner = owner->Life();
    task->ownerObject = owner;
    task->scheduler = this;
    if (h.promise().ObjectDied()) {
        // A step of an object destroyed before it could begin.
        task->done = true;
        task->DestroyFrames();
        return SequenceHandle(task);
    }
    // Listed before it first runs, so a StopAll or RunningCount called from its first steps
    // includes it.
    tasks.push_back(task);
    Resume(task);
    return SequenceHandle(task);
}

void Scheduler::Resume(const std::shared_ptr<detail::SequenceTask>& task) {
    {
        RunningScope scope(*task);
        task->wait = detail::WaitKind::None;
        task->condition = nullptr;
        task->leaf.resume();
    }
    // A failed step sets `done` as well, so the error is looked at first, or it would go unlogged.
    if (task->error) Fail(*task);
    if (task->done || task->stopped) task->DestroyFrames();
}

void Scheduler::Fail(detail::SequenceTask& task) {
    const bool named = task.owner && task.owner->alive && task.ownerObject;
    const std::string what = Describe(std::exchange(task.error, nullptr));
    if (named) {
        Log::Error("Sequence on '" + task.ownerObject->Name() + "' failed: " + what, task.ownerObject);
    } else {
        Log::Error("Sequence failed: " + what);
    }
    task.done = true;
    task.DestroyFrames();
}

// Walks outward from the innermost step and keeps the last dead one found. If A awaits B, B awaits
// C, and B's object died, then B is dead, A becomes the leaf and is resumed, and C ends with B.
Scheduler::Lives Scheduler::EndDeadSteps(const std::shared_ptr<detail::SequenceTask>& task) {
    if (task->owner && !task->owner->alive) return Lives::Ended;
    // The outermost step whose object died: everything it awaits goes with it.
    detail::PromiseBase* dead = nullptr;
    for (auto* step = task->innermost; step; step = step->caller)
        if (step->ObjectDied()) dead = step;
    if (!dead) return Lives::Untouched;
    if (!dead->caller) return Lives::Ended;
    // Back to the step that awaited the dead one, which goes on as after a finished step; the
    // dead frame is destroyed with the awaited Sequence that owns it.
    task->leaf = dead->continuation;
    task->innermost = dead->caller;
    Resume(task);
    return Lives::Resumed;
}

bool Scheduler::IsReady(const detail::SequenceTask& task) const {
    switch (task.wait) {
        case detail::WaitKind::None:
            return false;
        case detail::WaitKind::Frame:
            return frame >= task.frame;
        case detail::WaitKind::ScaledTime:
            return frame >= task.frame && scaledTime >= task.until;
        case detail::WaitKind::UnscaledTime:
            return frame >= task.frame && unscaledTime >= task.until;
        case detail::WaitKind::Condition:
            return task.condition && task.condition();
    }
    return false;
}

void Scheduler::SetClock(uint64_t frameCount, double scaled, double unscaled) {
    frame = frameCount;
    scaledTime = scaled;
    unscaledTime = unscaled;
}

void Scheduler::Tick() {
    // Works on a copy, since a resumed step may start sequences and grow `tasks`. Those have
    // already run to their first wait and are first checked in the next Tick.
    ticking.assign(tasks.begin(), tasks.end());
    for (auto& task : ticking) {
        // A task earlier in this loop may have stopped this one.
        if (task->done || task->stopped || !task->root) continue;
        // Before any condition runs: a condition may read the object of the step it belongs to.
        const Lives lives = EndDeadSteps(task);
        if (lives == Lives::Ended) {
            task->stopped = true;
            task->DestroyFrames();
        }
        // A caller resumed by EndDeadSteps has had its turn; checking its new wait now could run
        // it twice in one Tick.
        if (lives != Lives::Untouched) continue;
        bool ready = false;
        try {
            ready = IsReady(*task);
        } catch (...) {
            task->error = std::current_exception();
            Fail(*task);
            continue;
        }
        if (ready) Resume(task);
    }
    ticking.clear();
    tasks.erase(
        std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->done || t->stopped; }),
        tasks.end());
}

void Scheduler::StopAll() {
    // The list is emptied before the frames are destroyed, because destructors in them may start
    // sequences and change `tasks`.
    auto all = std::move(tasks);
    tasks.clear();
    for (auto& task : all) SequenceHandle(task).Stop();
}

// Ended tasks stay listed until the next Tick removes them, so they are left out of the count.
size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace eng
