/*
 * Pairs each sub-mesh with the material in the same slot and hands the pairs to a render queue.
 * The owned flags run parallel to the material list and tell which slots hold a private clone:
 * GetMaterial sets a flag when it clones, and the shared setters clear it.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/render_queue.h"

namespace eng {

KURLOS_REGISTER(MeshRenderer)

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f("Mesh", &MeshRenderer::mesh);
    f("Materials", &MeshRenderer::materials);
    f("Layer", &MeshRenderer::Layer);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    owned.assign(materials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return materials[static_cast<std::size_t>(index)];
}

// Grows the list when needed: setting index 4 in a list of 2 makes 5 slots, with 2 and 3 null.
// Collect skips null slots.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    if (index < 0) return;
    if (index >= MaterialCount()) materials.resize(static_cast<std::size_t>(index) + 1);
    owned.resize(materials.size(), false);
    materials[static_cast<std::size_t>(index)] = std::move(material);
    owned[static_cast<std::size_t>(index)] = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    owned.resize(materials.size(), false);  // data files fill the list without the flags
    auto& slot = materials[static_cast<std::size_t>(index)];
    if (slot && !owned[static_cast<std::size_t>(index)]) {
        slot = slot->Clone();
        owned[static_cast<std::size_t>(index)] = true;
    }
    return slot;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::GetMaterials() {
    for (int i = 0; i < MaterialCount(); ++i) GetMaterial(i);
    return materials;
}

// All eight corners are transformed because a rotation can make any of them the extreme one.
// Without a mesh the box shrinks to the owner's position.
Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return Bounds{Owner().Position(), Owner().Position()};
    const Bounds& local = mesh->GetBounds();
    const glm::mat4& world = Owner().LocalToWorld();
    Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose max or min per axis: corner 5 takes max x, min y
        // and max z.
        const glm::vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                          (corner & 4) ? local.max.z : local.min.z);
        const glm::vec3 w = glm::vec3(world * glm::vec4(p, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

// Sub-meshes beyond the material list are not drawn, and surplus materials are ignored. The items
// hold raw pointers, so the mesh and materials must outlive the queue's use of them.
void MeshRenderer::Collect(RenderQueue& queue) {
    if (!mesh) return;
    const glm::mat4& world = Owner().LocalToWorld();
    const int subMeshes = mesh->SubMeshCount();
    for (int i = 0; i < subMeshes && i < MaterialCount(); ++i) {
        const Material* material = materials[static_cast<std::size_t>(i)].get();
        if (!material) continue;
        queue.Add(DrawItem{mesh.get(), i, material, world, {}, static_cast<std::uint32_t>(Layer & 31)});
    }
}

}  // namespace eng
