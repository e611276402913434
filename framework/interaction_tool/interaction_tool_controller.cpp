/*
 * Splits following a tool into two halves: event handlers write goals (position, rotation, pivot
 * rotation) and start or stop effects, and LateUpdate damps the scene objects towards those goals.
 * Subscribe joins the two by attaching the handlers, handing the tool this look's position
 * settings and placing the look on the tool's point. Subscriptions are held only while the
 * component is enabled, so a tool set while it is disabled is taken up in OnEnable. The damping
 * velocities carry over from frame to frame and are cleared on subscribing.
 */
#include "framework/interaction_tool/interaction_tool_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "framework/interaction_tool/smooth_damp.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {
namespace {

constexpr const char* kInteractingFlag = "IsInteracting";
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The settings hold Euler degrees, while glm builds a quaternion from radians.
glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

void Play(const eng::Ref<eng::ParticleSystem>& particles) {
    if (particles) particles->Play();
}

// fmod keeps the sign of its first argument, so a negative remainder needs a full turn added: -30
// gives 330, and 370 gives 10.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

KURLOS_REGISTER(InteractionToolController)

void InteractionToolController::Describe(eng::Fields<InteractionToolController>& f) {
    using C = InteractionToolController;
    DescribeSettings(f);
    f("InteractRotationPivot", &C::InteractRotationPivot);
    f("InteractionAnimator", &C::InteractionAnimator);
    f("StartMoveParticles", &C::StartMoveParticles);
    f("MoveParticles", &C::MoveParticles);
    f("StopMoveParticles", &C::StopMoveParticles);
    f("StartInteractionParticles", &C::StartInteractionParticles);
    f("InteractionParticles", &C::InteractionParticles);
    f("StopInteractionParticles", &C::StopInteractionParticles);
    f("interactionTool", &C::interactionTool);
}

const InteractionToolPositionSettings& InteractionToolController::Position() const {
    return SettingsOrDefault(Settings());
}

// Gives a shared pointer to hand to the tool, where Position gives a reference. Custom settings
// win only when the override is on and they are set; otherwise the asset database supplies the
// global instance, and without a database the result is null.
std::shared_ptr<InteractionToolPositionSettings> InteractionToolController::SharedPosition() const {
    if (OverrideGlobalSettings && CustomSettings) return CustomSettings;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return nullptr;
    return std::static_pointer_cast<InteractionToolPositionSettings>(
        db->SettingsInstance(InteractionToolPositionSettings::StaticType()));
}

// Detaches from the old tool before the reference changes, so its events no longer steer this
// look. A null tool leaves nothing to follow.
void InteractionToolController::SetInteractionTool(InteractionTool* tool) {
    Unsubscribe();
    interactionTool = tool;
    if (tool && IsActiveAndEnabled()) Subscribe(*tool);
}

void InteractionToolController::OnEnable() {
    if (interactionTool) Subscribe(*interactionTool);
}

void InteractionToolController::OnDisable() {
    Unsubscribe();
}

// Drops earlier subscriptions first, so a repeated call does not make the handlers run twice per
// event.
void InteractionToolController::Subscribe(InteractionTool& tool) {
    Unsubscribe();
    // Has to come before ToolTargetPosition is read below: an idle tool moves to the resting place
    // in these settings at once, and the look should start there.
    tool.OverridePositionSettings(SharedPosition());
    subscriptions.emplace_back(tool.OnStartMoving, [this] { HandleStartMoving(); });
    subscriptions.emplace_back(tool.OnMove, [this] { HandleMove(); });
    subscriptions.emplace_back(tool.OnIdlePositionChange, [this] { HandleIdlePositionChange(); });
    subscriptions.emplace_back(tool.OnStopMoving, [this] { HandleStopMoving(); });
    subscriptions.emplace_back(tool.OnStartInteraction, [this] { HandleStartInteraction(); });
    subscriptions.emplace_back(tool.OnStopInteraction, [this] { HandleStopInteraction(); });

    const InteractionToolPositionSettings& position = Position();
    targetPosition = tool.ToolTargetPosition();
    // Set directly and with the velocities cleared, so the look appears on the tool's point
    // instead of gliding over from where it was last left.
    Owner().SetPosition(targetPosition);
    movingVelocity = glm::vec3(0.0f);
    rotationVelocity = pivotRotationVelocity = glm::vec4(0.0f);
    // With a pivot, the pivot holds the idle pose and the look itself stays unrotated, free for
    // the facing rotation; without one the look carries the pose itself.
    if (InteractRotationPivot) {
        pivotTargetRotation = FromEuler(position.idleRotation);
        InteractRotationPivot->SetLocalRotation(pivotTargetRotation);
        targetRotation = kIdentity;
    } else {
        targetRotation = FromEuler(position.idleRotation);
    }
    Owner().SetLocalRotation(targetRotation);
    Owner().SetLocalScale(glm::vec3(position.scale));
}

void InteractionToolController::Unsubscribe() {
    subscriptions.clear();
}

void InteractionToolController::LateUpdate() {
    // Nothing to follow: stay put rather than glide to a target nobody set.
    InteractionTool* tool = interactionTool.Get();
    if (!tool) return;
    // Smooth times and speed limits come from the tool's behaviour settings, whereas the scale
    // below comes from this look's own position settings.
    const InteractionToolBehaviourSettings& behaviour = tool->InteractionToolSettings();
    const float dt = GetWorld().Time().deltaTime;
    eng::SceneObject& self = Owner();
    self.SetPosition(SmoothDamp(self.Position(), targetPosition, movingVelocity, behaviour.movementSmoothTime,
                                behaviour.movementMaxSpeed, dt));
    self.SetLocalRotation(SmoothDamp(self.LocalRotation(), targetRotation, rotationVelocity,
                                     behaviour.rotationSmoothTime, behaviour.rotationMaxSpeed, dt));
    if (InteractRotationPivot) {
        eng::SceneObject& pivot = *InteractRotationPivot;
        pivot.SetLocalRotation(SmoothDamp(pivot.LocalRotation(), pivotTargetRotation, pivotRotationVelocity,
                                          behaviour.rotationSmoothTime, behaviour.rotationMaxSpeed, dt));
    }
    // Written undamped each frame, so a changed scale setting takes effect without a transition.
    self.SetLocalScale(glm::vec3(Position().scale));
}

void InteractionToolController::HandleStartMoving() {
    Play(StartMoveParticles);
    Play(MoveParticles);
}

// Leaves targetPosition alone: that goal changes only on subscribing, on OnMove and on
// OnIdlePositionChange.
void InteractionToolController::HandleStopMoving() {
    if (MoveParticles) MoveParticles->Stop();
    Play(StopMoveParticles);
}

void InteractionToolController::HandleMove() {
    InteractionTool* tool = interactionTool.Get();
    if (!tool) return;
    targetPosition = tool->ToolTargetPosition();
    // With facing off the rotation goal is not touched, so the pose set by HandleStartInteraction
    // survives further moves. With it on, a move off target turns the look back to no rotation.
    if (Position().faceInteractionObject)
        targetRotation = tool->IsOnTarget() ? FacingRotation(*tool) : kIdentity;
}

glm::quat InteractionToolController::FacingRotation(const InteractionTool& tool) const {
    const InteractionToolPositionSettings& position = Position();
    const glm::vec3 normal = tool.SnapHit().normal;
    // A normal of zero length gives no direction to face and could not be normalized.
    if (glm::length(normal) <= 0.0f) return kIdentity;
    // Objects face +Z and quatLookAt looks down -Z: looking "from" the normal faces into the surface.
    const glm::quat facing = glm::quatLookAt(glm::normalize(normal), position.hintUpVector);
    glm::vec3 euler = glm::degrees(glm::eulerAngles(facing));
    // Trackaxes of (0, 1, 0) keeps the turn about Y and drops the other two, while (1, 1, 1) keeps
    // the whole rotation, since the full turn Wrap360 may add does not change it.
    for (int axis = 0; axis < 3; ++axis) euler[axis] = Wrap360(euler[axis]) * position.trackAxes[axis];
    return FromEuler(euler);
}

void InteractionToolController::HandleIdlePositionChange() {
    if (InteractionTool* tool = interactionTool.Get()) targetPosition = tool->ToolTargetPosition();
}

void InteractionToolController::HandleStartInteraction() {
    const InteractionToolPositionSettings& position = Position();
    // A look that faces its object and has no pivot gets no interaction pose, because HandleMove
    // would overwrite targetRotation on the next move.
    if (InteractRotationPivot)
        pivotTargetRotation = FromEuler(position.interactionRotation);
    else if (!position.faceInteractionObject)
        targetRotation = FromEuler(position.interactionRotation);
    if (InteractionAnimator) InteractionAnimator->SetBool(kInteractingFlag, true);
    Play(StartInteractionParticles);
    Play(InteractionParticles);
}

void InteractionToolController::HandleStopInteraction() {
    const InteractionToolPositionSettings& position = Position();
    if (InteractionParticles) InteractionParticles->Stop();
    Play(StopInteractionParticles);
    if (InteractionAnimator) InteractionAnimator->SetBool(kInteractingFlag, false);
    // Same split between pivot and look as in Subscribe. Without a pivot this also replaces a
    // facing rotation, until the next HandleMove sets one again.
    if (InteractRotationPivot) {
        pivotTargetRotation = FromEuler(position.idleRotation);
        targetRotation = kIdentity;
    } else {
        targetRotation = FromEuler(position.idleRotation);
    }
}

}  // namespace kurlos
