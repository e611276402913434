// Bending copies of a mesh along a path: how many fit, where they lie, and how the source is placed.

#include "engine/curves/mesh_bender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/case_name.h"

namespace eng {
namespace {

struct RepeatCase {
    std::string words;
    float path;
    float source;
    float spacing;
    int copies;
};

class RepeatCounts : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCounts, WholeCopiesFitThePath) {
    const RepeatCase& c = GetParam();
    EXPECT_EQ(MeshBender::RepeatCount(c.path, c.source, c.spacing), c.copies);
}

// Gaps lie only between copies: length 1 with spacing 1 on a path of 10 fits 5, the last ending at
// 9. In the exact fit, 3 x 0.1 + 2 x 0.2 = 0.7, but floats cannot hold these values exactly, so
// rounding must not cost the third copy. Flat dots stand at 0, 2 and so on up to 10, which makes
// 6. When length plus spacing is zero or negative the copies would not advance, and the count is 0
// instead of a division by zero or an endless row.
INSTANTIATE_TEST_SUITE_P(Table, RepeatCounts,
                         ::testing::Values(RepeatCase{"dashes with gaps as long", 10, 1, 1, 5},
                                           RepeatCase{"dashes end to end", 10, 1, 0, 10},
                                           RepeatCase{"a short remainder is left empty", 10, 3, 0.5f, 3},
                                           RepeatCase{"the path exactly fits", 0.7f, 0.1f, 0.2f, 3},
                                           RepeatCase{"a path shorter than one copy", 0.5f, 1, 0, 0},
                                           RepeatCase{"flat dots", 10, 0, 2, 6},
                                           RepeatCase{"copies that never move on", 10, 0, 0, 0},
                                           RepeatCase{"overlap that goes backwards", 10, 1, -2, 0}),
                         [](const auto& info) { return testing_support::CaseName(info.param.words); });

// A bar two units long along X, from x = 0 to 2, with a hump in y at its middle.
std::shared_ptr<Mesh> Bar() {
    // Three vertices are enough: the ends show where a copy begins and stops, and the raised
    // middle shows which way is up and where half the length falls.
    auto mesh = std::make_shared<Mesh>("Bar");
    std::vector<Vertex> vertices(3);
    vertices[0].position = {0, 0, 0};
    vertices[1].position = {1, 0.2f, 0};
    vertices[2].position = {2, 0, 0};
    const std::vector<std::uint32_t> indices{0, 1, 2};
    mesh->SetData(vertices, indices);
    return mesh;
}

// Eleven samples along +X, 10 units, up +Y.
std::vector<CurveSample> Guide() {
    // The inclusive bound gives eleven samples for ten spans of one unit, so distance along the
    // path equals x.
    std::vector<CurveSample> path;
    for (int i = 0; i <= 10; ++i)
        path.emplace_back(glm::vec3(static_cast<float>(i), 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                          glm::vec2(1), 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    return path;
}

class MeshBenderTest : public ::testing::Test {
protected:
    MeshBenderTest() {
        auto& object = world.CreateObject("segment 1 mesh");
        renderer = &object.AddComponent<MeshRenderer>();
        bender = &object.AddComponent<MeshBender>();
    }
    World world;
    MeshRenderer* renderer;
    MeshBender* bender;
};

// Translated to centre it, turned so its length runs along Z (the path), then halved along that
// length: the order matters, as halving before the turn would halve its width instead.
TEST_F(MeshBenderTest, RepeatLaysPlacedCopiesEndToEndWithSpacing) {
    // In numbers: x from 0 to 2 becomes -1 to 1, the turn of -90 degrees about Y puts that on z,
    // and halving leaves -0.5 to 0.5, a copy one unit long. With spacing 1, the five copies cover
    // 0 to 1, 2 to 3 and so on up to 8 to 9.
    bender->SetSource(Bar(), {-1, 0, 0}, {0, -90, 0}, {1, 1, 0.5f});
    bender->SetPath(Guide(), 1.0f);
    EXPECT_FLOAT_EQ(bender->PathLength(), 10.0f);
    ASSERT_EQ(bender->CopyCount(), 5);
    const Mesh& mesh = *bender->GetMesh();
    EXPECT_EQ(renderer->GetMesh(), bender->GetMesh());
    ASSERT_EQ(mesh.Vertices().size(), 15u);
    ASSERT_EQ(mesh.Indices().size(), 15u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Starting values lie outside the path's 0 to 10, so the first vertex replaces both.
        float low = 100, high = -100;
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 p = mesh.Vertices()[k * 3 + i].position;
            low = std::min(low, p.x);
            high = std::max(high, p.x);
            EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        }
        // A copy starts at its own offset although the placed source is centred on zero, so the
        // source's lowest z has to land on the start of its slot.
        EXPECT_NEAR(low, 2.0f * k, 1e-5f);
        EXPECT_NEAR(high, 2.0f * k + 1.0f, 1e-5f);
        EXPECT_NEAR(mesh.Vertices()[k * 3 + 1].position.y, 0.2f, 1e-5f) << "the hump stands on the path's up";
        // Each copy's indices are shifted by the three vertices of every copy before it;
        // unshifted, all triangles would draw the first copy.
        EXPECT_EQ(mesh.Indices()[k * 3 + 2], static_cast<std::uint32_t>(k * 3 + 2));
    }
}

TEST_F(MeshBenderTest, StretchSpansTheWholePathOnABend) {
    // A right angle: 5 along +X, then 5 along +Z.
    std::vector<CurveSample> path;
    path.emplace_back(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec2(1), 0.0f, 0.0f,
                      0.0f, 0.0f, 0, 0.0f);
    path.emplace_back(glm::vec3(5, 0, 0), glm::vec3(1, 0, 1), glm::vec3(0, 1, 0), glm::vec2(1), 0.0f, 0.0f,
                      0.0f, 0.0f, 0, 0.0f);
    path.emplace_back(glm::vec3(5, 0, 5), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec2(1), 0.0f, 0.0f,
                      0.0f, 0.0f, 0, 0.0f);
    // The length stays at 2 here, since Stretch fits the source to the path whatever its size. Its
    // ends and middle map to distances 0, 10 and 5 along the path.
    bender->SetSource(Bar(), {-1, 0, 0}, {0, -90, 0}, {1, 1, 1}, BendFillingMode::Stretch);
    bender->SetPath(path, 0.0f);
    ASSERT_EQ(bender->CopyCount(), 1);
    const auto& v = bender->GetMesh()->Vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(glm::distance(v[0].position, glm::vec3(0, 0, 0)), 0.0f, 1e-5f);
    // The middle sample sits at distance 5, so the hump lands exactly on it and rises 0.2 along
    // its up, with no blending between samples.
    EXPECT_NEAR(glm::distance(v[1].position, glm::vec3(5, 0.2f, 0)), 0.0f, 1e-5f) << "half way is the corner";
    EXPECT_NEAR(glm::distance(v[2].position, glm::vec3(5, 0, 5)), 0.0f, 1e-5f);
}

TEST_F(MeshBenderTest, NoPathOrNoSourceLeavesTheMeshEmpty) {
    bender->SetSource(Bar(), {-1, 0, 0}, {0, -90, 0}, {1, 1, 0.5f});
    bender->SetPath(Guide(), 1.0f);
    // The mesh is filled first, so this shows that an empty path removes the earlier copies.
    bender->SetPath({}, 1.0f);
    EXPECT_TRUE(bender->GetMesh()->Vertices().empty());
    EXPECT_TRUE(bender->GetMesh()->Indices().empty());
    // Now the other way round: the path is good but there is no source, and setting the path must
    // still give zero copies and an empty mesh.
    bender->SetSource(nullptr, {}, {}, glm::vec3(1));
    bender->SetPath(Guide(), 1.0f);
    EXPECT_EQ(bender->CopyCount(), 0);
    EXPECT_TRUE(bender->GetMesh()->Vertices().empty());
}

}  // namespace
}  // namespace eng
