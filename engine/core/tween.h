#pragma once
// Tweens: values animated over time by the frame loop. A tween belongs to its target (it dies
// with it), can be eased, delayed, looped (restart or yoyo), chained in a TweenSequence with
// joins and intervals, killed with or without completing, and awaited from a sequence.
//
//   co_await Tweens::LocalMove(obj, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack);

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/coro.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {

class Object;
class SceneObject;
struct LifeToken;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::shared_ptr<LifeToken> target;  // the tween dies with it
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    bool killed = false;
    bool completed = false;
    bool driven = false;  // placed in a sequence, which advances it instead of the manager
    bool IsDone() const { return killed || completed || (target && !target->alive); }

    // Moves the tween to `elapsed` seconds since its start (delay included).
    void Goto(float elapsed);
    // Advances by dt; returns true when it is finished.
    bool Advance(float dt);
    float TotalDuration() const;  // delay + all loops; infinite loops: -1

    virtual void Begin() {}           // captures start values, at the first step past the delay
    virtual void Apply(float t) = 0;  // eased progress, 0..1 (may overshoot for Back/Elastic)

protected:
    float elapsed = 0.0f;
    bool begun = false;
    int cycle = 0;  // which loop the last Goto landed in
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> t) : tween(std::move(t)) {}

    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetUnscaled(bool value = true);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);

    bool IsActive() const { return tween && !tween->IsDone(); }
    bool IsComplete() const { return tween && tween->completed; }
    // Completing jumps to the end values and runs OnComplete.
    void Kill(bool complete = false) const;
    float Duration() const { return tween ? tween->duration : 0.0f; }
    const std::shared_ptr<TweenCore>& Core() const { return tween; }

    struct Awaiter {
        std::shared_ptr<TweenCore> t;
        bool await_ready() const noexcept { return !t || t->IsDone(); }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> h) {
            Wait::Until([t = t] { return t->IsDone(); }).Suspend(*h.promise().task, h);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{tween}; }

private:
    std::shared_ptr<TweenCore> tween;
};

// Advances every running tween; one per world.
class TweenManager {
public:
    TweenHandle Add(std::shared_ptr<TweenCore> tween);
    void Tick(float scaledDelta, float unscaledDelta);
    // Kills every tween on this target.
    int KillTarget(const Object& target, bool complete = false);
    void KillAll();
    size_t ActiveCount() const { return tweens.size(); }

    static TweenManager* Current();

private:
    friend class World;
    std::vector<std::shared_ptr<TweenCore>> tweens;
    std::vector<std::shared_ptr<TweenCore>> ticking;
};

// A tween of any value type with a lerp.
template <class V>
class ValueTween : public TweenCore {
public:
    std::function<V()> getter;
    std::function<void(const V&)> setter;
    V from{};
    V to{};
    bool fromSet = false;

    void Begin() override {
        if (!fromSet && getter) from = getter();
    }
    void Apply(float t) override {
        if (setter) setter(Lerp(from, to, t));
    }
    static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
};

template <>
inline glm::quat ValueTween<glm::quat>::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

// A sequence of tweens laid out on one timeline. It drives the tweens placed in it, which still
// die with their own targets: the sequence then plays on without them.
class TweenSequence : public TweenCore {
public:
    TweenSequence& Append(const TweenHandle& tween);
    TweenSequence& Join(const TweenHandle& tween);  // starts with the last appended one
    TweenSequence& Insert(float at, const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);

    void Begin() override;
    void Apply(float t) override;

private:
    struct Item {
        float start;
        std::shared_ptr<TweenCore> tween;  // null for callbacks
        std::function<void()> callback;
        bool fired = false;
    };
    void Place(float at, const TweenHandle& tween);
    void StartRound();
    std::vector<Item> items;
    int round = 0;
    float end = 0.0f;
    float lastStart = 0.0f;
};

namespace Tweens {

template <class V>
TweenHandle To(std::function<V()> getter, std::function<void(const V&)> setter, V to, float duration,
               const Object* target = nullptr);
TweenHandle Float(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                  float duration, const Object* target = nullptr);
// From `from` to `to` regardless of the current value.
TweenHandle FloatFromTo(float from, float to, float duration, std::function<void(const float&)> setter,
                        const Object* target = nullptr);
TweenHandle Vector(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                   glm::vec3 to, float duration, const Object* target = nullptr);
TweenHandle Color(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                  glm::vec4 to, float duration, const Object* target = nullptr);
TweenHandle Rotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                     glm::quat to, float duration, const Object* target = nullptr);
// A fill amount (0..1), as for progress bars and radial images.
TweenHandle Fill(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                 float duration, const Object* target = nullptr);

TweenHandle Move(SceneObject& object, glm::vec3 worldTo, float duration);
TweenHandle LocalMove(SceneObject& object, glm::vec3 to, float duration);
TweenHandle LocalRotate(SceneObject& object, glm::quat to, float duration);
TweenHandle Rotate(SceneObject& object, glm::quat worldTo, float duration);
TweenHandle Scale(SceneObject& object, glm::vec3 to, float duration);
TweenHandle Delay(float seconds, std::function<void()> then = nullptr);
// An empty sequence to Append to; it starts playing on the next frame.
std::shared_ptr<TweenSequence> NewSequence(TweenHandle* handle = nullptr, const Object* target = nullptr);

}  // namespace Tweens

}  // namespace eng

// Eases are named in data files (authored animations, settings).
KURLOS_ENUM_NAMES(eng::Ease, {"Linear", eng::Ease::Linear}, {"InSine", eng::Ease::InSine},
                  {"OutSine", eng::Ease::OutSine}, {"InOutSine", eng::Ease::InOutSine},
                  {"InQuad", eng::Ease::InQuad}, {"OutQuad", eng::Ease::OutQuad},
                  {"InOutQuad", eng::Ease::InOutQuad}, {"InCubic", eng::Ease::InCubic},
                  {"OutCubic", eng::Ease::OutCubic}, {"InOutCubic", eng::Ease::InOutCubic},
                  {"InBack", eng::Ease::InBack}, {"OutBack", eng::Ease::OutBack},
                  {"InOutBack", eng::Ease::InOutBack}, {"OutElastic", eng::Ease::OutElastic},
                  {"OutBounce", eng::Ease::OutBounce})
