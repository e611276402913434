/*
 * Writes the small rigged model of test::ModelBuilder to a temporary folder, loads it with
 * LoadModel and compares the result with the numbers the builder put in. A second group damages
 * one field of the builder's model before writing and expects loading to fail with a message
 * naming the file and that field. Animation sampling is also checked on a channel filled by hand.
 * Node, accessor and material indices here follow the order in which the builder adds things, so a
 * change there must be matched here.
 */
#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

TEST(Gltf, RoundTripKeepsHierarchySkinMaterialsAndClips) {
    test::ModelBuilder builder;
    testing_support::TempDir dir;
    std::string error;
    auto model = LoadModel(builder.Write("rig.gltf", dir.Path()), &error);
    ASSERT_TRUE(model) << error;

    EXPECT_EQ(model->Name(), "rig");
    ASSERT_EQ(model->nodes.size(), 4u);
    // Only node 0 is a root: the builder's scene lists it alone, and the other three nodes hang
    // below it.
    EXPECT_EQ(model->roots, std::vector<int>{0});
    const int hips = model->FindNode("jt_hips"), head = model->FindNode("jt_head");
    ASSERT_GE(hips, 0);
    ASSERT_GE(head, 0);
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(head)].parent, hips);
    EXPECT_EQ(model->nodes[0].children, (std::vector<int>{1, 3}));
    const ModelNode& headNode = model->nodes[static_cast<std::size_t>(head)];
    EXPECT_EQ(headNode.translation, glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(headNode.rotation.y, 0.7071068f, 1e-6f);
    EXPECT_EQ(headNode.scale, glm::vec3(2));
    // The matrix includes the parents: hips at y = 1 plus head at 0.5 gives 1.5. The head's own
    // rotation and scale don't move its origin.
    EXPECT_NEAR(model->NodeMatrix(head)[3].y, 1.5f, 1e-6f);

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{hips, head}));
    EXPECT_EQ(model->skins[0].skeleton, hips) << "the joints' own root when the file names none";
    // Column 3 holds the translation, so this is the -1 in y that the builder writes for the
    // second joint.
    EXPECT_EQ(model->skins[0].inverseBindMatrices[1][3].y, -1.0f);
    EXPECT_EQ(model->nodes[3].skin, 0);

    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& body = model->meshes[0];
    EXPECT_TRUE(body.skinned);
    EXPECT_EQ(body.materials, (std::vector<int>{0, 1}));
    ASSERT_EQ(body.mesh->SubMeshCount(), 2);
    // The two primitives become sub-meshes of one mesh. The first has 3 indices, so the second
    // starts at 3.
    EXPECT_EQ(body.mesh->GetSubMesh(1).indexStart, 3u);
    const auto& vertices = body.mesh->Vertices();
    // Both primitives point at the same four vertices in the file, but each gets its own copy: 2 x
    // 4 = 8.
    ASSERT_EQ(vertices.size(), 8u) << "each primitive brings its vertices";
    // The file has v = 0.25 for this corner, and 1 - 0.25 = 0.75.
    EXPECT_EQ(vertices[2].uv, glm::vec2(1, 0.75f)) << "v is flipped to count from the bottom";
    EXPECT_EQ(vertices[1].joints, glm::u8vec4(1, 0, 0, 0));
    // The file stores (2, 0, 0, 0) for this vertex; divided by its sum of 2 that is (1, 0, 0, 0).
    EXPECT_EQ(vertices[1].weights, glm::vec4(1, 0, 0, 0)) << "weights are normalised";
    EXPECT_EQ(vertices[0].normal, glm::vec3(0, 0, 1)) << "missing normals are computed";

    // The mesh uses only materials 0 and 1, yet the third is loaded too.
    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->materials[0]->GetShader()->Name(), "Kurlos/Toon");
    EXPECT_EQ(model->materials[0]->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(model->materials[0]->GetFloat("_RimStrength"), 0.75f);
    ASSERT_TRUE(model->materials[0]->GetTexture("_MainTex"));
    EXPECT_EQ(model->materials[0]->GetTexture("_MainTex")->ReadBack().At(1, 0), glm::u8vec4(0, 255, 0, 255));
    // The second material differs by its BLEND alpha mode, which selects the transparent shader;
    // its double-sided flag turns culling off. The third has nothing set but the name Eyes_Unlit,
    // and comes out unlit.
    EXPECT_EQ(model->materials[1]->GetShader()->Name(), "Kurlos/ToonTransparent");
    EXPECT_EQ(model->materials[1]->State().cull, CullMode::Off);
    EXPECT_EQ(model->materials[2]->GetShader()->Name(), "Kurlos/Unlit");

    const AnimationClip* idle = model->FindClip("Idle");
    ASSERT_TRUE(idle);
    // The clip lasts until the latest key of any channel: the translation ends at 2 and the
    // rotation at 3.
    EXPECT_EQ(idle->duration, 3.0f);
    const AnimationChannel* move = idle->Find("jt_head", ChannelPath::Translation);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->interpolation, Interpolation::Linear);
    // The keys are y = 0.5 at time 0 and y = 1.5 at time 2, so halfway at time 1 gives 1.0.
    EXPECT_NEAR(move->SampleVector(1.0f).y, 1.0f, 1e-6f);
    EXPECT_NEAR(move->SampleVector(9.0f).y, 1.5f, 1e-6f) << "clamped after the last key";
    const AnimationChannel* turn = idle->Find("jt_hips", ChannelPath::Rotation);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->interpolation, Interpolation::Step);
    // The rotation keys sit at 0, 1 and 3. Time 0.99 still shows the first, which is no turn (w =
    // 1), and time 1.5 shows the second, a quarter turn about y, with no blend towards the half
    // turn at 3.
    EXPECT_NEAR(turn->SampleRotation(0.99f).w, 1.0f, 1e-6f) << "step holds the earlier key";
    EXPECT_NEAR(turn->SampleRotation(1.5f).y, 0.7071068f, 1e-6f);
}

