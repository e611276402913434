#pragma once
// Step sequences: C++20 coroutines that span frames.
//
//   Sequence Blink() {
//       co_await Wait::Seconds(0.2f);
//       co_await other->Walk();          // runs another sequence inside this one
//   }
//   handle = component.StartSequence(Blink());
//
// A sequence runs synchronously up to its first wait. Waits: the next frame, scaled or unscaled
// seconds, until/while a condition, a tween, another started sequence (a handle), all of several
// handles. A started sequence belongs to a component and ends when that component's scene
// object is deactivated or the component destroyed; the handle can stop it or be waited for.
//
// Each step also belongs to the engine object it is a member of (a member coroutine's `this`,
// or a free coroutine's first parameter when that is an engine object by reference): once that
// object is destroyed the step ends at its wait. A step that was awaited then returns to its
// caller, which goes on after its co_await as if the step had finished (its Ref to that object
// now reads null); a step of a dead object that has not begun is skipped. A started sequence
// whose first step's object dies ends.
//
// An exception escaping a step is a content fault, not a crash: it is logged as an error naming
// the owner, and the whole sequence ends (its callers do not resume).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/coro.h"
#include "engine/core/object.h"

namespace eng {

class Sequence;
class SequenceHandle;
class Scheduler;

namespace detail {

enum class WaitKind { None, Frame, ScaledTime, UnscaledTime, Condition };

struct PromiseBase;

struct SequenceTask {
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> leaf;     // the innermost running frame, resumed by the scheduler
    PromiseBase* innermost = nullptr;  // leaf's promise: the end of the chain of awaiting steps
    WaitKind wait = WaitKind::None;
    uint64_t frame = 0;
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<LifeToken> owner;     // null for sequences without an owner
    const Object* ownerObject = nullptr;  // for the log; read only while `owner` is alive
    Scheduler* scheduler = nullptr;
    std::exception_ptr error;  // what a step threw; the sequence ends with it
    bool running = false;      // inside resume(); destruction waits until it returns
    bool done = false;
    bool stopped = false;

    ~SequenceTask();
    void DestroyFrames();
};

struct PromiseBase {
    SequenceTask* task = nullptr;
    coro::coroutine_handle<> continuation;  // the step that awaits this one, if nested
    PromiseBase* caller = nullptr;          // continuation's promise
    std::shared_ptr<LifeToken> object;      // the engine object this step is a member of, if any

    bool ObjectDied() const { return object && !object->alive; }
};

// Whether a coroutine's first argument is an engine object. Asked through a pointer conversion
// since a lambda's closure type is still incomplete inside its own body; the reference is
// stripped twice since g++ 12 hands a member coroutine's `*this` over as a reference to a
// reference.
template <class T>
using BareArgument = std::remove_cvref_t<std::remove_cvref_t<T>>;
template <class T>
inline constexpr bool kIsEngineObject = std::is_convertible_v<BareArgument<T>*, const Object*>;

}  // namespace detail

class Sequence {
public:
    struct promise_type : detail::PromiseBase {
        promise_type() = default;
        // The compiler offers a coroutine's arguments here first (`*this` first for a member):
        // that is how a step learns the object it belongs to without its callers saying so.
        template <class Self, class... Args, std::enable_if_t<detail::kIsEngineObject<Self>, int> = 0>
        explicit promise_type(Self&& self, Args&...) {
            object = static_cast<const Object&>(self).Life();
        }

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A failed step takes its callers down with it: nothing after their co_await
                // may run on what the failure left behind.
                if (p.continuation && !p.task->error) {
                    p.task->leaf = p.continuation;
                    p.task->innermost = p.caller;
                    return p.continuation;
                }
                p.task->done = true;
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { task->error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
        return *this;
    }
    ~Sequence() {
        if (handle) handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(handle); }

    // co_await a Sequence: it runs inside the awaiting one, as part of it.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done() || child.promise().ObjectDied(); }
        template <class P>
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept {
            auto& pp = parent.promise();
            auto& cp = child.promise();
            cp.task = pp.task;
            cp.continuation = parent;
            cp.caller = &pp;
            pp.task->leaf = child;
            pp.task->innermost = &cp;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{handle}; }

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// A started sequence. Copyable; the sequence itself belongs to the scheduler.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<detail::SequenceTask> t) : task(std::move(t)) {}

    bool IsRunning() const { return task && !task->done && !task->stopped; }
    bool IsDone() const { return !IsRunning(); }
    void Stop() const;
    const std::shared_ptr<detail::SequenceTask>& Task() const { return task; }

    struct Awaiter {
        std::shared_ptr<detail::SequenceTask> target;
        bool await_ready() const noexcept { return !target || target->done || target->stopped; }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> h) noexcept {
            auto* self = h.promise().task;
            self->leaf = h;
            self->wait = detail::WaitKind::Condition;
            auto t = target;
            self->condition = [t] { return t->done || t->stopped; };
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{task}; }

private:
    std::shared_ptr<detail::SequenceTask> task;
};

namespace Wait {

struct WaitAwaiter {
    detail::WaitKind kind;
    double amount = 0.0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == detail::WaitKind::Condition && condition(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
        Suspend(*h.promise().task, h);
    }
    void await_resume() const noexcept {}
    void Suspend(detail::SequenceTask& task, coro::coroutine_handle<> h);
};

// Resumes on the next frame.
inline WaitAwaiter NextFrame() {
    return {detail::WaitKind::Frame, 1.0, {}};
}
// Resumes after `frames` frames.
inline WaitAwaiter Frames(int frames) {
    return {detail::WaitKind::Frame, double(frames < 1 ? 1 : frames), {}};
}
// Scaled game time; resumes on a later frame even for zero seconds.
inline WaitAwaiter Seconds(float seconds) {
    return {detail::WaitKind::ScaledTime, seconds, {}};
}
inline WaitAwaiter UnscaledSeconds(float seconds) {
    return {detail::WaitKind::UnscaledTime, seconds, {}};
}
// Checked at once and then once a frame.
inline WaitAwaiter Until(std::function<bool()> condition) {
    return {detail::WaitKind::Condition, 0.0, std::move(condition)};
}
inline WaitAwaiter While(std::function<bool()> condition) {
    return {detail::WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); }};
}
WaitAwaiter All(std::vector<SequenceHandle> handles);

}  // namespace Wait

// Runs all started sequences; one per world.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Starts `sequence` owned by `owner` (null: no owner): it ends when the owner dies.
    SequenceHandle Start(Sequence sequence, const Object* owner = nullptr);
    // The world sets the clock at the start of every frame, before any component runs.
    void SetClock(uint64_t frameCount, double scaled, double unscaled);
    // Resumes every sequence whose wait is over; called once per frame by the world.
    void Tick();
    void StopAll();
    size_t RunningCount() const;

    uint64_t Frame() const { return frame; }
    double ScaledTime() const { return scaledTime; }
    double UnscaledTime() const { return unscaledTime; }

private:
    void Resume(const std::shared_ptr<detail::SequenceTask>& task);
    bool IsReady(const detail::SequenceTask& task) const;
    enum class Lives { Untouched, Resumed, Ended };
    // Ends the steps whose object has died: the sequence ends, or the dead step's caller resumes.
    Lives EndDeadSteps(const std::shared_ptr<detail::SequenceTask>& task);
    static void Fail(detail::SequenceTask& task);

    std::vector<std::shared_ptr<detail::SequenceTask>> tasks;
    std::vector<std::shared_ptr<detail::SequenceTask>> ticking;  // reused each frame
    uint64_t frame = 0;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
};

}  // namespace eng
