// Tubes along a path: where the rings stand, which way they face, and rebuilding in place.

#include "engine/curves/extrusion_segment.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/support/allocation_counter.h"

namespace eng {
namespace {

// A strand's flat triangle.
const std::vector<ExtrusionVertex> kTriangle{
    {{0, 0.5f}, {0, 1}, 0}, {{1, -0.5f}, {1, -1}, 0.33f}, {{-1, -0.5f}, {-1, -1}, 0.66f}};

// Samples run along +Z with +Y up, and their scale grows as 1, 2, 3 and so on, so a ring built
// from the wrong sample has the wrong size as well as the wrong place.
std::vector<CurveSample> StraightPath(int count, float step) {
    std::vector<CurveSample> path;
    for (int i = 0; i < count; ++i) {
        const float scale = 1.0f + static_cast<float>(i);
        path.emplace_back(glm::vec3(0, 0, step * static_cast<float>(i)), glm::vec3(0, 0, 1),
                          glm::vec3(0, 1, 0), glm::vec2(scale), 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    }
    return path;
}

class ExtrusionTest : public ::testing::Test {
protected:
    // The object is created in the member initialiser, which works only because world is declared
    // before it. The scale of 0.5 multiplies each sample's own scale.
    ExtrusionTest() : object(world.CreateObject("segment 0")) {
        renderer = &object.AddComponent<MeshRenderer>();
        segment = &object.AddComponent<ExtrusionSegment>();
        segment->SetShapeVertices(kTriangle);
        segment->SetScale(0.5f);
    }
    World world;
    SceneObject& object;
    MeshRenderer* renderer;
    ExtrusionSegment* segment;
};

TEST_F(ExtrusionTest, RingsStandAtEachSampleSizedByScaleAndTheSample) {
    segment->SetPath(StraightPath(3, 2.0f));
    const Mesh& mesh = *segment->GetMesh();
    EXPECT_EQ(renderer->GetMesh(), segment->GetMesh()) << "shown by the renderer beside it";
    ASSERT_EQ(mesh.Vertices().size(), 3u * 4u + 1u)
        << "three rings of the section plus its seam, and the tip";
    for (int ring = 0; ring < 3; ++ring) {
        // Ring sizes are 0.5, 1 and 1.5: the segment's scale times the sample's.
        const float size = 0.5f * (1.0f + static_cast<float>(ring));
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "ring " << ring << " point " << j);
            const Vertex& v = mesh.Vertices()[ring * 4 + j];
            // The fourth point wraps round to the first, so the seam shares its position and
            // normal and differs only in u, which is 1 there instead of 0.
            const ExtrusionVertex& p = kTriangle[j % 3];
            // +X stands on up x tangent, which is world +X for a path along +Z with +Y up.
            EXPECT_NEAR(glm::distance(v.position, glm::vec3(p.point * size, 2.0f * ring)), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(v.normal, glm::normalize(glm::vec3(p.normal, 0))), 0.0f, 1e-5f);
            EXPECT_FLOAT_EQ(v.uv.x, j == 3 ? 1.0f : p.u) << "the seam repeats the first point one turn on";
            // v runs from 0 to 1 over the path: the rings at z = 0, 2 and 4 get 0, 0.5 and 1.
            EXPECT_NEAR(v.uv.y, 0.5f * ring, 1e-6f);
        }
    }
    // The tip lies in the plane of the last ring, at its centre, so the cap is flat and the bounds
    // end at z = 4.
    EXPECT_EQ(mesh.Vertices().back().position, glm::vec3(0, 0, 4));
    EXPECT_EQ(mesh.GetBounds().max.z, 4.0f);
}

// Each triangle must face out of the tube (and the cap on along it), or it is culled from view.
TEST_F(ExtrusionTest, TrianglesFaceOutwards) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "counter-clockwise section" : "clockwise section");
        std::vector<ExtrusionVertex> shape = kTriangle;
        // Swapping two of the three points reverses the section's winding without moving its
        // outline, so the builder has to turn its triangles to suit either order.
        if (reversed) std::swap(shape[1], shape[2]);
        segment->SetShapeVertices(shape);
        segment->SetPath(StraightPath(4, 1.0f));
        const Mesh& mesh = *segment->GetMesh();
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        // Three spans of three sides with two triangles each make 18, and the cap at the far end
        // adds 3: 21 triangles, or 63 indices. No triangles are counted for the near end.
        ASSERT_EQ(idx.size(), (3u * 3u * 2u + 3u) * 3u);
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
            const glm::vec3 face = glm::cross(b - a, c - a);
            const glm::vec3 centre = (a + b + c) / 3.0f;
            const bool cap = t >= 3u * 3u * 2u * 3u;
            // The path runs through the origin of the section, so a side triangle's centre, with z
            // dropped, points away from the axis. The cap's triangles come last, from index 54 on.
            const glm::vec3 outward = cap ? glm::vec3(0, 0, 1) : glm::vec3(centre.x, centre.y, 0);
            EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST_F(ExtrusionTest, ARebuildWritesIntoTheSameStorage) {
    std::vector<CurveSample> path = StraightPath(24, 0.1f);
    segment->SetPath(path);
    const Mesh& mesh = *segment->GetMesh();
    const Vertex* storage = mesh.Vertices().data();
    // A copy, not a reference: the mesh is rebuilt in place, and a reference would only compare
    // the new indices with themselves.
    const std::vector<std::uint32_t> indices = mesh.Indices();

    for (CurveSample& s : path) s.location.x += 1.0f;
    // Counting starts after the path has been changed, so only the second SetPath is measured. The
    // sample count stays at 24, which lets the vertices fit the storage they already have.
    const testing_support::AllocationCount allocations;
    segment->SetPath(path);
    EXPECT_EQ(allocations.Since(), 0);
    EXPECT_EQ(mesh.Vertices().data(), storage);
    EXPECT_EQ(mesh.Indices(), indices);
    EXPECT_NEAR(mesh.Vertices()[0].position.x, 1.0f, 1e-6f);
}

