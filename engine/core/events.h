#pragma once
// Multicast events: listeners run synchronously, in subscription order, over a snapshot taken
// when the event is raised (so a listener may unsubscribe itself or others safely).

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class SceneObject;
using Color = glm::vec4;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy gets the listeners but not the subscriptions, which stay with the original.
    Event(const Event& other) : listeners(other.listeners), nextToken(other.nextToken) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            listeners = other.listeners;
            nextToken = other.nextToken;
        }
        return *this;
    }
    // A move takes its subscriptions along.
    Event(Event&& other) noexcept
        : listeners(std::move(other.listeners)), nextToken(other.nextToken), anchor(std::move(other.anchor)) {
        if (anchor) *anchor = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            listeners = std::move(other.listeners);
            nextToken = other.nextToken;
            anchor = std::move(other.anchor);
            if (anchor) *anchor = this;
        }
        return *this;
    }
    ~Event() = default;

    // Returns a token for Unsubscribe.
    int Subscribe(Listener listener) {
        int token = nextToken++;
        listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }
    void Unsubscribe(int token) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->token == token) {
                listeners.erase(it);
                return;
            }
        }
    }
    void Clear() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        if (listeners.empty()) return;
        auto snapshot = listeners;
        for (auto& entry : snapshot) (*entry.fn)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Where this event is for as long as it lives; expires with it. What a Subscription holds.
    std::weak_ptr<Event*> Anchor() {
        if (!anchor) anchor = std::make_shared<Event*>(this);
        return anchor;
    }

private:
    struct Entry {
        int token;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners;
    int nextToken = 1;
    std::shared_ptr<Event*> anchor;  // made by the first Subscription
};

using VoidEvent = Event<>;
using BoolEvent = Event<bool>;
using IntEvent = Event<int>;
using FloatEvent = Event<float>;
using StringEvent = Event<const std::string&>;
using ColorEvent = Event<Color>;
using TransformEvent = Event<SceneObject*>;
using SceneObjectEvent = Event<SceneObject*>;

// Unsubscribes when it goes out of scope; for listeners that live as long as an object. It may
// outlive the event (whose owner was destroyed first): then there is nothing left to undo.
class Subscription {
public:
    Subscription() = default;
    template <class E, class F>
    Subscription(E& event, F&& fn) {
        int token = event.Subscribe(std::forward<F>(fn));
        undo = [at = event.Anchor(), token] {
            if (auto place = at.lock()) (*place)->Unsubscribe(token);
        };
    }
    Subscription(Subscription&& other) noexcept : undo(std::move(other.undo)) { other.undo = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        undo = std::move(other.undo);
        other.undo = nullptr;
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (undo) undo();
        undo = nullptr;
    }
    // Forgets the listener without touching the event, which keeps it.
    void Release() { undo = nullptr; }

private:
    std::function<void()> undo;
};

}  // namespace eng
