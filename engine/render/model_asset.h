#pragma once
// A loaded model (glTF 2.0): the node tree with names and local placement, meshes with one sub-mesh
// per primitive, skins, materials mapped onto the engine's shaders, textures and animation clips.
// Plain data; the meshes reach the GPU on their first draw.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/animation_clip.h"

namespace eng {

class Material;
class Mesh;
class Texture;

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // index into meshes
    int skin = -1;  // index into skins
};

struct ModelMesh {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    std::vector<int> materials;  // per sub-mesh, index into materials (-1: the default material)
    bool skinned = false;        // has joints and weights
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;  // node indices, in the order the vertices' joint numbers use
    std::vector<glm::mat4> inverseBindMatrices;
    int skeleton = -1;  // the root joint node, when the file names one (else the joints' common root)
};

struct ModelAsset : Asset {
    KURLOS_OBJECT(ModelAsset, Asset)

    // Name(): the file name without folder and extension.
    std::string path;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // top-level nodes of the scene, in file order
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<AnimationClip> clips;

    int FindNode(std::string_view nodeName) const;  // -1 when absent
    const AnimationClip* FindClip(std::string_view clipName) const;
    // The node's matrix relative to the model's root.
    glm::mat4 NodeMatrix(int node) const;
    glm::mat4 LocalMatrix(int node) const;
};

// Loads .gltf (with its buffers and pictures beside it) or .glb. Null on failure, with the reason,
// which names the file, in *error.
std::shared_ptr<ModelAsset> LoadModel(const std::string& path, std::string* error = nullptr);

// The material that primitives without one get, shared.
const std::shared_ptr<Material>& DefaultModelMaterial();

}  // namespace eng
