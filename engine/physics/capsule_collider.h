#pragma once
// A capsule standing along one of the object's axes: `height` end to end (caps included), around
// `center`. The length scales with the object's scale along that axis, the radius with the larger
// of the other two; a height under twice the radius leaves a sphere.

#include "engine/physics/collider.h"

namespace eng {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
    KURLOS_COMPONENT(CapsuleCollider, Collider)

public:
    glm::vec3 Center() const { return center; }
    float Radius() const { return radius; }
    float Height() const { return height; }
    CapsuleAxis Direction() const { return direction; }
    void SetCenter(const glm::vec3& value);
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(CapsuleAxis value);

    static void Describe(Fields<CapsuleCollider>& f) {
        f("center", &CapsuleCollider::center);
        f("radius", &CapsuleCollider::radius);
        f("height", &CapsuleCollider::height);
        f("direction", &CapsuleCollider::direction);
    }

protected:
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::CapsuleAxis, {"X", eng::CapsuleAxis::X}, {"Y", eng::CapsuleAxis::Y},
                  {"Z", eng::CapsuleAxis::Z})
