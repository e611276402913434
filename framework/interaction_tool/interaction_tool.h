#pragma once
// The player's finger as a tool in the scene. While the finger is down the tool's point follows it
// on a moving plane (optionally climbing onto what lies under it); a second ray finds what the tool
// touches. After a short time on target the tool starts interacting and raises OnInteract every
// frame; after a longer time off target it stops again. Touch tools enable the component while they
// run, listen to its events and read InteractionHit.
//
// Order within a frame: a release inside the safe area ends the whole touch (stop interaction,
// exit target, stop moving) and nothing else happens that frame; a press inside the safe area and
// off the interface starts moving. A release outside the safe area is not an end: the tool keeps
// moving until a release inside it.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/events.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "framework/interaction_tool/interaction_tool_settings.h"

namespace kurlos {

class InteractionTool : public SettingsAwareComponent<InteractionToolPositionSettings> {
    KURLOS_COMPONENT(InteractionTool, eng::Component)

public:
    bool useCustomToolBehaviourSettings = false;
    std::shared_ptr<InteractionToolBehaviourSettings> interactionToolSettings;

    eng::VoidEvent OnIdlePositionChange;
    eng::VoidEvent OnStartMoving;
    eng::VoidEvent OnMove;
    eng::VoidEvent OnStopMoving;
    eng::VoidEvent OnEnterTarget;
    eng::VoidEvent OnExitTarget;
    eng::VoidEvent OnStartInteraction;
    eng::VoidEvent OnInteract;
    eng::VoidEvent OnStopInteraction;

    // Uses `settings` in place of the global position settings (a tool look brings its own); an
    // idle tool moves to its new resting place at once.
    void OverridePositionSettings(std::shared_ptr<InteractionToolPositionSettings> settings);
    // Clears the flags and both clocks without raising anything.
    void ResetTool();
    // Ends the touch: back to the idle position, raising stop interaction, exit target and stop
    // moving for whichever of them applies, in that order.
    void StopTool();

    bool IsMoving() const { return isMoving; }
    bool IsOnTarget() const { return isOnTarget; }
    bool IsInteracting() const { return isInteracting; }
    const glm::vec3& ToolTargetPosition() const { return toolTargetPosition; }
    // Empty hits (no collider) when the last cast found nothing.
    const eng::RaycastHit& SnapHit() const { return snapHit; }
    const eng::RaycastHit& InteractionHit() const { return interactionHit; }
    const std::vector<eng::RaycastHit>& InteractionHits() const { return interactionHits; }
    // The behaviour settings in use: the custom ones when asked for, else the global ones, else
    // their defaults.
    const InteractionToolBehaviourSettings& InteractionToolSettings() const;
    // Game time at which the start (on target) or stop (off target) clock began; empty while it
    // does not run.
    std::optional<double> InteractionStartTime() const { return interactionStartTime; }
    std::optional<double> InteractionStopTime() const { return interactionStopTime; }

    static void Describe(eng::Fields<InteractionTool>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const InteractionToolPositionSettings& Position() const;
    eng::Camera* MainCamera();
    // The camera's ray through a point given in pointer pixels.
    std::optional<eng::CameraRay> RayThrough(glm::vec2 pointerPixels);
    void PlaceAtIdlePosition();
    void MoveWithFinger(glm::vec2 finger);
    void SnapToObject(const eng::CameraRay& fingerRay);
    bool CastInteraction(const eng::CameraRay& fingerRay);
    void UpdateInteractionClocks(bool onTarget);

    eng::Ref<eng::Camera> mainCamera;
    bool isMoving = false;
    bool isOnTarget = false;
    bool isInteracting = false;
    std::optional<double> interactionStartTime;
    std::optional<double> interactionStopTime;
    glm::vec3 toolTargetPosition{0.0f};
    glm::vec2 lastFinger{0.0f};  // the finger's place once it has left the screen
    eng::RaycastHit snapHit;
    eng::RaycastHit interactionHit;
    std::vector<eng::RaycastHit> interactionHits;
};

}  // namespace kurlos