TEST(AnimationChannel, RotationsTakeTheShortestArc) {
    AnimationChannel channel;
    channel.path = ChannelPath::Rotation;
    channel.times = {0.0f, 1.0f};
    // The same 20-degree turn written with opposite signs: the halfway pose is still 10 degrees.
    const glm::quat a = glm::angleAxis(glm::radians(0.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation. Blending towards the negated one
    // without first flipping its sign would go the long way round and pass through 170 degrees at
    // the halfway point instead of 10.
    const glm::quat b = -glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    // Keys are stored as x, y, z, w, while glm's constructor takes w first, so the parts are
    // written out one by one.
    channel.values = {{a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}};
    const glm::quat half = channel.SampleRotation(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 10.0f, 1e-3f);
}

// One way to break the model. The label serves as both file name and test name, so it must be
// unique and hold only letters, digits or underscores. The message is the expected error without
// the leading path.
struct BadFileCase {
    const char* label;
    std::function<void(tinygltf::Model&)> spoil;
    const char* message;
};

class GltfBadFile : public ::testing::TestWithParam<BadFileCase> {};

// The damage is done in memory before Write, so the file on disk carries it and the loader meets
// it as it would in any file. The error must match in full, not just contain the field.
TEST_P(GltfBadFile, FailsWithTheFileAndTheField) {
    test::ModelBuilder builder;
    GetParam().spoil(builder.model);
    testing_support::TempDir dir;
    const std::string path = builder.Write(std::string(GetParam().label) + ".gltf", dir.Path());
    std::string error;
    EXPECT_FALSE(LoadModel(path, &error));
    EXPECT_EQ(error, path + ": " + GetParam().message);
}

// Each case breaks one reference or range: the model has 4 nodes and 3 materials, so 9, 42 and 7
// point at nothing. In the overrun case, 400 positions of 12 bytes need 4800 bytes, far more than
// the few hundred the buffer holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, GltfBadFile,
    ::testing::Values(
        BadFileCase{"child", [](tinygltf::Model& m) { m.nodes[1].children = {9}; },
                    "nodes[1].children: node 9 does not exist"},
        BadFileCase{"material", [](tinygltf::Model& m) { m.meshes[0].primitives[1].material = 7; },
                    "meshes[0].primitives[1].material: material 7 does not exist"},
        BadFileCase{"joint", [](tinygltf::Model& m) { m.skins[0].joints.push_back(42); },
                    "skins[0].joints: node 42 does not exist"},
        BadFileCase{"overrun", [](tinygltf::Model& m) { m.accessors[0].count = 400; },
                    "meshes[0].primitives[0].POSITION: accessor 0 reaches past the end of its buffer"},
        BadFileCase{"times",
                    [](tinygltf::Model& m) {
                        auto& bytes = m.buffers[0].data;
                        // Accessor 7 is the time input of the first channel, being the eighth one
                        // the builder creates.
                        const auto& view = m.bufferViews[static_cast<std::size_t>(m.accessors[7].bufferView)];
                        const float later = 5.0f;
                        // Overwrites only the first key, so the times 0, 2 become 5, 2.
                        std::memcpy(bytes.data() + view.byteOffset, &later, sizeof later);
                    },
                    "animations[0].channels[0].input: times are not ascending"},
        BadFileCase{"shader",
                    [](tinygltf::Model& m) {
                        m.materials[2].extras = tinygltf::Value(
                            tinygltf::Value::Object{{"shader", tinygltf::Value(std::string("Nope"))}});
                    },
                    "materials[2].extras.shader: unknown shader 'Nope'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Gltf, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(LoadModel("/nonexistent/rig.gltf", &error));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the system's own wording open.
    EXPECT_EQ(error.rfind("/nonexistent/rig.gltf: ", 0), 0u) << error;
}

}  // namespace
}  // namespace eng
