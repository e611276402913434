#pragma once
// What the interaction tool does with a finger (behaviour) and how a tool look sits on screen
// (position). Every touch tool shares the global behaviour settings unless it brings its own; each
// tool look (comb, brush, finger) carries its own position settings.

#include <glm/glm.hpp>

#include "engine/physics/layer_mask.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

// The plane the tool's point slides on while the finger is down.
enum class MovingPlaneType { Camera = 0, Table = 1, Custom = 2 };
// Whether the point climbs onto what lies under it or stays on the plane.
enum class ObjectInteractionType { SnapToObject = 0, StayOnMovingPlane = 1 };

class InteractionToolBehaviourSettings : public SettingsAsset<InteractionToolBehaviourSettings> {
    KURLOS_OBJECT(InteractionToolBehaviourSettings, eng::Asset)

public:
    MovingPlaneType movingPlane = MovingPlaneType::Table;
    float movingPlaneCameraDistance = 1.9f;
    float movingPlaneTableHeight = 1.9f;
    glm::vec3 customMovingPlaneNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 customMovingPlanePoint{0.0f};

    bool useSphereCast = true;  // a thin ray slips between strands; a sphere does not
    float sphereCastRadius = 0.05f;

    ObjectInteractionType objectInteraction = ObjectInteractionType::StayOnMovingPlane;
    eng::LayerMask snapLayer = eng::kAllLayers;
    bool customSnapRay = false;
    glm::vec3 customSnapRayDirection{0.0f, -1.0f, 0.0f};
    bool customOffset = false;
    glm::vec3 customOffsetDirection{0.0f, -1.0f, 0.0f};
    float snapOffset = 0.1f;

    eng::LayerMask interactionLayer = eng::kAllLayers;
    bool customInteractionRay = false;
    glm::vec3 customInteractionRayDirection{0.0f, -1.0f, 0.0f};

    float interactionStartDelay = 0.5f;  // seconds on target before interacting
    float interactionStopDelay = 1.0f;   // seconds off target before stopping

    float movementSmoothTime = 0.2f;
    float movementMaxSpeed = 1.0f;
    float rotationSmoothTime = 0.2f;
    float rotationMaxSpeed = 1.0f;

    bool getAllInteractionHits = false;

    static void Describe(eng::Fields<InteractionToolBehaviourSettings>& f);
};

class InteractionToolPositionSettings : public SettingsAsset<InteractionToolPositionSettings> {
    KURLOS_OBJECT(InteractionToolPositionSettings, eng::Asset)

public:
    glm::vec2 idlePosition{0.5f, 0.5f};  // fractions of the screen from the top-left
    glm::vec2 fingerOffset{0.0f};        // fractions of the screen, so the finger does not hide the tool
    float scale = 1.0f;
    glm::vec3 idleRotation{0.0f};         // Euler degrees
    glm::vec3 interactionRotation{0.0f};  // Euler degrees
    bool faceInteractionObject = false;
    glm::vec3 hintUpVector{0.0f, 1.0f, 0.0f};
    glm::vec3 trackAxes{1.0f};  // per-axis share of the facing rotation's Euler angles

    static void Describe(eng::Fields<InteractionToolPositionSettings>& f);
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::MovingPlaneType, {"Camera", kurlos::MovingPlaneType::Camera},
                  {"Table", kurlos::MovingPlaneType::Table}, {"Custom", kurlos::MovingPlaneType::Custom})
KURLOS_ENUM_NAMES(kurlos::ObjectInteractionType,
                  {"SnapToObject", kurlos::ObjectInteractionType::SnapToObject},
                  {"StayOnMovingPlane", kurlos::ObjectInteractionType::StayOnMovingPlane})
