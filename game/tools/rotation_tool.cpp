/*
 * Turns a target object about its vertical axis as the finger drags sideways. Update follows the
 * drag from press to release and applies each frame's movement as a small turn, limited by the
 * object's present yaw when asked. Disabling drops the target, so SetRotationTarget must be called
 * again before the next drag.
 */
#include "game/tools/rotation_tool.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/safe_area/safe_area_input.h"

namespace kurlos {

KURLOS_REGISTER(RotationToolSettings)
KURLOS_REGISTER(RotationTool)

void RotationToolSettings::Describe(eng::Fields<RotationToolSettings>& f) {
    f("rotationStrength", &RotationToolSettings::rotationStrength);
    f("rotationResetTime", &RotationToolSettings::rotationResetTime);
    f("maxAngle", &RotationToolSettings::maxAngle);
}

namespace {
const glm::vec3 kVertical{0.0f, 1.0f, 0.0f};

// The primary finger was lifted this frame, wherever it was.
bool PrimaryReleased() {
    eng::Input* input = eng::Input::Current();
    const eng::Pointer* p = input ? input->Find(0) : nullptr;
    return p && (p->phase == eng::PointerPhase::Ended || p->phase == eng::PointerPhase::Canceled);
}
}  // namespace

const RotationToolSettings& RotationTool::Values() const {
    return SettingsOrDefault(RotationToolSettings::GlobalInstance());
}

void RotationTool::SetRotationTarget(eng::SceneObject* target, bool limit) {
    rotationTarget = target;
    limitAngle = limit;
}

float RotationTool::SignedYaw(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // No turn gives atan2(0, 1) = 0 and a quarter turn gives atan2(1, 0) = 90, so the result runs
    // from -180 to 180.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float RotationTool::ClampedDelta(float current, float delta, float maxAngle) {
    // At 50 with a delta of 20 and a limit of 60 this gives 10. maxAngle must not be negative, or
    // the clamp bounds cross.
    return std::clamp(current + delta, -maxAngle, maxAngle) - current;
}

void RotationTool::Update() {
    SafeAreaInput* touches = SafeAreaInput::Instance();
    if (!touches) return;
    if (touches->MouseDown(true)) {
        isRotating = true;
        // Makes the press frame itself a movement of zero.
        previousMousePosition = touches->MousePosition();
    }
    // Tested ahead of the target check, so a release ends the drag even when there is nothing to
    // turn.
    if (PrimaryReleased()) {
        isRotating = false;
        return;
    }
    if (!isRotating || !rotationTarget) return;
    const glm::vec2 position = touches->MousePosition();
    // In degrees: 10 units of movement at a strength of 0.5 turn the target by 5.
    float delta = (position.x - previousMousePosition.x) * Values().RotationStrength();
    if (limitAngle)
        delta = ClampedDelta(SignedYaw(rotationTarget->LocalRotation()), delta, Values().MaxAngle());
    rotationTarget->SetLocalRotation(rotationTarget->LocalRotation() *
                                     glm::angleAxis(glm::radians(delta), kVertical));
    // Moves on even when the limit swallowed the turn, so dragging back takes effect at once.
    previousMousePosition = position;
}

void RotationTool::OnDisable() {
    rotationTarget = nullptr;
    isRotating = false;
}

void RotationTool::ResetRotationInstant() {
    if (rotationTarget) rotationTarget->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

eng::Sequence RotationTool::ResetRotation() {
    // A reference of its own keeps the turn aimed at this object when OnDisable clears
    // rotationTarget; the getter and setter check at each use that it still exists.
    eng::Ref<eng::SceneObject> target = rotationTarget;
    if (!target) co_return;
    auto turn =
        eng::Tweens::Rotation([target] { return target ? target->LocalRotation() : glm::quat(1, 0, 0, 0); },
                              [target](const glm::quat& q) {
                                  if (target) target->SetLocalRotation(q);
                              },
                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Values().RotationResetTime(), target.Get());
    co_await turn;
}

}  // namespace kurlos
