/*
 * Runs the animation parts as coroutines. Each targeted part fetches its object through
 * TargetOrWarn, records the starting pose where it needs one, starts a tween and suspends until
 * that tween ends. With PlayReverse set, a second tween of the same Duration follows, so the part
 * takes twice as long. The target reference is tested again between the two, because time has
 * passed since the first check.
 */
#include "toolkit/animations/animation_parts.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"

namespace kurlos {

KURLOS_REGISTER(AnimationMove)
KURLOS_REGISTER(AnimationRotate)
KURLOS_REGISTER(AnimationAddMovement)
KURLOS_REGISTER(AnimationAddRotation)
KURLOS_REGISTER(AnimationWait)

namespace {
// glm takes the angles in radians and applies them about X first, then Y, then Z.
glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Turns `object` from where it is by `degrees` about its own axes, as the tween's eased progress
// goes from 0 to 1; not clamped, so large angles turn it several times.
eng::TweenHandle TurnBy(eng::SceneObject& object, glm::vec3 degrees, float duration, eng::Ease ease) {
    eng::SceneObject* self = &object;
    // The starting rotation is captured once and every update is computed from it, so rounding
    // errors do not build up over the frames.
    const glm::quat start = object.LocalRotation();
    return eng::Tweens::FloatFromTo(
               0.0f, 1.0f, duration,
               [self, start, degrees](const float& t) {
                   // Multiplying on the right turns about the object's own axes. The angles are
                   // scaled before becoming a quaternion: 720 degrees at t = 0.25 is a half turn,
                   // whereas a quaternion made from the full 720 would equal no turn at all.
                   self->SetLocalRotation(start * FromEuler(degrees * t));
               },
               self)
        .SetEase(ease);
}
}  // namespace

// The warned flag belongs to the part and is never reset here, so a looping part without a target
// logs once and not on every pass.
eng::SceneObject* IAnimationPart::TargetOrWarn(const eng::Ref<eng::Transform>& target) {
    if (target) return target.Get();
    if (!warned) {
        warned = true;
        eng::Log::Warning(GetType().shortName + " has no target; the part is skipped");
    }
    return nullptr;
}

// The strings are separate from the C++ member names, so renaming a member leaves its described
// name unchanged unless the string is edited too.
void AnimationMove::Describe(eng::Fields<AnimationMove>& f) {
    f("Target", &AnimationMove::Target);
    f("CustomStartPoint", &AnimationMove::CustomStartPoint);
    f("StartPoint", &AnimationMove::StartPoint);
    f("EndPoint", &AnimationMove::EndPoint);
    f("Ease", &AnimationMove::Ease);
    f("Duration", &AnimationMove::Duration);
    f("PlayReverse", &AnimationMove::PlayReverse);
}

eng::Sequence AnimationMove::DoAnimation() {
    eng::SceneObject* target = TargetOrWarn(Target);
    if (!target) co_return;
    if (CustomStartPoint) target->SetLocalPosition(StartPoint);
    // Read after the custom start is applied, so the way back ends there. With the target at x =
    // 5, StartPoint x = 0 and EndPoint x = 2, it jumps to 0, moves to 2 and returns to 0, not 5.
    const glm::vec3 start = target->LocalPosition();
    eng::TweenHandle there = eng::Tweens::LocalMove(*target, EndPoint, Duration).SetEase(Ease);
    co_await there;
    // The way back goes through Target again and not the local pointer, which may be stale after
    // the wait.
    if (!PlayReverse || !Target) co_return;
    // Ease is applied afresh and not mirrored: with OutQuad the return also starts fast and slows
    // at its end.
    eng::TweenHandle back = eng::Tweens::LocalMove(*Target, start, Duration).SetEase(Ease);
    co_await back;
}

void AnimationRotate::Describe(eng::Fields<AnimationRotate>& f) {
    f("Target", &AnimationRotate::Target);
    f("CustomStartRotation", &AnimationRotate::CustomStartRotation);
    f("StartRotation", &AnimationRotate::StartRotation);
    f("EndRotation", &AnimationRotate::EndRotation);
    f("Ease", &AnimationRotate::Ease);
    f("Duration", &AnimationRotate::Duration);
    f("PlayReverse", &AnimationRotate::PlayReverse);
}

eng::Sequence AnimationRotate::DoAnimation() {
    eng::SceneObject* target = TargetOrWarn(Target);
    if (!target) co_return;
    if (CustomStartRotation) target->SetLocalRotation(FromEuler(StartRotation));
    // Taken after any custom start, as in AnimationMove, so the way back ends at StartRotation
    // when one is set.
    const glm::quat start = target->LocalRotation();
    // Quaternion interpolation takes the shortest way round.
    eng::TweenHandle there =
        eng::Tweens::LocalRotate(*target, FromEuler(EndRotation), Duration).SetEase(Ease);
    co_await there;
    if (!PlayReverse || !Target) co_return;
    // Both legs interpolate between two orientations, so an EndRotation of 270 degrees from zero
    // turns 90 the other way. AnimationAddRotation is the part for long or repeated turns.
    eng::TweenHandle back = eng::Tweens::LocalRotate(*Target, start, Duration).SetEase(Ease);
    co_await back;
}

void AnimationAddMovement::Describe(eng::Fields<AnimationAddMovement>& f) {
    f("Target", &AnimationAddMovement::Target);
    f("Movement", &AnimationAddMovement::Movement);
    f("Ease", &AnimationAddMovement::Ease);
    f("Duration", &AnimationAddMovement::Duration);
    f("PlayReverse", &AnimationAddMovement::PlayReverse);
}

eng::Sequence AnimationAddMovement::DoAnimation() {
    eng::SceneObject* target = TargetOrWarn(Target);
    if (!target) co_return;
    const glm::vec3 start = target->LocalPosition();
    // The end point is fixed when the part starts: from x = 1 a Movement of 2 ends at x = 3, and
    // the next run without PlayReverse goes from 3 to 5.
    eng::TweenHandle there = eng::Tweens::LocalMove(*target, start + Movement, Duration).SetEase(Ease);
    co_await there;
    if (!PlayReverse || !Target) co_return;
    // Returns to the recorded position and not by subtracting Movement, so a loop with PlayReverse
    // does not drift.
    eng::TweenHandle back = eng::Tweens::LocalMove(*Target, start, Duration).SetEase(Ease);
    co_await back;
}

void AnimationAddRotation::Describe(eng::Fields<AnimationAddRotation>& f) {
    f("Target", &AnimationAddRotation::Target);
    f("Rotation", &AnimationAddRotation::Rotation);
    f("Ease", &AnimationAddRotation::Ease);
    f("Duration", &AnimationAddRotation::Duration);
    f("PlayReverse", &AnimationAddRotation::PlayReverse);
}

eng::Sequence AnimationAddRotation::DoAnimation() {
    eng::SceneObject* target = TargetOrWarn(Target);
    if (!target) co_return;
    // Uses TurnBy and not LocalRotate, because the shortest way round would lose any turn beyond
    // 180 degrees.
    eng::TweenHandle there = TurnBy(*target, Rotation, Duration, Ease);
    co_await there;
    if (!PlayReverse || !Target) co_return;
    // Starts from the rotation the target has now and turns by the negated angles: 720 degrees
    // about one axis is unwound through both full turns.
    eng::TweenHandle back = TurnBy(*Target, -Rotation, Duration, Ease);
    co_await back;
}

// Moves nothing and has no target, so it skips TargetOrWarn and simply holds up whoever awaits the
// sequence.
eng::Sequence AnimationWait::DoAnimation() {
    co_await eng::Wait::Seconds(Duration);
}

}  // namespace kurlos
