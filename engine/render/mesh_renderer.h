#pragma once
// Draws a mesh with one material per sub-mesh. The material list holds shared (authored) materials;
// GetMaterial(i) swaps slot i for this renderer's own copy on first access, so gameplay can recolour
// one object without touching the asset or any other renderer that uses it.
// Without a GL context the component only holds its data (the null renderer).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace eng {

class Material;
class RenderQueue;

class MeshRenderer : public Component {
    KURLOS_COMPONENT(MeshRenderer, Component)

public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // Reading and writing shared materials never copies.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> SharedMaterial(int index = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, int index = 0);

    // This renderer's own copy of slot `index`, made on first access; null past the list.
    std::shared_ptr<Material> GetMaterial(int index = 0);
    // Own copies of every slot (made where missing).
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Puts the given materials in the slots as they are; a later GetMaterial copies them again,
    // as they may be shared with whoever handed them over.
    void SetMaterials(std::vector<std::shared_ptr<Material>> list) { SetSharedMaterials(std::move(list)); }
    void SetMaterial(std::shared_ptr<Material> material, int index = 0) {
        SetSharedMaterial(std::move(material), index);
    }

    // 0..31, matched against each camera's culling mask.
    int Layer = 0;

    // The mesh's bounds in world space (an axis-aligned box around the transformed corners).
    virtual Bounds WorldBounds() const;

    // Adds this renderer's draws to the queue; the renderer service calls it once per frame.
    virtual void Collect(RenderQueue& queue);

    static void Describe(Fields<MeshRenderer>& f);

protected:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> owned;  // slot holds a copy this renderer made
};

}  // namespace eng
