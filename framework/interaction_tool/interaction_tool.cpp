/*
 * Turns the primary finger into a tool position in the world and reports what the tool touches
 * through events. Each frame Update either rests the tool at its idle position or, between press
 * and release, sends the finger through MoveWithFinger. That places the tool on a plane,
 * optionally snaps it to an object, casts for a target and then runs the start and stop delays.
 * The flags isMoving, isOnTarget and isInteracting hold the state between frames, and StopTool
 * unwinds them when the finger lifts or the component is disabled.
 */
#include "framework/interaction_tool/interaction_tool.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "framework/cameras/main_camera.h"
#include "framework/interaction_tool/moving_plane.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/safe_area/safe_area_input.h"

namespace kurlos {
namespace {

constexpr int kPrimaryFinger = 0;

glm::vec2 ScreenSize() {
    eng::Input* input = eng::Input::Current();
    return input ? glm::vec2(input->ScreenSize()) : glm::vec2(0.0f);
}

// A cast along the ray, widened to a sphere when the thin ray finds nothing and the settings allow.
std::optional<eng::RaycastHit> Cast(const InteractionToolBehaviourSettings& settings, const glm::vec3& origin,
                                    const glm::vec3& direction, eng::LayerMask mask) {
    // The thin ray goes first, so what it hits wins over a nearer object that only the sphere
    // would touch.
    if (auto hit = eng::Physics::Raycast(origin, direction, eng::kUnlimitedDistance, mask)) return hit;
    if (!settings.useSphereCast) return std::nullopt;
    return eng::Physics::SphereCast(origin, settings.sphereCastRadius, direction, eng::kUnlimitedDistance,
                                    mask);
}

glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    // A zero vector is returned as it is, since dividing by its length would give NaN.
    return length > 0.0f ? v / length : v;
}

}  // namespace

KURLOS_REGISTER(InteractionTool)

void InteractionTool::Describe(eng::Fields<InteractionTool>& f) {
    DescribeSettings(f);
    f("useCustomToolBehaviourSettings", &InteractionTool::useCustomToolBehaviourSettings);
    f("interactionToolSettings", &InteractionTool::interactionToolSettings);
}

const InteractionToolBehaviourSettings& InteractionTool::InteractionToolSettings() const {
    return SettingsOrDefault(useCustomToolBehaviourSettings
                                 ? interactionToolSettings.get()
                                 : InteractionToolBehaviourSettings::GlobalInstance());
}

const InteractionToolPositionSettings& InteractionTool::Position() const {
    return SettingsOrDefault(Settings());
}

void InteractionTool::Awake() {
    // Update reads presses and releases from this service, and without it no drag would start.
    SafeAreaInput::CreateIfDoesntExist(false);
}

void InteractionTool::OnEnable() {
    mainCamera = FindMainCamera(GetWorld());
    // The flags are cleared before placing, because the idle event is raised only while isMoving
    // is false.
    ResetTool();
    PlaceAtIdlePosition();
}

void InteractionTool::OnDisable() {
    if (isMoving) StopTool();
}

void InteractionTool::OverridePositionSettings(std::shared_ptr<InteractionToolPositionSettings> settings) {
    OverrideGlobalSettings = true;
    CustomSettings = std::move(settings);
    // A drag in progress is not interrupted; the tool takes its idle position when the drag stops.
    if (!isMoving && IsActiveAndEnabled()) PlaceAtIdlePosition();
}

void InteractionTool::ResetTool() {
    isMoving = isOnTarget = isInteracting = false;
    interactionStartTime.reset();
    interactionStopTime.reset();
}

eng::Camera* InteractionTool::MainCamera() {
    if (!mainCamera) mainCamera = FindMainCamera(GetWorld());
    return mainCamera.Get();
}

std::optional<eng::CameraRay> InteractionTool::RayThrough(glm::vec2 pointerPixels) {
    eng::Camera* camera = MainCamera();
    const glm::vec2 screen = ScreenSize();
    if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    // Pointer pixels and the camera's target pixels are the same on a real screen; without a
    // screen the camera counts a target of one pixel, so go through fractions of the screen.
    const glm::vec2 target = glm::max(glm::vec2(camera->TargetSize()), glm::vec2(1.0f));
    // With a one-pixel target and a 1920 by 1080 screen, the pointer (960, 540) becomes (0.5,
    // 0.5), still the middle of the view.
    return camera->ScreenPointToRay(pointerPixels / screen * target);
}

void InteractionTool::PlaceAtIdlePosition() {
    // The idle position is a fraction of the screen: 0.5 on a height of 1080 is pixel 540. If
    // there is no ray, or it does not meet the plane, the tool goes to the world origin.
    const glm::vec2 idle = Position().idlePosition * ScreenSize();
    std::optional<glm::vec3> point;
    if (auto ray = RayThrough(idle))
        point = MovingPlane::From(InteractionToolSettings(), MainCamera()).Meet(ray->origin, ray->direction);
    toolTargetPosition = point.value_or(glm::vec3(0.0f));
    if (!isMoving) OnIdlePositionChange.Invoke();
}

// Events close from the inside out: interaction, target, then movement. Each flag is cleared
// before its event, so a listener already sees the new state. isMoving stays set until the end, so
// the return to idle is announced by OnMove and not by OnIdlePositionChange.
void InteractionTool::StopTool() {
    PlaceAtIdlePosition();
    OnMove.Invoke();
    if (isInteracting) {
        isInteracting = false;
        interactionStartTime.reset();
        interactionStopTime.reset();
        OnStopInteraction.Invoke();
    }
    if (isOnTarget) {
        isOnTarget = false;
        OnExitTarget.Invoke();
    }
    isMoving = false;
    OnStopMoving.Invoke();
}

