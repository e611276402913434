/*
 * Holds vertices and indices on the CPU and mirrors them into GL buffers when drawn. Edits only
 * raise a dirty flag for the array concerned; Draw calls Upload, which creates the GL objects if
 * needed, rewrites the flagged buffers and leaves the vertex array bound for the draw call. Upload
 * is const, so the GL names, capacities, counters and flags it maintains are mutable.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/render/graphics_context.h"
#include "engine/render/render_state.h"

namespace eng {
namespace {

// Must run with the vertex array and the vertex buffer both bound, as each pointer call records
// the current buffer in the vertex array. Locations 0 to 5 have to match the shaders' inputs.
// Colour is normalised, so a byte of 255 reads as 1.0; joints are not, so bone 7 reads as 7.0.
void DescribeLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, weights)));
}

// Writes `bytes` into the bound buffer, growing it (by half again, to absorb growth over frames) only
// when it no longer fits. Returns the new capacity in bytes.
std::size_t Fill(GLenum target, std::size_t capacity, std::size_t bytes, const void* data, bool dynamic,
                 int* allocations) {
    if (!dynamic) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        ++*allocations;
        return bytes;
    }
    if (bytes > capacity) {
        // With room for 100 vertices (5600 bytes), needing 101 grows the buffer to 8400 bytes, or
        // 150 vertices; needing 200 goes straight to 200.
        capacity = std::max(bytes, capacity + capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        ++*allocations;
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draw to finish with it.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    return capacity;
}

}  // namespace

Mesh::Mesh(std::string n, MeshUsage u) : usage(u) {
    SetName(std::move(n));
}

Mesh::~Mesh() {
    if (vao.Live()) glDeleteVertexArrays(1, &vao.id);
    if (vbo.Live()) glDeleteBuffers(1, &vbo.id);
    if (ibo.Live()) glDeleteBuffers(1, &ibo.id);
}

// The flag is raised by this call, not by the writes. A reference kept past an upload no longer
// marks anything, so call again before each round of edits. Bounds are not updated either.
std::vector<Vertex>& Mesh::EditVertices() {
    verticesDirty = true;
    return vertices;
}

std::vector<std::uint32_t>& Mesh::EditIndices() {
    indicesDirty = true;
    return indices;
}

// The spans must not point into this mesh's own arrays, since assigning a vector from its own
// elements is undefined. Sub-meshes stay as they were, so a change in the index count may call for
// SetSubMeshes too.
void Mesh::SetData(std::span<const Vertex> v, std::span<const std::uint32_t> i) {
    vertices.assign(v.begin(), v.end());
    verticesDirty = true;
    if (!std::equal(i.begin(), i.end(), indices.begin(), indices.end())) {
        indices.assign(i.begin(), i.end());
        indicesDirty = true;
    }
    RecalculateBounds();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> value) {
    subMeshes = std::move(value);
}

int Mesh::SubMeshCount() const {
    return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size());
}

// An index out of range gives an empty range, which Draw skips.
SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex, not from a zero box, keeps the origin out of the bounds of a
    // mesh that lies away from it.
    bounds.min = bounds.max = vertices.front().position;
    for (const auto& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
}

void Mesh::RecalculateNormals() {
    for (auto& v : vertices) v.normal = glm::vec3(0.0f);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in the sum. Only triangles sharing an index are smoothed
        // together; separate vertices at the same position keep separate normals.
        const glm::vec3 n = glm::cross(vertices[b].position - vertices[a].position,
                                       vertices[c].position - vertices[a].position);
        vertices[a].normal += n;
        vertices[b].normal += n;
        vertices[c].normal += n;
    }
    for (auto& v : vertices) {
        const float length = glm::length(v.normal);
        // Vertices with no usable triangle, or whose normals cancel out, point up instead of being
        // divided by a length near zero.
        v.normal = length > 1e-12f ? v.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    verticesDirty = true;
}

bool Mesh::Upload() const {
    if (!GraphicsContext::Current()) return false;
    if (!vao.Live()) {
        GLuint ids[2] = {0, 0};
        GLuint array = 0;
        glGenVertexArrays(1, &array);
        glGenBuffers(2, ids);
        vao = gl::MakeName(array);
        vbo = gl::MakeName(ids[0]);
        ibo = gl::MakeName(ids[1]);
        // New buffers hold nothing, so the capacities restart at zero and both arrays are marked
        // for a full write, even if they were clean before.
        vertexCapacity = indexCapacity = 0;
        glBindVertexArray(vao.id);
        glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo.id);
        DescribeLayout();
        verticesDirty = indicesDirty = true;
    } else {
        // Needed even when nothing changed: Draw relies on this binding, and so does the index
        // write below.
        glBindVertexArray(vao.id);
    }
    const bool dynamic = usage == MeshUsage::Dynamic;
    if (verticesDirty) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
        // Capacity is kept in whole elements and rounds down. Growing from 3 vertices to 4
        // allocates 252 bytes, which is 4.5 vertices and is recorded as 4, so the buffer is never
        // taken to be larger than it is.
        vertexCapacity = Fill(GL_ARRAY_BUFFER, vertexCapacity * sizeof(Vertex),
                              vertices.size() * sizeof(Vertex), vertices.data(), dynamic, &allocations) /
                         sizeof(Vertex);
        ++vertexUploads;
        verticesDirty = false;
    }
    if (indicesDirty) {
        // The element buffer binding belongs to the vertex array, which is bound.
        indexCapacity = Fill(GL_ELEMENT_ARRAY_BUFFER, indexCapacity * sizeof(std::uint32_t),
                             indices.size() * sizeof(std::uint32_t), indices.data(), dynamic, &allocations) /
                        sizeof(std::uint32_t);
        ++indexUploads;
        indicesDirty = false;
    }
    return true;
}

// The shader program and draw state must be set beforehand. The range is cut to the indices
// present: start 6 and count 12 in a list of 12 draws 6 indices, or two triangles.
void Mesh::Draw(int subMesh) const {
    if (!Upload()) return;
    const SubMesh range = GetSubMesh(subMesh);
    const std::uint32_t end = std::min<std::uint32_t>(range.indexStart + range.indexCount,
                                                      static_cast<std::uint32_t>(indices.size()));
    // Checked before subtracting, as the unsigned difference would wrap to a huge count if the
    // range started past the end.
    if (end <= range.indexStart) return;
    RenderState::CountDraw((end - range.indexStart) / 3);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(end - range.indexStart), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.indexStart) * sizeof(std::uint32_t)));
}

}  // namespace eng
