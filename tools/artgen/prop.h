#pragma once
// A prop is a handful of meshes, one per material key; the file it goes into maps the keys to
// its own materials, so props can be built without knowing the file.

#include <map>
#include <string>

#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

class Prop {
public:
    // Appends `mesh` transformed by `transform`, tinted with `color` (linear) when given.
    void Add(const std::string& material, const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f));
    void Add(const std::string& material, const Mesh& mesh, const glm::mat4& transform,
             const glm::vec4& color);
    void Append(const Prop& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Darkens vertices close to the floor a little, a cheap contact shadow; `floorY` in prop space.
    void ShadeTowardsFloor(float floorY, float height, float strength);

    const std::map<std::string, Mesh>& Parts() const { return parts; }

private:
    std::map<std::string, Mesh> parts;
};

}  // namespace kurlos::artgen
