/*
 * Registers the two settings types and pairs each of their fields with a name string, so a field
 * added to the header needs a line here as well to be described.
 */
#include "framework/interaction_tool/interaction_tool_settings.h"

namespace kurlos {

KURLOS_REGISTER(InteractionToolBehaviourSettings)
KURLOS_REGISTER(InteractionToolPositionSettings)

void InteractionToolBehaviourSettings::Describe(eng::Fields<InteractionToolBehaviourSettings>& f) {
    using S = InteractionToolBehaviourSettings;
    // A value added to this enum also needs a case in MovingPlane::From, whose switch has no
    // default and would leave the plane at the origin, facing up.
    f("movingPlane", &S::movingPlane);
    f("movingPlaneCameraDistance", &S::movingPlaneCameraDistance);
    f("movingPlaneTableHeight", &S::movingPlaneTableHeight);
    f("customMovingPlaneNormal", &S::customMovingPlaneNormal);
    f("customMovingPlanePoint", &S::customMovingPlanePoint);
    f("useSphereCast", &S::useSphereCast);
    f("sphereCastRadius", &S::sphereCastRadius);
    f("objectInteraction", &S::objectInteraction);
    f("snapLayer", &S::snapLayer);
    f("customSnapRay", &S::customSnapRay);
    f("customSnapRayDirection", &S::customSnapRayDirection);
    f("customOffset", &S::customOffset);
    f("customOffsetDirection", &S::customOffsetDirection);
    f("snapOffset", &S::snapOffset);
    f("interactionLayer", &S::interactionLayer);
    f("customInteractionRay", &S::customInteractionRay);
    f("customInteractionRayDirection", &S::customInteractionRayDirection);
    f("interactionStartDelay", &S::interactionStartDelay);
    f("interactionStopDelay", &S::interactionStopDelay);
    f("movementSmoothTime", &S::movementSmoothTime);
    // SmoothDamp multiplies this by the smooth time to limit the gap it pulls on: the defaults 1.0
    // and 0.2 give 0.2 units.
    f("movementMaxSpeed", &S::movementMaxSpeed);
    f("rotationSmoothTime", &S::rotationSmoothTime);
    // Applied to each quaternion component separately, so it is not a speed in degrees per second.
    f("rotationMaxSpeed", &S::rotationMaxSpeed);
    f("getAllInteractionHits", &S::getAllInteractionHits);
}

void InteractionToolPositionSettings::Describe(eng::Fields<InteractionToolPositionSettings>& f) {
    using S = InteractionToolPositionSettings;
    f("idlePosition", &S::idlePosition);
    f("fingerOffset", &S::fingerOffset);
    f("scale", &S::scale);
    f("idleRotation", &S::idleRotation);
    f("interactionRotation", &S::interactionRotation);
    f("faceInteractionObject", &S::faceInteractionObject);
    f("hintUpVector", &S::hintUpVector);
    // Zero on an axis removes that angle from the facing rotation, one keeps it.
    f("trackAxes", &S::trackAxes);
}

}  // namespace kurlos
