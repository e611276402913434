#pragma once
// Meshes: one interleaved vertex layout for everything (position, normal, uv, colour, four joints and
// weights), 32-bit indices, and sub-meshes that each take one material. The CPU arrays are the truth;
// the GPU copy follows lazily on the next draw after a change, vertices and indices each only when
// they changed (a strand that moves keeps its triangles). Dynamic meshes (strands rebuilt every
// frame) keep their buffers and only reallocate when the data outgrows them.

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/gl.h"

namespace eng {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};  // origin bottom-left, like every texture
    glm::u8vec4 color{255};
    glm::u8vec4 joints{0};  // indices into the renderer's bone list
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(Vertex) == 56, "the GPU layout in mesh.cpp assumes this packing");

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

enum class MeshUsage { Static, Dynamic };

class Mesh : public Asset {
    KURLOS_OBJECT(Mesh, Asset)

public:
    explicit Mesh(std::string name = {}, MeshUsage usage = MeshUsage::Static);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    MeshUsage Usage() const { return usage; }

    // Read access to the CPU arrays.
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    // Write access: the GPU copy of what was edited is refreshed before the next draw. Keep capacity
    // between rebuilds (clear() and refill) so a per-frame rebuild allocates nothing; leave the
    // indices alone when only the vertices move.
    std::vector<Vertex>& EditVertices();
    std::vector<std::uint32_t>& EditIndices();
    // Indices equal to the current ones count as unchanged.
    void SetData(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

    // No sub-meshes declared means one covering all indices.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    int SubMeshCount() const;
    SubMesh GetSubMesh(int index) const;

    const Bounds& GetBounds() const { return bounds; }
    void RecalculateBounds();
    // For builders that work out the box as they write the vertices.
    void SetBounds(const Bounds& value) { bounds = value; }
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();

    // Brings the GPU copy up to date; false without a context.
    bool Upload() const;
    // Binds the vertex array and draws one sub-mesh; does nothing without a context.
    void Draw(int subMesh) const;

    // GPU buffer sizes in elements, for checking that rebuilds reuse storage.
    std::size_t VertexCapacity() const { return vertexCapacity; }
    std::size_t IndexCapacity() const { return indexCapacity; }
    int BufferAllocations() const { return allocations; }
    // How many times each GPU buffer was written, for checking that unchanged data stays put.
    int VertexUploads() const { return vertexUploads; }
    int IndexUploads() const { return indexUploads; }

private:
    MeshUsage usage;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;

    mutable gl::Name vao;
    mutable gl::Name vbo;
    mutable gl::Name ibo;
    mutable std::size_t vertexCapacity = 0;
    mutable std::size_t indexCapacity = 0;
    mutable int allocations = 0;
    mutable int vertexUploads = 0;
    mutable int indexUploads = 0;
    mutable bool verticesDirty = true;
    mutable bool indicesDirty = true;
};

}  // namespace eng
