#pragma once
// The "current instance" of a single-instance service. Every live instance that has made itself
// current is on one stack per service type, the newest on top, and Current() is the top: it only
// ever names an instance that is still alive, whatever order the instances end in.
//
//   class Input : public ScopedCurrent<Input> { ... };   Input::Current()
//
// An owned service (the app's, or a test's) is current from its construction to its destruction,
// and services are meant to end in the reverse order of their making. One that ends while a newer
// one is still current is logged as an error and taken out of the stack, so the current stays the
// newer one and nothing is left pointing at the one that ended.
//
// A component that is current only while switched on (the UI's event system) holds a
// CurrentEntry instead and joins and leaves as it is enabled and disabled; switching an older one
// off is ordinary there, so it is not an error.

#include <string>

#include "engine/core/log.h"

namespace eng {

template <class T>
class CurrentEntry;

namespace detail {

// The stack of live current instances of T, as a list through their entries.
template <class T>
struct CurrentLease {
    CurrentEntry<T>* entry;  // null once that instance has ended
    CurrentLease* outer;
};

template <class T>
struct CurrentStack {
    CurrentEntry<T>* top = nullptr;
    // Instances lent the slot for a while (the world during its frame), innermost first; they
    // beat the top.
    CurrentLease<T>* leases = nullptr;

    static CurrentStack& Get() {
        static CurrentStack stack;
        return stack;
    }
};

}  // namespace detail

template <class T>
class CurrentEntry {
public:
    explicit CurrentEntry(T* owner) : owner(owner) {}
    ~CurrentEntry() { Leave(); }
    CurrentEntry(const CurrentEntry&) = delete;
    CurrentEntry& operator=(const CurrentEntry&) = delete;

    static T* Current() {
        auto& stack = detail::CurrentStack<T>::Get();
        for (auto* lease = stack.leases; lease; lease = lease->outer)
            if (lease->entry) return lease->entry->owner;
        return stack.top ? stack.top->owner : nullptr;
    }

    // Makes the owner the newest current instance (again, when it already was one).
    void Join() {
        Leave();
        auto& stack = detail::CurrentStack<T>::Get();
        below = stack.top;
        if (below) below->above = this;
        stack.top = this;
        joined = true;
    }

    // Takes the owner off the stack; false when a newer instance was still on it above this one.
    bool Leave() {
        if (!joined) return true;
        auto& stack = detail::CurrentStack<T>::Get();
        const bool inOrder = above == nullptr;
        if (above) above->below = below;
        if (below) below->above = above;
        if (stack.top == this) stack.top = below;
        for (auto* lease = stack.leases; lease; lease = lease->outer)
            if (lease->entry == this) lease->entry = nullptr;
        above = below = nullptr;
        joined = false;
        return inOrder;
    }

    bool Joined() const { return joined; }

    // The owner is current until the returned guard ends, whichever instance is the newest; then
    // the one lent before is current again, if it is still alive. Guards end in reverse order, as
    // scoped objects do.
    class Lease {
    public:
        explicit Lease(CurrentEntry& entry) : lease{&entry, detail::CurrentStack<T>::Get().leases} {
            detail::CurrentStack<T>::Get().leases = &lease;
        }
        ~Lease() { detail::CurrentStack<T>::Get().leases = lease.outer; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        detail::CurrentLease<T> lease;
    };

private:
    T* owner;
    CurrentEntry* below = nullptr;  // older
    CurrentEntry* above = nullptr;  // newer
    bool joined = false;
};

template <class T>
class ScopedCurrent {
public:
    static T* Current() { return CurrentEntry<T>::Current(); }

protected:
    // `serviceName` names the service in the out-of-order message.
    explicit ScopedCurrent(const char* serviceName) : name(serviceName), entry(static_cast<T*>(this)) {
        entry.Join();
    }
    ~ScopedCurrent() {
        if (!entry.Leave())
            Log::Error(std::string("The ") + name +
                       " ended while a newer one was still current; services end in the reverse order of "
                       "their making.");
    }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    // For a service that makes itself current for a while (the world during its frame).
    typename CurrentEntry<T>::Lease LendCurrent() { return typename CurrentEntry<T>::Lease(entry); }

private:
    const char* name;
    CurrentEntry<T> entry;
};

}  // namespace eng
