#pragma once
// A triangle mesh in object space, carried by the object's transform. The mesh is either shared
// (SetSharedMesh) or baked by the collider itself from a skinned mesh's current pose; re-baking
// reuses the collider's buffers and its tree is rebuilt.

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/skinned_bake.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

class MeshCollider final : public Collider {
    KURLOS_COMPONENT(MeshCollider, Collider)

public:
    const std::shared_ptr<const TriangleMesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> value);

    // Bakes the pose given by world-space skin matrices (bone world * inverse bind) into this
    // collider's own mesh, brought into the object's space so that it then moves with the object.
    // False, with the mesh kept, when the source is inconsistent or the object is scaled to nothing.
    bool BakeSkinned(const SkinnedMeshSource& source, std::span<const glm::mat4> worldSkinMatrices);

protected:
    ColliderShape WorldShape() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh;
    std::shared_ptr<TriangleMesh> baked;
    std::vector<glm::mat4> localSkin;
};

}  // namespace eng
