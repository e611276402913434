#pragma once
// The applicator tilts with the finger: moving up and down tips it about x, sideways about z, each
// within its limits, and it eases back to level when a touch starts or ends.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "framework/interaction_tool/interaction_tool.h"

namespace kurlos {

class BrushPhysics : public eng::Component {
    KURLOS_COMPONENT(BrushPhysics, eng::Component)

public:
    eng::Ref<kurlos::InteractionTool> InteractionTool;
    eng::Ref<eng::SceneObject> RotationBone;
    float RotationSpeed = 1.0f;  // degrees per unit of movement
    glm::vec3 MinRotation{-30.0f};
    glm::vec3 MaxRotation{30.0f};
    float RotationSmoothTime = 0.1f;
    float RotationMaxSpeed = 100.0f;

    const glm::vec3& TargetAngle() const { return targetAngle; }

    static void Describe(eng::Fields<BrushPhysics>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Level();
    void Follow();

    glm::vec3 lastPosition{0.0f};
    glm::vec3 targetAngle{0.0f};
    glm::vec4 targetVelocity{0.0f};
    eng::Subscription onStart;
    eng::Subscription onStop;
    eng::Subscription onInteract;
};

}  // namespace kurlos
