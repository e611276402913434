#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Builds a small rigged model: a root, two joints, a skinned mesh of two primitives, three materials,
// a texture and one clip with a linear and a step channel.
class ModelBuilder {
public:
    ModelBuilder() {
        model.asset.version = "2.0";
        model.buffers.emplace_back();

        const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        const std::vector<float> uvs = {0, 0, 1, 0, 1, 0.25f, 0, 1};
        const std::vector<std::uint8_t> joints = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
        const std::vector<float> weights = {1, 0, 0, 0, 2, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.25f, 0.75f, 0, 0};
        const std::vector<std::uint16_t> indices = {0, 1, 2, 0, 2, 3};
        std::vector<float> inverseBind(32, 0.0f);
        for (int m = 0; m < 2; ++m) {
            for (int d = 0; d < 4; ++d) inverseBind[static_cast<std::size_t>(m * 16 + d * 5)] = 1.0f;
        }
        inverseBind[16 + 13] = -1.0f;  // second joint's inverse bind moves down by 1

        const int pos = Accessor(positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
        const int uv = Accessor(uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 4);
        const int jt = Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4);
        const int wt = Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4);
        const int first = Accessor(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 3),
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
        const int second = Accessor(std::vector<std::uint16_t>(indices.begin() + 3, indices.end()),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
        const int ibm = Accessor(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
        const int times = Accessor(std::vector<float>{0.0f, 2.0f}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 2);
        const int moves = Accessor(std::vector<float>{0, 0.5f, 0, 0, 1.5f, 0}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 2);
        const int stepTimes = Accessor(std::vector<float>{0.0f, 1.0f, 3.0f}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 3);
        const int turns = Accessor(std::vector<float>{0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f, 0, 1, 0, 0},
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 3);

        tinygltf::Mesh mesh;
        mesh.name = "Body";
        for (int part = 0; part < 2; ++part) {
            tinygltf::Primitive prim;
            prim.attributes = {{"POSITION", pos}, {"TEXCOORD_0", uv}, {"JOINTS_0", jt}, {"WEIGHTS_0", wt}};
            prim.indices = part == 0 ? first : second;
            prim.material = part;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            mesh.primitives.push_back(prim);
        }
        model.meshes.push_back(mesh);

        tinygltf::Material skin;
        skin.name = "Skin";
        skin.pbrMetallicRoughness.baseColorFactor = {1.0, 0.5, 0.25, 1.0};
        skin.pbrMetallicRoughness.baseColorTexture.index = 0;
        skin.extras = tinygltf::Value(tinygltf::Value::Object{{"_RimStrength", tinygltf::Value(0.75)}});
        tinygltf::Material glass;
        glass.name = "Glass";
        glass.alphaMode = "BLEND";
        glass.doubleSided = true;
        tinygltf::Material eyes;
        eyes.name = "Eyes_Unlit";
        model.materials = {skin, glass, eyes};

        tinygltf::Image image;
        image.name = "skin.png";
        image.width = 2;
        image.height = 1;
        image.component = 4;
        image.bits = 8;
        image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        image.image = {255, 0, 0, 255, 0, 255, 0, 255};
        image.mimeType = "image/png";
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = 0;
        model.textures.push_back(texture);

        model.nodes.resize(4);
        model.nodes[0].name = "Character";
        model.nodes[0].children = {1, 3};
        model.nodes[1].name = "jt_hips";
        model.nodes[1].translation = {0, 1, 0};
        model.nodes[1].children = {2};
        model.nodes[2].name = "jt_head";
        model.nodes[2].translation = {0, 0.5, 0};
        model.nodes[2].rotation = {0, 0.7071068, 0, 0.7071068};
        model.nodes[2].scale = {2, 2, 2};
        model.nodes[3].name = "body";
        model.nodes[3].mesh = 0;
        model.nodes[3].skin = 0;

        tinygltf::Skin rig;
        rig.name = "Rig";
        rig.joints = {1, 2};
        rig.inverseBindMatrices = ibm;
        model.skins.push_back(rig);

        tinygltf::Animation idle;
        idle.name = "Idle";
        tinygltf::AnimationSampler linear;
        linear.input = times;
        linear.output = moves;
        linear.interpolation = "LINEAR";
        tinygltf::AnimationSampler step;
        step.input = stepTimes;
        step.output = turns;
        step.interpolation = "STEP";
        idle.samplers = {linear, step};
        tinygltf::AnimationChannel move;
        move.sampler = 0;
        move.target_node = 2;
        move.target_path = "translation";
        tinygltf::AnimationChannel turn;
        turn.sampler = 1;
        turn.target_node = 1;
        turn.target_path = "rotation";
        idle.channels = {move, turn};
        model.animations.push_back(idle);

        tinygltf::Scene scene;
        scene.nodes = {0};
        model.scenes.push_back(scene);
        model.defaultScene = 0;
    }

    std::string Write(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / ("kurlos_gltf_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        tinygltf::TinyGLTF io;
        EXPECT_TRUE(io.WriteGltfSceneToFile(&model, path, true, true, true, false));
        return path;
    }

    tinygltf::Model model;

private:
    template <class T>
    int Accessor(const std::vector<T>& data, int componentType, int type, std::size_t count) {
        auto& bytes = model.buffers[0].data;
        while (bytes.size() % 4) bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = data.size() * sizeof(T);
        bytes.resize(bytes.size() + view.byteLength);
        std::memcpy(bytes.data() + view.byteOffset, data.data(), view.byteLength);
        model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        if (type == TINYGLTF_TYPE_VEC3 && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            // POSITION needs bounds to be valid glTF.
            accessor.minValues = {0, 0, 0};
            accessor.maxValues = {1, 1, 1.5};
        }
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size()) - 1;
    }
};

TEST(Gltf, RoundTripKeepsHierarchySkinMaterialsAndClips) {
    ModelBuilder builder;
    std::string error;
    auto model = LoadModel(builder.Write("rig.gltf"), &error);
    ASSERT_TRUE(model) << error;

    EXPECT_EQ(model->Name(), "rig");
    ASSERT_EQ(model->nodes.size(), 4u);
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
    EXPECT_NEAR(model->NodeMatrix(head)[3].y, 1.5f, 1e-6f);

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{hips, head}));
    EXPECT_EQ(model->skins[0].skeleton, hips) << "the joints' own root when the file names none";
    EXPECT_EQ(model->skins[0].inverseBindMatrices[1][3].y, -1.0f);
    EXPECT_EQ(model->nodes[3].skin, 0);

    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& body = model->meshes[0];
    EXPECT_TRUE(body.skinned);
    EXPECT_EQ(body.materials, (std::vector<int>{0, 1}));
    ASSERT_EQ(body.mesh->SubMeshCount(), 2);
    EXPECT_EQ(body.mesh->GetSubMesh(1).indexStart, 3u);
    const auto& vertices = body.mesh->Vertices();
    ASSERT_EQ(vertices.size(), 8u) << "each primitive brings its vertices";
    EXPECT_EQ(vertices[2].uv, glm::vec2(1, 0.75f)) << "v is flipped to count from the bottom";
    EXPECT_EQ(vertices[1].joints, glm::u8vec4(1, 0, 0, 0));
    EXPECT_EQ(vertices[1].weights, glm::vec4(1, 0, 0, 0)) << "weights are normalised";
    EXPECT_EQ(vertices[0].normal, glm::vec3(0, 0, 1)) << "missing normals are computed";

    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->materials[0]->GetShader()->Name(), "Kurlos/Toon");
    EXPECT_EQ(model->materials[0]->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(model->materials[0]->GetFloat("_RimStrength"), 0.75f);
    ASSERT_TRUE(model->materials[0]->GetTexture("_MainTex"));
    EXPECT_EQ(model->materials[0]->GetTexture("_MainTex")->ReadBack().At(1, 0), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(model->materials[1]->GetShader()->Name(), "Kurlos/ToonTransparent");
    EXPECT_EQ(model->materials[1]->State().cull, CullMode::Off);
    EXPECT_EQ(model->materials[2]->GetShader()->Name(), "Kurlos/Unlit");

    const AnimationClip* idle = model->FindClip("Idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->duration, 3.0f);
    const AnimationChannel* move = idle->Find("jt_head", ChannelPath::Translation);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->interpolation, Interpolation::Linear);
    EXPECT_NEAR(move->SampleVector(1.0f).y, 1.0f, 1e-6f);
    EXPECT_NEAR(move->SampleVector(9.0f).y, 1.5f, 1e-6f) << "clamped after the last key";
    const AnimationChannel* turn = idle->Find("jt_hips", ChannelPath::Rotation);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->interpolation, Interpolation::Step);
    EXPECT_NEAR(turn->SampleRotation(0.99f).w, 1.0f, 1e-6f) << "step holds the earlier key";
    EXPECT_NEAR(turn->SampleRotation(1.5f).y, 0.7071068f, 1e-6f);
}