void InteractionTool::Update() {
    SafeAreaInput* touches = SafeAreaInput::Instance();
    // The last position is kept for frames on which the finger is no longer listed.
    if (eng::Input* input = eng::Input::Current())
        if (const eng::Pointer* finger = input->Find(kPrimaryFinger)) lastFinger = finger->position;

    // The release is tested first and ends the frame, so the tool is not moved off its idle
    // position again. A press, in contrast, goes on to the first move in the same frame.
    if (touches && touches->MouseUp(false) && isMoving) {
        StopTool();
        return;
    }
    if (touches && touches->MouseDown(true) && !isMoving) {
        isMoving = true;
        OnStartMoving.Invoke();
    }
    if (!isMoving) {
        // Recomputed on each resting frame, so the tool keeps its place on screen when the camera
        // or screen size changes; the idle event is therefore raised every such frame.
        PlaceAtIdlePosition();
        return;
    }
    MoveWithFinger(lastFinger);
}

void InteractionTool::MoveWithFinger(glm::vec2 finger) {
    const InteractionToolBehaviourSettings& settings = InteractionToolSettings();
    const std::optional<eng::CameraRay> ray = RayThrough(finger + Position().fingerOffset * ScreenSize());
    bool onTarget = false;
    if (ray) {
        if (auto point = MovingPlane::From(settings, MainCamera()).Meet(ray->origin, ray->direction))
            toolTargetPosition = *point;
        // Snapping must come between the plane and the interaction cast: it replaces the plane's
        // point, and a custom interaction ray starts from the result.
        if (settings.objectInteraction == ObjectInteractionType::SnapToObject) SnapToObject(*ray);
        onTarget = CastInteraction(*ray);
    }
    OnMove.Invoke();

    if (onTarget && !isOnTarget) {
        isOnTarget = true;
        OnEnterTarget.Invoke();
    }
    // Entering is announced before the clocks run and leaving after them, so OnEnterTarget
    // precedes OnStartInteraction.
    UpdateInteractionClocks(onTarget);
    // A set stop time means the tool is off the target but within the stop delay; OnInteract
    // pauses then, though the interaction has not ended.
    if (isInteracting && !interactionStopTime) OnInteract.Invoke();
    if (isOnTarget && !onTarget) {
        isOnTarget = false;
        OnExitTarget.Invoke();
    }
}

void InteractionTool::SnapToObject(const eng::CameraRay& fingerRay) {
    const InteractionToolBehaviourSettings& settings = InteractionToolSettings();
    const glm::vec3 origin = settings.customSnapRay ? toolTargetPosition : fingerRay.origin;
    const glm::vec3 direction =
        settings.customSnapRay ? Normalized(settings.customSnapRayDirection) : fingerRay.direction;
    const std::optional<eng::RaycastHit> hit = Cast(settings, origin, direction, settings.snapLayer);
    // A miss clears the stored hit, and the tool keeps the position it got from the plane.
    snapHit = hit.value_or(eng::RaycastHit{});
    if (!hit) return;
    const glm::vec3 away = settings.customOffset ? settings.customOffsetDirection : hit->normal;
    // A custom direction is not normalized, so its length counts: an offset of 0.5 along (0, 2, 0)
    // moves the tool by 1.
    toolTargetPosition = hit->point + settings.snapOffset * away;
}

bool InteractionTool::CastInteraction(const eng::CameraRay& fingerRay) {
    const InteractionToolBehaviourSettings& settings = InteractionToolSettings();
    const glm::vec3 origin = settings.customInteractionRay ? toolTargetPosition : fingerRay.origin;
    const glm::vec3 direction = settings.customInteractionRay
                                    ? Normalized(settings.customInteractionRayDirection)
                                    : fingerRay.direction;
    const std::optional<eng::RaycastHit> hit = Cast(settings, origin, direction, settings.interactionLayer);
    interactionHit = hit.value_or(eng::RaycastHit{});
    // When all hits are wanted, the collected list decides whether the tool is on target, not the
    // single hit above.
    if (!settings.getAllInteractionHits) return hit.has_value();
    if (settings.useSphereCast)
        eng::Physics::SphereCastAll(origin, settings.sphereCastRadius, direction, eng::kUnlimitedDistance,
                                    settings.interactionLayer, interactionHits);
    else
        eng::Physics::RaycastAll(origin, direction, eng::kUnlimitedDistance, settings.interactionLayer,
                                 interactionHits);
    return !interactionHits.empty();
}

void InteractionTool::UpdateInteractionClocks(bool onTarget) {
    const InteractionToolBehaviourSettings& settings = InteractionToolSettings();
    const double now = GetWorld().Time().time;
    if (!onTarget) {
        // Leaving restarts the start delay, so the time on target has to be unbroken.
        interactionStartTime.reset();
        if (!isInteracting) return;
        if (!interactionStopTime) interactionStopTime = now;
        // With a delay of 0.2 and the target left at 10.0, the interaction still holds at 10.1 and
        // stops at 10.3. With a delay of 0 it stops a frame after leaving, since 0 > 0 is false.
        if (now - *interactionStopTime > settings.interactionStopDelay) {
            isInteracting = false;
            OnStopInteraction.Invoke();
        }
        return;
    }
    // Coming back within the stop delay cancels the stop, and the interaction goes on without a
    // second OnStartInteraction.
    interactionStopTime.reset();
    if (isInteracting) return;
    if (!interactionStartTime) interactionStartTime = now;
    // With a delay of 0.5 and arrival at 2.0, nothing starts at 2.5 because the comparison is
    // strict; at 2.6 it does.
    if (now - *interactionStartTime > settings.interactionStartDelay) {
        isInteracting = true;
        OnStartInteraction.Invoke();
    }
}

}  // namespace kurlos
