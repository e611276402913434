#pragma once
// A sphere around `center` (object space); the radius grows with the object's largest scale.

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider final : public Collider {
    KURLOS_COMPONENT(SphereCollider, Collider)

public:
    glm::vec3 Center() const { return center; }
    float Radius() const { return radius; }
    void SetCenter(const glm::vec3& value);
    void SetRadius(float value);

    static void Describe(Fields<SphereCollider>& f) {
        f("center", &SphereCollider::center);
        f("radius", &SphereCollider::radius);
    }

protected:
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace eng