TEST_F(ExtrusionTest, APathOfOneSampleLeavesTheMeshEmpty) {
    segment->SetPath(StraightPath(5, 1.0f));
    // One sample has no span to build. The longer path set just before makes sure that old rings
    // are cleared and not merely never made.
    segment->SetPath(StraightPath(1, 1.0f));
    EXPECT_TRUE(segment->GetMesh()->Vertices().empty());
    EXPECT_TRUE(segment->GetMesh()->Indices().empty());
    segment->SetPath(StraightPath(2, 1.0f));
    // Two samples give one span of 6 triangles plus the cap's 3, so 27 indices.
    EXPECT_EQ(segment->GetMesh()->Indices().size(), (3u * 2u + 3u) * 3u) << "indices follow the new count";
}

// On the GPU a reshaped strand is one vertex update into the buffers it already has.
class ExtrusionUploadTest : public test::GlTest {};

TEST_F(ExtrusionUploadTest, ARebuildUpdatesTheVerticesInPlace) {
    World world;
    auto& segment = world.CreateObject("segment 0").AddComponent<ExtrusionSegment>();
    segment.SetShapeVertices(kTriangle);
    std::vector<CurveSample> path = StraightPath(24, 0.1f);
    segment.SetPath(path);
    const Mesh& mesh = *segment.GetMesh();
    ASSERT_TRUE(mesh.Upload());
    // The first upload has to create the buffers, so the counts are taken after it and the checks
    // below compare only what the rebuild adds.
    const int allocations = mesh.BufferAllocations();
    const int vertexUploads = mesh.VertexUploads();
    const int indexUploads = mesh.IndexUploads();

    // Moving the samples keeps their number, so the triangles are unchanged and only vertex data
    // has to be sent again.
    for (CurveSample& s : path) s.location.y += 0.5f;
    segment.SetPath(path);
    ASSERT_TRUE(mesh.Upload());
    EXPECT_EQ(mesh.BufferAllocations(), allocations);
    EXPECT_EQ(mesh.VertexUploads(), vertexUploads + 1);
    EXPECT_EQ(mesh.IndexUploads(), indexUploads) << "the triangles stay";
}

}  // namespace
}  // namespace eng
