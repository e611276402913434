/*
 * Turns movement of the tool's target position into a tilt of RotationBone. The tool's events only
 * change targetAngle; LateUpdate then eases the bone toward it, so the tilt goes on settling after
 * the events stop. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/makeup/brush_physics.h"

#include "engine/core/world.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "framework/interaction_tool/smooth_damp.h"

namespace kurlos {

KURLOS_REGISTER(BrushPhysics)

void BrushPhysics::Describe(eng::Fields<BrushPhysics>& f) {
    f("InteractionTool", &BrushPhysics::InteractionTool);
    f("RotationBone", &BrushPhysics::RotationBone);
    f("RotationSpeed", &BrushPhysics::RotationSpeed);
    f("MinRotation", &BrushPhysics::MinRotation);
    f("MaxRotation", &BrushPhysics::MaxRotation);
    f("RotationSmoothTime", &BrushPhysics::RotationSmoothTime);
    f("RotationMaxSpeed", &BrushPhysics::RotationMaxSpeed);
}

void BrushPhysics::OnEnable() {
    // Without one of its own it follows the tool its applicator follows.
    if (!InteractionTool)
        if (auto* look = GetComponent<InteractionToolController>()) InteractionTool = look->Tool();
    targetAngle = glm::vec3(0.0f);
    targetVelocity = glm::vec4(0.0f);
    // The bone snaps to level here instead of easing, so enabling never shows a tilt left from
    // before.
    if (RotationBone) RotationBone->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (!InteractionTool) return;
    onStart = eng::Subscription(InteractionTool->OnStartInteraction, [this] { Level(); });
    onStop = eng::Subscription(InteractionTool->OnStopInteraction, [this] { Level(); });
    onInteract = eng::Subscription(InteractionTool->OnInteract, [this] { Follow(); });
}

void BrushPhysics::OnDisable() {
    onStart.Reset();
    onStop.Reset();
    onInteract.Reset();
}

// Taking the position anew keeps the jump between two touches from counting as movement in the
// next Follow. The bone itself is not touched.
void BrushPhysics::Level() {
    if (InteractionTool) lastPosition = InteractionTool->ToolTargetPosition();
    targetAngle = glm::vec3(0.0f);
    targetVelocity = glm::vec4(0.0f);
}

// Changes add up and are clamped at each step, so overshoot is not remembered: with speed 1 and
// limits of 30, 25 plus a move of 10 gives 30, and moving back 4 gives 26 at once.
void BrushPhysics::Follow() {
    if (!InteractionTool) return;
    const glm::vec3 p = InteractionTool->ToolTargetPosition();
    targetAngle.x =
        glm::clamp(targetAngle.x + (p.y - lastPosition.y) * RotationSpeed, MinRotation.x, MaxRotation.x);
    // No movement feeds y; it leaves zero only when its limits exclude zero.
    targetAngle.y = glm::clamp(targetAngle.y, MinRotation.y, MaxRotation.y);
    targetAngle.z =
        glm::clamp(targetAngle.z + (p.x - lastPosition.x) * RotationSpeed, MinRotation.z, MaxRotation.z);
    lastPosition = p;
}

void BrushPhysics::LateUpdate() {
    if (!RotationBone) return;
    // Angles and limits are kept in degrees, while glm builds the quaternion from radians.
    const glm::quat target(glm::radians(targetAngle));
    RotationBone->SetLocalRotation(SmoothDamp(RotationBone->LocalRotation(), target, targetVelocity,
                                              RotationSmoothTime, RotationMaxSpeed,
                                              Owner().GetWorld().Time().deltaTime));
}

}  // namespace kurlos
