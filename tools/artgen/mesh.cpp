/*
 * Builds and edits triangle meshes held as parallel per-vertex arrays plus a flat index list read
 * in threes. Vertices go in first, and the indices they return are then joined into triangles. The
 * five vertex arrays must stay equally long, because appending and welding use one index across
 * several of them. Transforming a mesh reuses the append path, and smooth normals finish with a
 * weld. The free functions at the end build the matrices that position a mesh.
 */
#include "tools/artgen/mesh.h"

#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

namespace kurlos::artgen {

// Grows all five vertex arrays together and returns the new vertex's index for use in triangles;
// the region stays 0 until SetRegion changes it.
uint32_t Mesh::AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                         const glm::vec4& color) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(color);
    regions.push_back(0);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Splits along the a-c diagonal, so the corners must follow one another around the outline for
// both halves to face the same way.
void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 4 vertices already here, index 2 of the other mesh
    // becomes 6.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Keeps normals perpendicular under uneven scaling: doubling x halves a normal's x before it
    // is renormalised. The 3x3 part must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = normalMatrix * other.normals[i];
        const float len = glm::length(n);
        normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
        uvs.push_back(other.uvs[i]);
        colors.push_back(other.colors[i]);
        regions.push_back(other.regions[i]);
    }
    for (size_t i = 0; i < other.indices.size(); i += 3) {
        // A mirroring transform turns the triangles inside out; keep them facing outwards.
        if (mirrored) {
            AddTriangle(base + other.indices[i], base + other.indices[i + 2], base + other.indices[i + 1]);
        } else {
            AddTriangle(base + other.indices[i], base + other.indices[i + 1], base + other.indices[i + 2]);
        }
    }
}

void Mesh::Transform(const glm::mat4& transform) {
    Mesh copy;
    copy.Append(*this, transform);
    *this = std::move(copy);
}

void Mesh::SetColor(const glm::vec4& color) {
    for (auto& c : colors) c = color;
}

void Mesh::MultiplyColor(const glm::vec4& color) {
    for (auto& c : colors) c *= color;
}

void Mesh::SetRegion(uint8_t region) {
    for (auto& r : regions) r = region;
}

void Mesh::FlipWinding() {
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    for (auto& n : normals) n = -n;
}

namespace {

struct QuantKey {
    int64_t x, y, z;
    bool operator==(const QuantKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct QuantHash {
    // Different keys may share a hash; the equality test on all three coordinates still keeps them
    // apart.
    size_t operator()(const QuantKey& k) const {
        return static_cast<size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
};

}  // namespace

// Groups vertices by rounded grid cell, not by measured distance. With epsilon 0.0001, x values
// 0.50003 and 0.49998 both round to 5000 and can share a normal. Epsilon must not be zero.
void Mesh::WeldNormals(float epsilon) {
    std::unordered_map<QuantKey, glm::vec3, QuantHash> sums;
    std::vector<QuantKey> keys(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 q = positions[i] / epsilon;
        keys[i] = {std::llround(q.x), std::llround(q.y), std::llround(q.z)};
        sums[keys[i]] += normals[i];
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 s = sums[keys[i]];
        const float len = glm::length(s);
        // Opposing normals can cancel out, as on the two sides of a thin sheet; each vertex then
        // keeps its own.
        if (len > 1e-8f) normals[i] = s / len;
    }
}

void Mesh::ComputeSmoothNormals() {
    std::vector<glm::vec3> accum(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);  // area weighted
        accum[indices[i]] += n;
        accum[indices[i + 1]] += n;
        accum[indices[i + 2]] += n;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        const float len = glm::length(accum[i]);
        normals[i] = len > 1e-12f ? accum[i] / len : glm::vec3(0, 1, 0);
    }
    WeldNormals();
}

// An empty mesh yields 1e30 here and -1e30 from BoundsMax, so min exceeds max.
glm::vec3 Mesh::BoundsMin() const {
    glm::vec3 m(1e30f);
    for (const auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    glm::vec3 m(-1e30f);
    for (const auto& p : positions) m = glm::max(m, p);
    return m;
}

glm::mat4 Translate(const glm::vec3& t) {
    return glm::translate(glm::mat4(1.0f), t);
}
glm::mat4 Scale(const glm::vec3& s) {
    return glm::scale(glm::mat4(1.0f), s);
}
glm::mat4 RotateX(float r) {
    return glm::rotate(glm::mat4(1.0f), r, glm::vec3(1, 0, 0));
}
glm::mat4 RotateY(float r) {
    return glm::rotate(glm::mat4(1.0f), r, glm::vec3(0, 1, 0));
}
glm::mat4 RotateZ(float r) {
    return glm::rotate(glm::mat4(1.0f), r, glm::vec3(0, 0, 1));
}

glm::mat4 Place(const glm::vec3& t, const glm::vec3& e, const glm::vec3& s) {
    // Applies right to left: with scale 2, no rotation and a shift of 1, x = 1 becomes 2, then 3.
    return Translate(t) * RotateY(e.y) * RotateX(e.x) * RotateZ(e.z) * Scale(s);
}

}  // namespace kurlos::artgen
