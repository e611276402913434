/*
 * Turns the current bone transforms into skin matrices and queues one draw for each sub-mesh that
 * has a material. Collect refreshes the skin member through ComputeSkin before handing it to the
 * draw items. The root bone, or the owner without one, supplies the fallback matrix, the world
 * matrix and the centre of the bounds.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/render_queue.h"

namespace eng {

KURLOS_REGISTER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& f) {
    f("RootBone", &SkinnedMeshRenderer::rootBone);
    f("Bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::ComputeSkin(std::vector<glm::mat4>& out) const {
    const SceneObject* fallback = rootBone ? rootBone.Get() : &Owner();
    out.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const SceneObject* bone = bones[i].Get();
        if (bone && i < bindPoses.size()) {
            // Order matters: the bind pose first takes a vertex into the bone's space, then the
            // bone carries it to the world.
            out[i] = bone->LocalToWorld() * bindPoses[i];
        } else {
            out[i] = fallback->LocalToWorld();
        }
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    // The bind-pose box carried by the root bone: cheap, and close enough for ordering and framing.
    if (!mesh) return MeshRenderer::WorldBounds();
    const SceneObject* anchor = rootBone ? rootBone.Get() : &Owner();
    const glm::vec3 center = anchor->Position();
    // Only the size is used, without rotation or scale: a mesh 2 units high reaches 1 above and
    // below the anchor.
    const glm::vec3 half = mesh->GetBounds().Size() * 0.5f;
    return Bounds{center - half, center + half};
}

void SkinnedMeshRenderer::Collect(RenderQueue& queue) {
    if (!mesh) return;
    ComputeSkin(skin);
    const SceneObject* anchor = rootBone ? rootBone.Get() : &Owner();
    const glm::mat4& world = anchor->LocalToWorld();
    const int subMeshes = mesh->SubMeshCount();
    for (int i = 0; i < subMeshes && i < MaterialCount(); ++i) {
        const Material* material = materials[static_cast<std::size_t>(i)].get();
        if (!material) continue;
        queue.Add(DrawItem{mesh.get(), i, material, world, skin, static_cast<std::uint32_t>(Layer & 31)});
    }
}

}  // namespace eng
