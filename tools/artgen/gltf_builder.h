#pragma once
// Fills a tinygltf model piece by piece and writes it as one self-contained .glb: every buffer
// and picture goes into the binary chunk, so a file is one asset address.

#include <string>
#include <vector>

#include <tiny_gltf.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "tools/artgen/image.h"
#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

struct MaterialDesc {
    std::string name;
    glm::vec4 baseColor{1.0f};  // linear
    int texture = -1;           // texture index, or none
    float roughness = 0.8f;
    float metallic = 0.0f;
    bool doubleSided = false;
    bool blend = false;
    glm::vec3 emissive{0.0f};  // linear; lamp bulbs and glowing bits
    nlohmann::json extras;     // renderer hints, e.g. {"toon": {...}}
};

// Four joints and weights per vertex.
struct VertexSkin {
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
};

struct MeshPart {
    const Mesh* mesh = nullptr;
    int material = -1;
    const VertexSkin* skin = nullptr;  // optional
};

struct NodeDesc {
    std::string name;
    int parent = -1;  // -1 puts the node at the scene root
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
    int camera = -1;
    nlohmann::json extras;
};

struct AnimationChannelDesc {
    int node = -1;
    std::string path;  // "translation", "rotation" or "scale"
    std::vector<float> times;
    std::vector<float> values;  // 3 or 4 floats per key
};

class GltfBuilder {
public:
    GltfBuilder();

    int AddImage(const Image& image, const std::string& name);
    int AddTexture(int image, bool repeat = true);
    int AddTexture(const Image& image, const std::string& name, bool repeat = true);
    int AddMaterial(const MaterialDesc& desc);
    int AddMesh(const std::string& name, const std::vector<MeshPart>& parts);
    int AddNode(const NodeDesc& desc);
    int AddSkin(const std::string& name, const std::vector<int>& joints,
                const std::vector<glm::mat4>& inverseBinds, int skeleton);
    int AddPerspectiveCamera(const std::string& name, float yfovRadians, float znear, float zfar);
    int AddAnimation(const std::string& name, const std::vector<AnimationChannelDesc>& channels,
                     const nlohmann::json& extras = nlohmann::json());

    int FindNode(const std::string& name) const;
    tinygltf::Model& Model() { return model; }

    // Writes the .glb; returns false with a message on failure.
    bool Save(const std::string& path, std::string* error) const;

private:
    int AddBufferView(const void* data, size_t bytes, int target);
    int AddAccessor(const void* data, size_t count, int componentType, int type, int target,
                    bool withBounds = false, bool normalized = false);

    tinygltf::Model model;
};

// nlohmann::json to tinygltf's own value type, for extras.
tinygltf::Value ToValue(const nlohmann::json& j);

}  // namespace kurlos::artgen
