/*
 * Describes the collider's shape as its current mesh plus the object's transform; that mesh is
 * either set from outside or baked in place from a skinned pose.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"

namespace eng {

KURLOS_REGISTER(MeshCollider)

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> value) {
    mesh = std::move(value);
    MarkShapeChanged();
}

bool MeshCollider::BakeSkinned(const SkinnedMeshSource& source,
                               std::span<const glm::mat4> worldSkinMatrices) {
    const glm::mat4& toWorld = Owner().LocalToWorld();
    if (glm::determinant(glm::mat3(toWorld)) == 0.0f) {
        Log::Warning("Mesh collider's object is scaled to nothing; the collider was not baked.", this);
        return false;
    }
    // WorldShape applies the object's transform to the mesh later, so it is taken out of the skin
    // matrices here; otherwise it would count twice.
    const glm::mat4 toLocal = glm::inverse(toWorld);
    localSkin.resize(worldSkinMatrices.size());
    for (std::size_t i = 0; i < worldSkinMatrices.size(); ++i) localSkin[i] = toLocal * worldSkinMatrices[i];
    if (!baked) baked = std::make_shared<TriangleMesh>();
    if (!BakeSkinnedMesh(source, localSkin, *baked)) return false;
    // A later bake refills this same mesh, so it is set only once.
    if (mesh != baked) SetSharedMesh(baked);
    return true;
}

ColliderShape MeshCollider::WorldShape() const {
    return MeshShape{mesh, Owner().LocalToWorld()};
}

}  // namespace eng
