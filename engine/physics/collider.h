#pragma once
// The base of collider components. An enabled collider on an active object is in its world's
// physics scene on its layer; its shape follows its object's transform. Subclasses describe the
// shape in the object's own space and turn it into world space on request.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_scene.h"

namespace eng {

class PhysicsWorld;

class Collider : public Component {
    KURLOS_COMPONENT(Collider, Component)

public:
    ~Collider() override;

    int Layer() const { return layer; }
    // 0..31; anything else is refused with a warning.
    void SetLayer(int value);

    // The handle in the world's physics scene; empty while disabled.
    ColliderId Id() const { return id; }
    bool IsRegistered() const { return physics != nullptr; }

    // A ray against this collider alone, whatever its layer.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance);
    // The collider's point nearest to `p`: `p` itself inside a sphere, box or capsule, the nearest
    // surface point of a mesh. None while disabled.
    std::optional<glm::vec3> ClosestPoint(const glm::vec3& p);

    static void Describe(Fields<Collider>& f) { f("layer", &Collider::layer); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape in world space for the owner's current transform.
    virtual ColliderShape WorldShape() const = 0;
    // For setters of subclass fields: the shape is pushed again before the next query.
    void MarkShapeChanged() { shapeChanged = true; }

private:
    friend class PhysicsWorld;
    void Sync();

    int layer = kDefaultLayer;
    PhysicsWorld* physics = nullptr;
    ColliderId id;
    std::uint64_t syncedTransform = 0;
    bool shapeChanged = true;
};

}  // namespace eng
