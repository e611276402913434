#pragma once
// Flattens glTF files into world-space triangles for the preview: node transforms, skins bound
// by joint name to a shared rig (optionally posed by one of its clips), materials with decoded
// base-colour pictures.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kurlos::artpreview {

struct Texture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::vec4 Sample(glm::vec2 uv) const;  // bilinear, repeat, values as stored
};

struct Material {
    glm::vec4 baseColor{1.0f};
    glm::vec3 emissive{0.0f};
    const Texture* texture = nullptr;
    bool doubleSided = false;
    float metallic = 0.0f;
    bool unlit = false;  // the game picks its unlit shader for names ending in "Unlit"
    // Toon properties, defaults as the game's shader; materials override them through extras.
    glm::vec3 shadowColor{0.72f, 0.66f, 0.82f};
    float rampThreshold = 0.48f;
    float rampSoftness = 0.07f;
    glm::vec3 rimColor{1.0f, 0.78f, 0.6f};
    float rimStrength = 0.3f;
    float rimPower = 3.0f;
};

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

struct Triangle {
    Vertex v[3];
    const Material* material;
};

struct NamedTransform {
    glm::mat4 world;
};

class Scene {
public:
    // Loads a rig (skeleton and clips) whose joints every later skinned file binds to by name.
    bool LoadRig(const std::string& path, const std::string& clip, float time, std::string* error);
    bool Load(const std::string& path, const glm::mat4& placement, std::string* error);

    const std::vector<Triangle>& Triangles() const { return triangles; }
    // World transform of a node by name, from any loaded file (rig first).
    bool FindNode(const std::string& name, glm::mat4* world) const;

private:
    std::vector<Triangle> triangles;
    std::map<std::string, glm::mat4> rigJoints;  // joint name -> world transform
    std::map<std::string, glm::mat4> nodes;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Material>> materials;
};

}  // namespace kurlos::artpreview