TEST(AnimationChannel, RotationsTakeTheShortestArc) {
    AnimationChannel channel;
    channel.path = ChannelPath::Rotation;
    channel.times = {0.0f, 1.0f};
    // The same 20-degree turn written with opposite signs: the halfway pose is still 10 degrees.
    const glm::quat a = glm::angleAxis(glm::radians(0.0f), glm::vec3(0, 1, 0));
    const glm::quat b = -glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    channel.values = {{a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}};
    const glm::quat half = channel.SampleRotation(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 10.0f, 1e-3f);
}

struct BadFileCase {
    const char* label;
    std::function<void(tinygltf::Model&)> spoil;
    const char* message;
};

class GltfBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(GltfBadFile, FailsWithTheFileAndTheField) {
    ModelBuilder builder;
    GetParam().spoil(builder.model);
    const std::string path = builder.Write(std::string(GetParam().label) + ".gltf");
    std::string error;
    EXPECT_FALSE(LoadModel(path, &error));
    EXPECT_EQ(error, path + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfBadFile,
    ::testing::Values(
        BadFileCase{"child", [](tinygltf::Model& m) { m.nodes[1].children = {9}; }, "nodes[1].children: node 9 does not exist"},
        BadFileCase{"material", [](tinygltf::Model& m) { m.meshes[0].primitives[1].material = 7; },
                    "meshes[0].primitives[1].material: material 7 does not exist"},
        BadFileCase{"joint", [](tinygltf::Model& m) { m.skins[0].joints.push_back(42); }, "skins[0].joints: node 42 does not exist"},
        BadFileCase{"overrun", [](tinygltf::Model& m) { m.accessors[0].count = 400; },
                    "meshes[0].primitives[0].POSITION: accessor 0 reaches past the end of its buffer"},
        BadFileCase{"times", [](tinygltf::Model& m) {
            auto& bytes = m.buffers[0].data;
            const auto& view = m.bufferViews[static_cast<std::size_t>(m.accessors[7].bufferView)];
            const float later = 5.0f;
            std::memcpy(bytes.data() + view.byteOffset, &later, sizeof later);
        }, "animations[0].channels[0].input: times are not ascending"},
        BadFileCase{"shader", [](tinygltf::Model& m) {
            m.materials[2].extras = tinygltf::Value(tinygltf::Value::Object{{"shader", tinygltf::Value(std::string("Nope"))}});
        }, "materials[2].extras.shader: unknown shader 'Nope'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Gltf, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(LoadModel("/nonexistent/rig.gltf", &error));
    EXPECT_EQ(error.rfind("/nonexistent/rig.gltf: ", 0), 0u) << error;
}

}  // namespace
}  // namespace eng
