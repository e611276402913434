/*
 * Checks how Mesh keeps its vertices and indices in memory in step with its GPU buffers. Rebuild
 * refills a mesh with quads, Upload sends what changed, and the mesh's own counters show whether
 * buffers were allocated again or merely refilled. The GlTest cases need a context, while the
 * plain ones check the arithmetic in memory and how a mesh behaves without any GL.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

using test::GlTest;

// Each quad adds 4 vertices and 6 indices, so 10 quads mean 40 vertices. Zero quads leave the mesh
// empty.
void Rebuild(Mesh& mesh, int quads) {
    mesh.EditVertices().clear();
    mesh.EditIndices().clear();
    for (int q = 0; q < quads; ++q)
        test::AppendQuad(mesh, {0, 0}, {1, 1}, static_cast<float>(q), {255, 255, 255, 255});
}

TEST_F(GlTest, DynamicRebuildsReuseBuffersAndGrowOnlyWhenNeeded) {
    Mesh mesh("strand", MeshUsage::Dynamic);
    Rebuild(mesh, 10);
    ASSERT_TRUE(mesh.Upload());
    EXPECT_EQ(mesh.VertexCapacity(), 40u);
    const int allocations = mesh.BufferAllocations();

    // The list includes an empty mesh, which must still upload successfully and keep its buffers.
    for (int quads : {10, 4, 9, 0, 10}) {  // never more than the first build
        Rebuild(mesh, quads);
        ASSERT_TRUE(mesh.Upload());
    }
    EXPECT_EQ(mesh.BufferAllocations(), allocations);
    EXPECT_EQ(mesh.VertexCapacity(), 40u);

    Rebuild(mesh, 11);  // a little more: grows with headroom for the next frames
    ASSERT_TRUE(mesh.Upload());
    EXPECT_EQ(mesh.BufferAllocations(), allocations + 2);  // vertices and indices
    // 11 quads need 44 vertices, more than the 40 there is room for, so the capacity grows by half
    // to 60. The 14 quads below need 56 and fit without another allocation.
    EXPECT_EQ(mesh.VertexCapacity(), 60u);
    Rebuild(mesh, 14);
    ASSERT_TRUE(mesh.Upload());
    EXPECT_EQ(mesh.BufferAllocations(), allocations + 2);
}

TEST_F(GlTest, OnlyWhatChangedIsUploadedAgain) {
    for (MeshUsage usage : {MeshUsage::Dynamic, MeshUsage::Static}) {
        SCOPED_TRACE(usage == MeshUsage::Dynamic ? "dynamic" : "static");
        Mesh mesh("strand", usage);
        Rebuild(mesh, 4);
        ASSERT_TRUE(mesh.Upload());
        int vertexUploads = mesh.VertexUploads();
        int indexUploads = mesh.IndexUploads();
        // Adds the expected uploads to the running counts, so each call checks just the step since
        // the one before.
        auto expectUploads = [&](int vertices, int indices) {
            ASSERT_TRUE(mesh.Upload());
            EXPECT_EQ(mesh.VertexUploads(), vertexUploads += vertices);
            EXPECT_EQ(mesh.IndexUploads(), indexUploads += indices);
        };

        for (Vertex& v : mesh.EditVertices()) v.position.z += 0.5f;  // the strand moves
        expectUploads(1, 0);
        // Normals live in the vertices, so recalculating them costs a vertex upload and leaves the
        // indices alone.
        mesh.RecalculateNormals();
        expectUploads(1, 0);
        expectUploads(0, 0);  // nothing changed

        const std::vector<Vertex> moved(mesh.Vertices());
        const std::vector<std::uint32_t> same(mesh.Indices());
        // The indices equal those already held and are not sent again. The vertices are equal too,
        // but setting them still counts as one upload.
        mesh.SetData(moved, same);
        expectUploads(1, 0);

        // Drops the six indices of the last quad, leaving 18 of 24.
        const std::vector<std::uint32_t> fewer(same.begin(), same.end() - 6);
        mesh.SetData(moved, fewer);
        expectUploads(1, 1);
        mesh.EditIndices().push_back(0);
        expectUploads(0, 1);
    }
}

TEST(Mesh, NormalsBoundsAndSubMeshes) {
    Mesh mesh;
    test::AppendQuad(mesh, {-1, -2}, {3, 4}, 0.5f, {255, 255, 255, 255});
    // Clears the normals first, so the values checked below can only come from the recalculation.
    for (auto& v : mesh.EditVertices()) v.normal = glm::vec3(0);
    mesh.RecalculateNormals();
    for (const auto& v : mesh.Vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(mesh.GetBounds().min, glm::vec3(-1, -2, 0.5f));
    EXPECT_EQ(mesh.GetBounds().max, glm::vec3(3, 4, 0.5f));

    // Until sub-meshes are set, one covers all the indices.
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);
    mesh.SetSubMeshes({{0, 3}, {3, 3}});
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3u);
    // An index past the end yields an empty sub-mesh instead of failing.
    EXPECT_EQ(mesh.GetSubMesh(5).indexCount, 0u);
}

TEST(NullRenderer, MeshesHoldTheirDataAndDrawNothing) {
    Mesh mesh("m", MeshUsage::Dynamic);
    Rebuild(mesh, 3);
    // With no GL context Upload reports false and Draw does nothing, but the 3 x 4 = 12 vertices
    // stay readable and no capacity is claimed.
    EXPECT_FALSE(mesh.Upload());
    mesh.Draw(0);
    EXPECT_EQ(mesh.Vertices().size(), 12u);
    EXPECT_EQ(mesh.VertexCapacity(), 0u);
}

}  // namespace
}  // namespace eng
