#pragma once
// The parts of a decorative animation: move to a point, rotate to an angle, move by an offset,
// rotate by an angle, wait. Each part tweens one target's local position or rotation and ends
// when the tween does, optionally playing the same motion back. A part starts from the target's
// pose at that moment (unless it sets a custom start), so a move-by that loops keeps drifting.
// A part without a target has nothing to move: it is skipped, with a warning the first time.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/tween.h"

namespace kurlos {

class IAnimationPart : public eng::Object {
    KURLOS_OBJECT(IAnimationPart, eng::Object)

public:
    virtual eng::Sequence DoAnimation() = 0;

protected:
    // The target, or null after the one warning about its absence.
    eng::SceneObject* TargetOrWarn(const eng::Ref<eng::Transform>& target);

private:
    bool warned = false;
};

class AnimationMove final : public IAnimationPart {
    KURLOS_OBJECT(AnimationMove, IAnimationPart)

public:
    eng::Ref<eng::Transform> Target;
    bool CustomStartPoint = false;
    glm::vec3 StartPoint{0.0f};
    glm::vec3 EndPoint{0.0f};
    eng::Ease Ease = eng::Ease::OutQuad;
    float Duration = 0.0f;
    bool PlayReverse = false;

    eng::Sequence DoAnimation() override;
    static void Describe(eng::Fields<AnimationMove>& f);
};

class AnimationRotate final : public IAnimationPart {
    KURLOS_OBJECT(AnimationRotate, IAnimationPart)

public:
    eng::Ref<eng::Transform> Target;
    bool CustomStartRotation = false;
    glm::vec3 StartRotation{0.0f};  // local Euler angles, degrees
    glm::vec3 EndRotation{0.0f};
    eng::Ease Ease = eng::Ease::OutQuad;
    float Duration = 0.0f;
    bool PlayReverse = false;

    eng::Sequence DoAnimation() override;
    static void Describe(eng::Fields<AnimationRotate>& f);
};

class AnimationAddMovement final : public IAnimationPart {
    KURLOS_OBJECT(AnimationAddMovement, IAnimationPart)

public:
    eng::Ref<eng::Transform> Target;
    glm::vec3 Movement{0.0f};
    eng::Ease Ease = eng::Ease::OutQuad;
    float Duration = 0.0f;
    bool PlayReverse = false;

    eng::Sequence DoAnimation() override;
    static void Describe(eng::Fields<AnimationAddMovement>& f);
};

// Turns about the target's own axes by Rotation degrees, unclamped: 720 is two full turns.
class AnimationAddRotation final : public IAnimationPart {
    KURLOS_OBJECT(AnimationAddRotation, IAnimationPart)

public:
    eng::Ref<eng::Transform> Target;
    glm::vec3 Rotation{0.0f};
    eng::Ease Ease = eng::Ease::OutQuad;
    float Duration = 0.0f;
    bool PlayReverse = false;

    eng::Sequence DoAnimation() override;
    static void Describe(eng::Fields<AnimationAddRotation>& f);
};

class AnimationWait final : public IAnimationPart {
    KURLOS_OBJECT(AnimationWait, IAnimationPart)

public:
    float Duration = 0.0f;  // scaled seconds

    eng::Sequence DoAnimation() override;
    static void Describe(eng::Fields<AnimationWait>& f) { f("Duration", &AnimationWait::Duration); }
};

}  // namespace kurlos
