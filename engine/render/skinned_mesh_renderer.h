#pragma once
// A mesh deformed by a skeleton: an ordered list of bone scene objects (the mesh's joint numbers
// index it), their bind poses (inverse bind matrices) and a root bone. Swapping pieces on a
// character rebinds them by giving a new bone list. Each frame the skin matrices are
// bone world * bind pose, so the mesh follows its bones wherever the renderer's own object is.

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace eng {

class SkinnedMeshRenderer final : public MeshRenderer {
    KURLOS_COMPONENT(SkinnedMeshRenderer, MeshRenderer)

public:
    SceneObject* GetRootBone() const { return rootBone.Get(); }
    void SetRootBone(SceneObject* bone) { rootBone = bone; }
    const std::vector<Ref<SceneObject>>& GetBones() const { return bones; }
    void SetBones(std::vector<Ref<SceneObject>> list) { bones = std::move(list); }
    const std::vector<glm::mat4>& GetBindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<glm::mat4> poses) { bindPoses = std::move(poses); }

    // Skin matrices of the current pose, one per bone. A destroyed bone (or one without a bind
    // pose) follows the root bone, else this object, so a broken rig degrades instead of exploding.
    void ComputeSkin(std::vector<glm::mat4>& out) const;

    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue) override;

    static void Describe(Fields<SkinnedMeshRenderer>& f);

private:
    Ref<SceneObject> rootBone;
    std::vector<Ref<SceneObject>> bones;
    std::vector<glm::mat4> bindPoses;
    std::vector<glm::mat4> skin;  // this frame's, kept to avoid allocating every frame
};

}  // namespace eng
