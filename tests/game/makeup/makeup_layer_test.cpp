/*
 * Tests when a touch puts makeup on the face, and how layers share one tool. The parameterized
 * test sends a press through the input and the interaction tool to a MakeupLayer, then checks
 * whether it painted. A smaller test calls SurfaceTextureCoord directly, and the last one switches
 * a MakeupTool between its layers. Objects with layers are built inactive and switched on once
 * their references are set.
 */
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "framework/scratch_and_paint/brush.h"
#include "game/makeup/makeup_layer.h"
#include "game/makeup/makeup_tool.h"
#include "tests/framework/interaction_tool/tool_fixture.h"

namespace kurlos::test {
namespace {

// A square face over the fixture's box, facing the camera above, with or without texture
// coordinates across it.
eng::MeshCollider& Face(eng::World& world, const char* name, float height, bool withUvs) {
    static const glm::vec3 corners[] = {
        {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    // This winding makes both normals point up: for the first triangle, (1, 0, 1) x (1, 0, 0) =
    // (0, 1, 0). Reversing the order would turn the face away from the camera.
    static const std::uint32_t indices[] = {0, 2, 1, 0, 3, 2};
    // u grows with x and v with z, so the middle of the square is (0.5, 0.5), the value the
    // painting case expects.
    static const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    eng::SceneObject& o = world.CreateObject(name);
    o.SetPosition({0, height, 0});
    auto& collider = o.AddComponent<eng::MeshCollider>();
    collider.SetSharedMesh(withUvs ? std::make_shared<eng::TriangleMesh>(corners, indices, uvs)
                                   : std::make_shared<eng::TriangleMesh>(corners, indices));
    return collider;
}

// One combination of conditions and its outcome; paints is true only where the other three flags
// are.
struct TouchCase {
    const char* name;
    bool itemChosen;
    bool faceHasUvs;
    bool surfaceIsTheFace;  // else the layer paints on another collider
    bool paints;
};

class MakeupTouchTest : public ToolTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(MakeupTouchTest, OnlyATouchOnTheFaceWithAnItemChosenPaints) {
    const TouchCase c = GetParam();
    eng::MeshCollider& face = Face(world, "Face", 1.8f, c.faceHasUvs);
    // It has texture coordinates of its own and lies far below the face, so in the AnotherCollider
    // case the touch still hits the face and only the mismatch of colliders prevents painting.
    eng::MeshCollider& elsewhere = Face(world, "Elsewhere", -3.0f, true);
    auto behaviour = std::make_shared<InteractionToolBehaviourSettings>();
    // Painting needs a texture coordinate, which a ray hit on a mesh can give and a shape hit
    // cannot, as SurfaceTextureCoordTest shows.
    behaviour->useSphereCast = false;
    InteractionTool& t = MakeTool(behaviour);

    eng::SceneObject& o = world.CreateObject("Lipstick");
    o.SetActive(false);
    auto& layer = o.AddComponent<MakeupLayer>();
    layer.Brush = &world.CreateObject("Brush", &o).AddComponent<Brush>();
    layer.InteractionTool = &t;
    layer.PaintSurface = c.surfaceIsTheFace ? static_cast<eng::Collider*>(&face) : &elsewhere;
    o.SetActive(true);
    if (c.itemChosen) layer.SetPaint(std::make_shared<MakeupObject>());
    int painted = 0;
    layer.OnPaint.Subscribe([&] { ++painted; });

    input.PointerDown(0, kOnTarget);
    Frames(6);
    // Holds in every case, so when nothing is painted the layer refused the touch; the tool did
    // not miss it.
    ASSERT_TRUE(t.IsInteracting());
    EXPECT_EQ(layer.HasPaint(), c.paints);
    EXPECT_EQ(painted > 0, c.paints);
    if (c.paints) {
        EXPECT_NEAR(t.InteractionHit().textureCoord.x, 0.5f, 0.05f);
        EXPECT_NEAR(t.InteractionHit().textureCoord.y, 0.5f, 0.05f);
    }
}

// Each case that must not paint changes a single condition of OnTheFace, so a failure points to
// that condition.
INSTANTIATE_TEST_SUITE_P(Touches, MakeupTouchTest,
                         ::testing::Values(TouchCase{"OnTheFace", true, true, true, true},
                                           TouchCase{"NoItemChosen", false, true, true, false},
                                           TouchCase{"NoTextureCoordinates", true, false, true, false},
                                           TouchCase{"AnotherCollider", true, true, false, false}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // no spaces or other punctuation and no duplicates.
                             return std::string(info.param.name);
                         });

TEST(SurfaceTextureCoordTest, AShapeHitHasNoTextureCoordinateEvenOnTheSurface) {
    eng::World world;
    eng::SceneObject& o = world.CreateObject("Face");
    auto& box = o.AddComponent<eng::BoxCollider>();
    eng::RaycastHit hit;
    hit.collider = &box;
    // The collider matches the surface, so it is the missing texture coordinate that leaves the
    // result empty.
    EXPECT_FALSE(SurfaceTextureCoord(hit, &box));
    EXPECT_FALSE(SurfaceTextureCoord(eng::RaycastHit{}, nullptr));
}

}  // namespace
}  // namespace kurlos::test

namespace kurlos::test {
namespace {

// The layers share one finger tool and one applicator: switching layers must leave them on.
TEST_F(ToolTest, SwitchingLayersLeavesTheSharedToolAndApplicatorOn) {
    InteractionTool& t = MakeTool();
    eng::SceneObject& applicator = world.CreateObject("Applicator");
    auto& look = applicator.AddComponent<InteractionToolController>();
    eng::SceneObject& o = world.CreateObject("Makeup");
    o.SetActive(false);
    std::vector<MakeupLayerEntry> entries;
    for (MakeupLayerType type :
         {MakeupLayerType::LIPSTICK, MakeupLayerType::EYESHADOW, MakeupLayerType::STICKER}) {
        auto& layer = world.CreateObject("Layer", &o).AddComponent<MakeupLayer>();
        layer.InteractionTool = &t;
        layer.InteractionToolController = &look;
        // Layers start disabled, so a layer found enabled in the loop below was enabled by
        // SetLayer.
        layer.SetEnabled(false);
        entries.push_back({type, &layer});
    }
    auto& tool = o.AddComponent<MakeupTool>();
    tool.Layers = entries;
    o.SetActive(true);

    // The order moves both ways through the list and returns to EYESHADOW, a layer that was
    // already used and left. A layer switched off after its successor came on could take the
    // shared tool and applicator down with it, so both are checked after every switch.
    for (MakeupLayerType type : {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK,
                                 MakeupLayerType::STICKER, MakeupLayerType::EYESHADOW}) {
        tool.SetLayer(type);
        EXPECT_TRUE(t.Enabled()) << static_cast<int>(type);
        EXPECT_TRUE(applicator.ActiveSelf()) << static_cast<int>(type);
        EXPECT_TRUE(tool.Layer(type)->Enabled());
    }
    // With the whole makeup tool off no layer needs the shared objects, so here they must go off.
    tool.SetEnabled(false);
    EXPECT_FALSE(t.Enabled());
    EXPECT_FALSE(applicator.ActiveSelf());
}

}  // namespace
}  // namespace kurlos::test
