#pragma once
// A box of `size` around `center`, both in object space, turned and scaled with the object.

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider final : public Collider {
    KURLOS_COMPONENT(BoxCollider, Collider)

public:
    glm::vec3 Center() const { return center; }
    glm::vec3 Size() const { return size; }
    void SetCenter(const glm::vec3& value);
    void SetSize(const glm::vec3& value);

    static void Describe(Fields<BoxCollider>& f) {
        f("center", &BoxCollider::center);
        f("size", &BoxCollider::size);
    }

protected:
    ColliderShape WorldShape() const override;

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace eng
