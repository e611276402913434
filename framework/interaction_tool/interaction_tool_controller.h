#pragma once
// The visible tool (a comb, a brush, a fingertip): glides after the interaction tool's point,
// turns to its interaction pose (on a pivot when it has one, so the pose does not fight the facing
// rotation) and plays particles and the animator flag "IsInteracting" as the tool starts and stops.
// It follows in the late update, so it reaches the point the tool took in the same frame.
//
// Its own position settings become the tool's while it follows that tool: the look decides where
// the tool rests and how far it sits from the finger.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/events.h"
#include "engine/particles/particle_system.h"
#include "framework/interaction_tool/interaction_tool.h"

namespace kurlos {

class InteractionToolController : public SettingsAwareComponent<InteractionToolPositionSettings> {
    KURLOS_COMPONENT(InteractionToolController, eng::Component)

public:
    eng::Ref<eng::SceneObject> InteractRotationPivot;
    eng::Ref<eng::Animator> InteractionAnimator;
    eng::Ref<eng::ParticleSystem> StartMoveParticles;
    eng::Ref<eng::ParticleSystem> MoveParticles;
    eng::Ref<eng::ParticleSystem> StopMoveParticles;
    eng::Ref<eng::ParticleSystem> StartInteractionParticles;
    eng::Ref<eng::ParticleSystem> InteractionParticles;  // tools may put their own in at run time
    eng::Ref<eng::ParticleSystem> StopInteractionParticles;

    // Leaves the old tool and, while enabled, follows the new one.
    void SetInteractionTool(InteractionTool* tool);
    InteractionTool* Tool() const { return interactionTool.Get(); }

    const glm::vec3& TargetPosition() const { return targetPosition; }
    const glm::quat& TargetRotation() const { return targetRotation; }
    const glm::quat& PivotTargetRotation() const { return pivotTargetRotation; }
    const glm::vec4& RotationVelocity() const { return rotationVelocity; }

    static void Describe(eng::Fields<InteractionToolController>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const InteractionToolPositionSettings& Position() const;
    std::shared_ptr<InteractionToolPositionSettings> SharedPosition() const;
    void Subscribe(InteractionTool& tool);
    void Unsubscribe();

    void HandleStartMoving();
    void HandleStopMoving();
    void HandleMove();
    void HandleIdlePositionChange();
    void HandleStartInteraction();
    void HandleStopInteraction();
    glm::quat FacingRotation(const InteractionTool& tool) const;

    eng::Ref<InteractionTool> interactionTool;
    std::vector<eng::Subscription> subscriptions;
    glm::vec3 movingVelocity{0.0f};
    glm::vec3 targetPosition{0.0f};
    glm::vec4 rotationVelocity{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 pivotRotationVelocity{0.0f};
    glm::quat pivotTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kurlos
