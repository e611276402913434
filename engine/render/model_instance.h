#pragma once
// Turning a loaded model into scene objects: one object per node (names and local placement kept),
// a MeshRenderer for each node with a mesh, a SkinnedMeshRenderer with its bones resolved to the new
// objects for each skinned one. The new root is named after the model and carries a ModelInstance
// that keeps the model (and its clips) reachable for the animation system.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/model_asset.h"

namespace eng {

class Scene;
class SceneObject;

class ModelInstance final : public Component {
    KURLOS_COMPONENT(ModelInstance, Component)

public:
    std::shared_ptr<ModelAsset> Model;
};

// Builds under `parent`, or as a new root of `scene` when parent is null.
SceneObject& InstantiateModel(const std::shared_ptr<ModelAsset>& model, Scene& scene,
                              SceneObject* parent = nullptr);

}  // namespace eng
