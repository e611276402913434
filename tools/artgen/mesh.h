#pragma once
// Triangle meshes as the generator builds them: flat attribute arrays that map one to one onto
// glTF accessors. Colours are linear RGBA (glTF's COLOR_0 convention).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kurlos::artgen {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    // Which body region a vertex belongs to; skinning uses it to keep weights from leaking
    // between limbs that happen to be close (a hand resting on a thigh).
    std::vector<uint8_t> regions;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    bool Empty() const { return indices.empty(); }

    uint32_t AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                       const glm::vec4& color = glm::vec4(1.0f));
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);  // counter-clockwise

    // Appends another mesh, transformed (normals by the inverse transpose).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void Transform(const glm::mat4& transform);
    void SetColor(const glm::vec4& color);
    void MultiplyColor(const glm::vec4& color);
    void SetRegion(uint8_t region);
    void FlipWinding();

    // Averages normals of vertices that share a position, so that seams of separately built
    // patches shade as one smooth surface.
    void WeldNormals(float epsilon = 1e-4f);
    // Recomputes normals from the triangles, then welds them.
    void ComputeSmoothNormals();

    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

glm::mat4 Translate(const glm::vec3& t);
glm::mat4 Scale(const glm::vec3& s);
glm::mat4 RotateX(float radians);
glm::mat4 RotateY(float radians);
glm::mat4 RotateZ(float radians);
// Translate * RotateY * RotateX * RotateZ * Scale, the order props are placed in.
glm::mat4 Place(const glm::vec3& t, const glm::vec3& eulerRadians = glm::vec3(0.0f),
                const glm::vec3& s = glm::vec3(1.0f));

}  // namespace kurlos::artgen
