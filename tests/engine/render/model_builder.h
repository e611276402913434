/*
 * Fills a tinygltf model in memory with geometry, materials, a node tree, a skin and a clip, and
 * writes it out as one .gltf file. The constructor does all the filling, and a test may then
 * change the public model before calling Write. All binary data goes through Accessor, which
 * appends it to a single buffer and returns an index. glTF parts refer to each other by such
 * indices, so the order in which things are added here is part of what the tests rely on.
 */
#pragma once
// A small rigged glTF model built in memory with tinygltf, for loader and asset tests.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

// Builds a small rigged model: a root, two joints, a skinned mesh of two primitives, three materials,
// a texture and one clip with a linear and a step channel.
class ModelBuilder {
public:
    ModelBuilder() {
        model.asset.version = "2.0";
        // Accessor writes into buffer 0, so that buffer must exist before the first call.
        model.buffers.emplace_back();

        // The corners of a unit square at z = 0, counter-clockwise, so the computed normals point
        // along +z. No normals are stored, which leaves them to the loader.
        const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        // The third corner has v = 0.25 instead of 1, a value that changes visibly when v is
        // flipped.
        const std::vector<float> uvs = {0, 0, 1, 0, 1, 0.25f, 0, 1};
        // Four joint slots per vertex. The numbers count within the skin's joint list, not among
        // the nodes: 0 means node 1 and 1 means node 2.
        const std::vector<std::uint8_t> joints = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
        // The second vertex's weights add up to 2 on purpose, to show whether the loader
        // normalises them.
        const std::vector<float> weights = {1, 0, 0, 0, 2, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.25f, 0.75f, 0, 0};
        const std::vector<std::uint16_t> indices = {0, 1, 2, 0, 2, 3};
        std::vector<float> inverseBind(32, 0.0f);
        for (int m = 0; m < 2; ++m) {
            // The diagonal of a 4x4 matrix sits at 0, 5, 10 and 15, hence d * 5. With m * 16 this
            // makes two identity matrices.
            for (int d = 0; d < 4; ++d) inverseBind[static_cast<std::size_t>(m * 16 + d * 5)] = 1.0f;
        }
        // Matrices are stored by column, so element 13 is the y translation, and 16 skips the
        // first matrix.
        inverseBind[16 + 13] = -1.0f;  // second joint's inverse bind moves down by 1

        const int pos = Accessor(positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
        const int uv = Accessor(uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 4);
        const int jt = Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4);
        const int wt = Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4);
        // Three 16-bit indices take 6 bytes, so the next call to Accessor has to pad before it
        // writes.
        const int first = Accessor(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 3),
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
        const int second = Accessor(std::vector<std::uint16_t>(indices.begin() + 3, indices.end()),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
        const int ibm = Accessor(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
        const int times =
            Accessor(std::vector<float>{0.0f, 2.0f}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 2);
        const int moves = Accessor(std::vector<float>{0, 0.5f, 0, 0, 1.5f, 0}, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                   TINYGLTF_TYPE_VEC3, 2);
        // The rotation has its own key times and runs to 3, past the translation's last key at 2.
        const int stepTimes = Accessor(std::vector<float>{0.0f, 1.0f, 3.0f}, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                       TINYGLTF_TYPE_SCALAR, 3);
        // Quaternions in glTF order x, y, z, w: no turn, a quarter turn and a half turn about y.
        const int turns = Accessor(std::vector<float>{0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f, 0, 1, 0, 0},
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 3);

        tinygltf::Mesh mesh;
        mesh.name = "Body";
        for (int part = 0; part < 2; ++part) {
            tinygltf::Primitive prim;
            // Both primitives share all the vertex accessors and differ only in their indices and
            // material.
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
        // Refers to texture 0, which is added further down and points to image 0. The indices are
        // looked up only on loading, so the order between the lists doesn't matter.
        skin.pbrMetallicRoughness.baseColorTexture.index = 0;
        // Extras carry engine properties that glTF has no field for; the loader is expected to set
        // this one on the material by its name.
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
        // Two RGBA pixels in one row, red and then green: 2 x 1 x 4 = 8 bytes.
        image.image = {255, 0, 0, 255, 0, 255, 0, 255};
        image.mimeType = "image/png";
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = 0;
        model.textures.push_back(texture);

        // The tree is 0 with children 1 and 3, and 1 with child 2. Sizing the list first lets the
        // nodes be filled in by index.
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
        // The order matters twice: vertex joint numbers and inverse bind matrices both follow it.
        // No skeleton node is named, so the loader has to find the root joint itself.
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
        // Channels pick a sampler by its place in this list, so linear must stay 0 and step 1.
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
        // Stores a copy, so the clip has to be complete by now.
        model.animations.push_back(idle);

        tinygltf::Scene scene;
        scene.nodes = {0};
        model.scenes.push_back(scene);
        model.defaultScene = 0;
    }

    // Writes a self-contained .gltf (buffers and pictures embedded) into `dir`; returns its path.
    std::string Write(const std::string& name, const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        tinygltf::TinyGLTF io;
        // The flags embed the pictures and the buffers, indent the JSON and choose text over
        // binary. A failed write marks the test as failed but doesn't stop it, so the path is
        // returned either way.
        EXPECT_TRUE(io.WriteGltfSceneToFile(&model, path, true, true, true, false));
        return path;
    }

    // Public so that a test can damage single fields between construction and Write.
    tinygltf::Model model;

private:
    // Appends the data to buffer 0, describes it with a new buffer view and accessor, and returns
    // the accessor's index. The count is in elements, not numbers: 12 floats as VEC3 count as 4.
    // Nothing checks it against the size of the data.
    template <class T>
    int Accessor(const std::vector<T>& data, int componentType, int type, std::size_t count) {
        auto& bytes = model.buffers[0].data;
        while (bytes.size() % 4) bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken after the padding and before the resize, so it marks where this block begins, on a
        // multiple of 4. For example, 6 bytes of indices starting at 160 end at 166, and the next
        // block starts at 168.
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

}  // namespace eng::test
