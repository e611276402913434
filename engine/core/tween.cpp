/*
 * Moves values over time along easing curves. The factories build a tween, tie it to its target's
 * life token and hand it to the current world's manager, whose Tick advances it by the scaled or
 * unscaled delta. Goto does the real work: it turns a position in seconds into a cycle and a
 * fraction, eases the fraction and calls Apply. A TweenSequence is itself a tween whose Apply
 * calls Goto on its pieces, so those are marked as driven and leave the manager. Handles share the
 * tween and change it in place.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace eng {

// Maps progress from 0 to 1 onto the curve. The result can leave that range: InBack at 0.5 gives
// about -0.088 and OutBack about 1.088, so an Apply has to cope with values below 0 and above 1.
float Evaluate(Ease ease, float t) {
    constexpr float pi = 3.14159265358979f;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutElastic:
            // The formula misses the end slightly, giving about 1.0005 at t = 1, so both ends are
            // returned exactly.
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2 * pi / 3)) + 1.0f;
        // Four parabolas, each shifted to the middle of its arc and raised to its lowest point.
        // With t = 0.5 the second applies: t becomes about -0.045, and 0.015625 + 0.75 gives
        // 0.765625.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. Zero loops
// count as one, and -1 stands for endless.
float TweenCore::TotalDuration() const {
    if (loops < 0) return -1.0f;
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

// Jumps to position `e`, in seconds including the delay. Until the delay is over only `elapsed`
// changes; Begin then runs once, so what a tween sets up there reflects that moment and not its
// creation.
void TweenCore::Goto(float e) {
    // A sequence drives its tweens through here rather than Advance, so the target is asked here.
    if (target && !target->alive) killed = true;
    if (killed) return;
    elapsed = e;
    float local = e - delay;
    if (local < 0.0f) return;
    if (!begun) {
        begun = true;
        Begin();
    }
    bool finite = loops >= 0;
    float total = duration * static_cast<float>(std::max(loops, 1));
    if ((finite && local >= total) || duration <= 0.0f) {
        // A sequence keeps calling Goto on pieces that are past their end, and this lets
        // onComplete fire once. A position back before the end is still applied, which a yoyo
        // sequence needs on its way back.
        if (completed) return;
        // Two yoyo loops finish back at the start, three at the far end.
        bool endsAtStart = loopType == LoopType::Yoyo && finite && loops % 2 == 0;
        // The last cycle's index, 2 for 3 loops; the plain count would make a sequence begin a
        // round too many.
        cycle = std::max(loops, 1) - 1;
        Apply(Evaluate(ease, endsAtStart ? 0.0f : 1.0f));
        if (onUpdate) onUpdate();
        if (!finite) return;  // a zero-length endless loop just holds its end
        completed = true;
        if (onComplete) onComplete();
        return;
    }
    // With duration 2 and local 2.5, cycles is 1.25: loop 1, fraction 0.25. Yoyo turns that into
    // 0.75 before easing, so the way back retraces the same curve.
    float cycles = local / duration;
    int loop = static_cast<int>(cycles);
    float frac = cycles - static_cast<float>(loop);
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) frac = 1.0f - frac;
    // Has to be set before Apply, where a sequence compares it with its round.
    cycle = loop;
    Apply(Evaluate(ease, frac));
    if (onUpdate) onUpdate();
}

bool TweenCore::Advance(float dt) {
    if (target && !target->alive) killed = true;
    if (killed || completed) return true;
    Goto(elapsed + dt);
    return IsDone();
}

// ---- handle ----

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (tween) tween->ease = e;
    return *this;
}
// Place reads the delay and the loops once, so for a tween in a sequence set both before placing
// it; later changes don't move the sequence's end.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tween) tween->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (tween) {
        tween->loops = count;
        tween->loopType = type;
    }
    return *this;
}
// Counts only while the manager advances the tween. One placed in a sequence follows the
// sequence's clock.
TweenHandle& TweenHandle::SetUnscaled(bool value) {
    if (tween) tween->unscaled = value;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (tween) tween->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (tween) tween->onUpdate = std::move(fn);
    return *this;
}

// Without `complete` the value stays where it is and onComplete doesn't fire. With it, the tween
// jumps to its end and fires.
void TweenHandle::Kill(bool complete) const {
    if (!tween || tween->IsDone()) return;
    if (complete) {
        if (tween->loops >= 0) {
            // The extra second keeps rounding, when Goto takes the delay off again, from landing
            // just short of the end.
            tween->Goto(tween->TotalDuration() + 1.0f);
        } else {
            // An endless tween has no end to go to. Going to the end of the delay makes sure Begin
            // has run before the final value is applied.
            tween->Goto(tween->delay);
            tween->Apply(Evaluate(tween->ease, 1.0f));
            tween->completed = true;
            if (tween->onComplete) tween->onComplete();
        }
    }
    tween->killed = !tween->completed;
}

// ---- manager ----

TweenManager* TweenManager::Current() {
    World* world = World::Current();
    return world ? &world->Tweens() : nullptr;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tweens.push_back(tween);
    return TweenHandle(std::move(tween));
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    // Callbacks may add tweens or call KillAll, so the loop runs over a copy. Tweens added now get
    // their first advance in the next Tick.
    ticking.assign(tweens.begin(), tweens.end());
    for (auto& t : ticking) {
        // The sequence sets this tween's position; advancing it here too would move it twice. The
        // erase below then drops it from the list.
        if (t->driven) continue;
        t->Advance(t->unscaled ? unscaledDelta : scaledDelta);
    }
    ticking.clear();
    tweens.erase(
        std::remove_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->IsDone() || t->driven; }),
        tweens.end());
}

// Returns how many were killed. Tweens placed in a sequence leave the list at the next Tick and
// are no longer found here after that; a target given to the sequence itself covers them all.
int TweenManager::KillTarget(const Object& target, bool complete) {
    int n = 0;
    auto snapshot = tweens;
    for (auto& t : snapshot) {
        if (t->target == target.Life() && !t->IsDone()) {
            TweenHandle(t).Kill(complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll() {
    // Handles and a running Tick may still hold these tweens, so clearing the list alone wouldn't
    // end them. No onComplete fires.
    for (auto& t : tweens) t->killed = true;
    tweens.clear();
}

// ---- sequence ----

namespace {
// A tween placed in a sequence is driven by it, not by the manager.
void TakeFromManager(const std::shared_ptr<TweenCore>& tween) {
    tween->driven = true;
}
}  // namespace

// Puts a tween at `at` seconds into a round; an empty handle is ignored. A tween of total 2 placed
// at 1 moves an end of 1 to 3, while an endless one counts as zero length.
void TweenSequence::Place(float at, const TweenHandle& tween) {
    if (!tween.Core()) return;
    TakeFromManager(tween.Core());
    items.push_back({at, tween.Core(), nullptr, false});
    float total = tween.Core()->TotalDuration();
    end = std::max(end, at + std::max(total, 0.0f));
    // Has to equal `end`: Goto divides by the duration and Apply multiplies by the end to get the
    // seconds back.
    duration = end;
}

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    // Taken before Place moves the end. After tweens of 1 and 0.5 seconds are appended, the second
    // starts at 1, and so does a tween joined next.
    lastStart = end;
    Place(end, tween);
    return *this;
}
TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    Place(lastStart, tween);
    return *this;
}
TweenSequence& TweenSequence::Insert(float at, const TweenHandle& tween) {
    Place(at, tween);
    return *this;
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    end += seconds;
    duration = end;
    return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    items.push_back({end, nullptr, std::move(fn), false});
    return *this;
}

// Nothing to prepare: each piece runs its own Begin when its first Goto is past its delay.
void TweenSequence::Begin() {}

// A looping sequence plays its pieces again each round: their ends are reached again and their
// callbacks fire again (a yoyo's once per there-and-back).
void TweenSequence::StartRound() {
    for (auto& item : items) {
        // `begun` stays set, so a piece doesn't run its Begin again in later rounds.
        if (item.tween) item.tween->completed = false;
        if (loopType == LoopType::Restart || round % 2 == 0) item.fired = false;
    }
}

void TweenSequence::Apply(float t) {
    if (cycle != round) {
        round = cycle;
        StartRound();
    }
    // Goto has eased `t` already; under the linear ease that NewSequence sets, this is plain
    // seconds into the round.
    float local = t * end;
    for (auto& item : items) {
        if (item.tween) {
            // Pieces run in the order they were added, not by start time, so where two set the
            // same value the later added one wins.
            if (local >= item.start) item.tween->Goto(local - item.start);
        } else if (!item.fired && local >= item.start) {
            item.fired = true;
            if (item.callback) item.callback();
        }
    }
}

// ---- factories ----

namespace Tweens {

namespace {
// Without a current world the tween is returned unmanaged: no Tick advances it, but it can still
// be placed in a sequence.
TweenHandle Register(std::shared_ptr<TweenCore> tween, const Object* target) {
    if (target) tween->target = target->Life();
    TweenManager* manager = TweenManager::Current();
    if (!manager) return TweenHandle(std::move(tween));
    return manager->Add(std::move(tween));
}

template <class V>
TweenHandle Make(std::function<V()> getter, std::function<void(const V&)> setter, V to, float duration,
                 const Object* target) {
    auto t = std::make_shared<ValueTween<V>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = to;
    t->duration = duration;
    return Register(t, target);
}
}  // namespace

template <class V>
TweenHandle To(std::function<V()> getter, std::function<void(const V&)> setter, V to, float duration,
               const Object* target) {
    return Make<V>(std::move(getter), std::move(setter), to, duration, target);
}
// The template's body is in this .cpp, so each value type that callers elsewhere use needs an
// instantiation here, or it fails to link.
template TweenHandle To<float>(std::function<float()>, std::function<void(const float&)>, float, float,
                               const Object*);
template TweenHandle To<glm::vec2>(std::function<glm::vec2()>, std::function<void(const glm::vec2&)>,
                                   glm::vec2, float, const Object*);
template TweenHandle To<glm::vec3>(std::function<glm::vec3()>, std::function<void(const glm::vec3&)>,
                                   glm::vec3, float, const Object*);
template TweenHandle To<glm::vec4>(std::function<glm::vec4()>, std::function<void(const glm::vec4&)>,
                                   glm::vec4, float, const Object*);

TweenHandle Float(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                  float duration, const Object* target) {
    return Make<float>(std::move(getter), std::move(setter), to, duration, target);
}
TweenHandle FloatFromTo(float from, float to, float duration, std::function<void(const float&)> setter,
                        const Object* target) {
    auto t = std::make_shared<ValueTween<float>>();
    t->setter = std::move(setter);
    t->from = from;
    t->fromSet = true;
    t->to = to;
    t->duration = duration;
    return Register(t, target);
}
TweenHandle Vector(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                   glm::vec3 to, float duration, const Object* target) {
    return Make<glm::vec3>(std::move(getter), std::move(setter), to, duration, target);
}
TweenHandle Color(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                  glm::vec4 to, float duration, const Object* target) {
    return Make<glm::vec4>(std::move(getter), std::move(setter), to, duration, target);
}
TweenHandle Rotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                     glm::quat to, float duration, const Object* target) {
    return Make<glm::quat>(std::move(getter), std::move(setter), to, duration, target);
}
TweenHandle Fill(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                 float duration, const Object* target) {
    return Make<float>(std::move(getter), std::move(setter), std::clamp(to, 0.0f, 1.0f), duration, target);
}

// The lambdas hold a raw pointer. Passing the object as the target as well is what makes Goto stop
// before calling them once it has died; the object factories below rely on the same.
TweenHandle Move(SceneObject& o, glm::vec3 to, float duration) {
    SceneObject* p = &o;
    return Vector([p] { return p->Position(); }, [p](const glm::vec3& v) { p->SetPosition(v); }, to, duration,
                  &o);
}
TweenHandle LocalMove(SceneObject& o, glm::vec3 to, float duration) {
    SceneObject* p = &o;
    return Vector([p] { return p->LocalPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); }, to,
                  duration, &o);
}
TweenHandle LocalRotate(SceneObject& o, glm::quat to, float duration) {
    SceneObject* p = &o;
    return Rotation([p] { return p->LocalRotation(); }, [p](const glm::quat& q) { p->SetLocalRotation(q); },
                    to, duration, &o);
}
TweenHandle Rotate(SceneObject& o, glm::quat to, float duration) {
    SceneObject* p = &o;
    return Rotation([p] { return p->Rotation(); }, [p](const glm::quat& q) { p->SetRotation(q); }, to,
                    duration, &o);
}
TweenHandle Scale(SceneObject& o, glm::vec3 to, float duration) {
    SceneObject* p = &o;
    return Vector([p] { return p->LocalScale(); }, [p](const glm::vec3& v) { p->SetLocalScale(v); }, to,
                  duration, &o);
}
// A tween without a setter, used for its onComplete; calling OnComplete on the handle replaces
// `then`. It has no target, so it doesn't end with an object that `then` uses. Zero seconds still
// waits for the next Tick.
TweenHandle Delay(float seconds, std::function<void()> then) {
    auto t = std::make_shared<ValueTween<float>>();
    t->fromSet = true;
    t->duration = seconds;
    t->ease = Ease::Linear;
    t->onComplete = std::move(then);
    return Register(t, nullptr);
}

// The sequence is registered while still empty, and the next Tick starts its clock, so place the
// pieces before that. `handle` may be null.
std::shared_ptr<TweenSequence> NewSequence(TweenHandle* handle, const Object* target) {
    auto seq = std::make_shared<TweenSequence>();
    seq->ease = Ease::Linear;
    TweenHandle h = Register(seq, target);
    if (handle) *handle = h;
    return seq;
}

}  // namespace Tweens
}  // namespace eng
