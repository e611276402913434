/*
 * Builds the objects in two passes over the model's flat node array. A depth-first walk from the
 * roots creates and places an object for each node it reaches and records it under the node's
 * index. A second loop over the nodes then adds the renderers and looks joints up in that table,
 * so it depends on the walk having finished.
 */
#include "engine/render/model_instance.h"

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace eng {
namespace {

// Gives one material per entry of mesh.materials, in sub-mesh order. An index of -1, or one past
// the model's list, becomes the shared default, so positions never shift.
std::vector<std::shared_ptr<Material>> MaterialsOf(const ModelAsset& model, const ModelMesh& mesh) {
    std::vector<std::shared_ptr<Material>> list;
    for (int index : mesh.materials) {
        list.push_back(index >= 0 && index < static_cast<int>(model.materials.size())
                           ? model.materials[static_cast<std::size_t>(index)]
                           : DefaultModelMaterial());
    }
    return list;
}

}  // namespace

KURLOS_REGISTER(ModelInstance)

SceneObject& InstantiateModel(const std::shared_ptr<ModelAsset>& model, Scene& scene, SceneObject* parent) {
    SceneObject& root = parent ? parent->CreateChild(model->Name()) : scene.CreateRoot(model->Name());
    root.AddComponent<ModelInstance>().Model = model;

    // Objects first, so bones can be resolved whatever order the nodes come in.
    std::vector<SceneObject*> objects(model->nodes.size(), nullptr);
    // The stack is popped from the back, so roots {0, 4} are stored as {4, 0} and 0 is created
    // first; children are pushed in reverse for the same reason. pending and parents grow and
    // shrink together, and equal positions belong to each other.
    std::vector<int> pending(model->roots.rbegin(), model->roots.rend());
    std::vector<SceneObject*> parents(pending.size(), &root);
    while (!pending.empty()) {
        const int index = pending.back();
        SceneObject* under = parents.back();
        pending.pop_back();
        parents.pop_back();
        const ModelNode& node = model->nodes[static_cast<std::size_t>(index)];
        SceneObject& object = under->CreateChild(node.name);
        object.SetLocalPosition(node.translation);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        objects[static_cast<std::size_t>(index)] = &object;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            pending.push_back(*it);
            parents.push_back(&object);
        }
    }

    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
        const ModelNode& node = model->nodes[i];
        SceneObject* object = objects[i];
        // A node that the walk did not reach has no object, so its mesh is not drawn.
        if (!object || node.mesh < 0) continue;
        const ModelMesh& mesh = model->meshes[static_cast<std::size_t>(node.mesh)];
        // A skin on a mesh without joints and weights is ignored, and the mesh is drawn rigid.
        if (node.skin >= 0 && mesh.skinned) {
            const ModelSkin& skin = model->skins[static_cast<std::size_t>(node.skin)];
            auto& renderer = object->AddComponent<SkinnedMeshRenderer>();
            std::vector<Ref<SceneObject>> bones;
            // Joint order must be kept: vertices refer to bones by their position in this list.
            for (int joint : skin.joints) bones.emplace_back(objects[static_cast<std::size_t>(joint)]);
            renderer.SetBones(std::move(bones));
            renderer.SetBindPoses(skin.inverseBindMatrices);
            if (skin.skeleton >= 0) renderer.SetRootBone(objects[static_cast<std::size_t>(skin.skeleton)]);
            renderer.SetMesh(mesh.mesh);
            renderer.SetSharedMaterials(MaterialsOf(*model, mesh));
        } else {
            auto& renderer = object->AddComponent<MeshRenderer>();
            renderer.SetMesh(mesh.mesh);
            renderer.SetSharedMaterials(MaterialsOf(*model, mesh));
        }
    }
    return root;
}

}  // namespace eng
