#pragma once
// Turns the customer about her vertical axis while the player drags sideways, and turns her back
// afterwards. Enabled by the phases that let her be turned; disabling it forgets the target.
//
// A drag starts with a press inside the safe area that is not on the interface, and ends with
// the release of that finger wherever it happens: a finger lifted outside the safe area must not
// leave a drag behind for the next press on a button to carry on.
//
// With the angle limit she stays within MaxAngle either side of facing front. The angle is
// measured as a signed turn from the front (-180..180), so a fast drag that would cross her back
// stops at the near limit rather than landing on the far one.

#include <glm/vec2.hpp>

#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class RotationToolSettings : public SettingsAsset<RotationToolSettings> {
    KURLOS_OBJECT(RotationToolSettings, eng::Asset)

public:
    float rotationStrength = 0.3f;  // degrees per pixel of sideways drag
    float rotationResetTime = 0.3f;
    float maxAngle = 30.0f;  // degrees either side of the front

    float RotationStrength() const { return rotationStrength; }
    float RotationResetTime() const { return rotationResetTime; }
    float MaxAngle() const { return maxAngle; }

    static void Describe(eng::Fields<RotationToolSettings>& f);
};

class RotationTool : public StoredBehaviour {
    KURLOS_COMPONENT(RotationTool, StoredBehaviour)

public:
    void SetRotationTarget(eng::SceneObject* target, bool limitAngle);
    eng::SceneObject* RotationTarget() const { return rotationTarget.Get(); }
    bool LimitsAngle() const { return limitAngle; }
    bool IsRotating() const { return isRotating; }

    // Facing front at once.
    void ResetRotationInstant();
    // Turns her back to the front the short way over RotationResetTime; ends at once without a
    // target.
    eng::Sequence ResetRotation();

    // The target's turn about its vertical axis, degrees in (-180, 180], positive to the right.
    static float SignedYaw(const glm::quat& rotation);
    // Where a turn by `delta` from `current` may go under a limit of `maxAngle` either side.
    static float ClampedDelta(float current, float delta, float maxAngle);

protected:
    void Update() override;
    void OnDisable() override;

private:
    const RotationToolSettings& Values() const;

    eng::Ref<eng::SceneObject> rotationTarget;
    bool limitAngle = false;
    bool isRotating = false;
    glm::vec2 previousMousePosition{0.0f};
};

}  // namespace kurlos
