#pragma once
// The "current instance" of a single-instance service that something owns (the app, or a test):
// constructing one makes it current, destroying it puts the previous one back.
//
//   class Input : public ScopedCurrent<Input> { ... };   Input::Current()

namespace eng {

template <class T>
class ScopedCurrent {
public:
    static T* Current() { return Slot(); }

protected:
    ScopedCurrent() : previous(Slot()) { Slot() = static_cast<T*>(this); }
    ~ScopedCurrent() {
        if (Slot() == static_cast<T*>(this)) Slot() = previous;
    }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    // For a service that makes itself current for a while (the world during its frame).
    static T*& Slot() {
        static T* current = nullptr;
        return current;
    }

private:
    T* previous;
};

}  // namespace eng
