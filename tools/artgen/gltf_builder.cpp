/*
 * Assembles a glTF model in memory and writes it out as one binary file. The Add methods append to
 * the model and return the index of the new entry, which callers pass to later calls, so images
 * come before textures, textures before materials, and parent nodes before children. Binary data
 * goes through AddBufferView, which copies it into buffer 0, so callers may free their arrays as
 * soon as a call returns. Save writes what has been added so far and leaves the model unchanged.
 */
#include "tools/artgen/gltf_builder.h"

#include <cstring>

namespace kurlos::artgen {

// Converts JSON recursively, keeping object keys and array order. Integers are tested before
// general numbers because is_number is also true for them, and testing it first would turn 3 into
// a double. What passes none of the tests is treated as an object.
tinygltf::Value ToValue(const nlohmann::json& j) {
    if (j.is_null()) return tinygltf::Value();
    if (j.is_boolean()) return tinygltf::Value(j.get<bool>());
    if (j.is_number_integer()) return tinygltf::Value(j.get<int>());
    if (j.is_number()) return tinygltf::Value(j.get<double>());
    if (j.is_string()) return tinygltf::Value(j.get<std::string>());
    if (j.is_array()) {
        tinygltf::Value::Array a;
        for (const auto& e : j) a.push_back(ToValue(e));
        return tinygltf::Value(std::move(a));
    }
    tinygltf::Value::Object o;
    for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = ToValue(it.value());
    return tinygltf::Value(std::move(o));
}

// Creates the one buffer and the one scene up front, since the other methods use index 0 of both
// directly.
GltfBuilder::GltfBuilder() {
    model.asset.version = "2.0";
    model.asset.generator = "kurlos_artgen";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.scenes[0].name = "Scene";
    model.defaultScene = 0;
}

// Appends a copy of the bytes and returns the view's index. Callers pass a target of 0 for data
// that is neither vertices nor indices, such as images, matrices and animation keys.
int GltfBuilder::AddBufferView(const void* data, size_t bytes, int target) {
    // Views start on a 4-byte boundary, as float data needs: with 10 bytes stored, two zeros are
    // added and the view starts at 12.
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const uint8_t*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

// The data must be tightly packed, with count elements of the given type: 100 float VEC3 values
// are read as 1200 bytes. Bounds are computed only for float data.
int GltfBuilder::AddAccessor(const void* data, size_t count, int componentType, int type, int target,
                             bool withBounds, bool normalized) {
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType));
    tinygltf::Accessor acc;
    acc.bufferView = AddBufferView(data, count * static_cast<size_t>(comps * size), target);
    acc.componentType = componentType;
    acc.type = type;
    acc.count = count;
    acc.normalized = normalized;
    if (withBounds && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
        const float* f = static_cast<const float*>(data);
        acc.minValues.assign(static_cast<size_t>(comps), 1e30);
        acc.maxValues.assign(static_cast<size_t>(comps), -1e30);
        for (size_t i = 0; i < count; ++i) {
            for (int c = 0; c < comps; ++c) {
                const double v = f[i * static_cast<size_t>(comps) + static_cast<size_t>(c)];
                acc.minValues[static_cast<size_t>(c)] = std::min(acc.minValues[static_cast<size_t>(c)], v);
                acc.maxValues[static_cast<size_t>(c)] = std::max(acc.maxValues[static_cast<size_t>(c)], v);
            }
        }
    }
    model.accessors.push_back(acc);
    return static_cast<int>(model.accessors.size() - 1);
}

// The PNG bytes go into the buffer, so the image refers to a buffer view and needs no file of its
// own.
int GltfBuilder::AddImage(const Image& image, const std::string& name) {
    const std::vector<uint8_t> png = image.EncodePng();
    tinygltf::Image img;
    img.name = name;
    img.mimeType = "image/png";
    img.bufferView = AddBufferView(png.data(), png.size(), 0);
    model.images.push_back(img);
    return static_cast<int>(model.images.size() - 1);
}

// Each call adds its own sampler, so wrap modes can differ between textures that share an image.
// The image must have been added already, as its name is copied.
int GltfBuilder::AddTexture(int image, bool repeat) {
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.wrapS = sampler.wrapT =
        repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    model.samplers.push_back(sampler);
    tinygltf::Texture tex;
    tex.sampler = static_cast<int>(model.samplers.size() - 1);
    tex.source = image;
    tex.name = model.images[static_cast<size_t>(image)].name;
    model.textures.push_back(tex);
    return static_cast<int>(model.textures.size() - 1);
}

int GltfBuilder::AddTexture(const Image& image, const std::string& name, bool repeat) {
    return AddTexture(AddImage(image, name), repeat);
}

int GltfBuilder::AddMaterial(const MaterialDesc& d) {
    tinygltf::Material m;
    m.name = d.name;
    m.pbrMetallicRoughness.baseColorFactor = {d.baseColor.r, d.baseColor.g, d.baseColor.b, d.baseColor.a};
    m.pbrMetallicRoughness.metallicFactor = d.metallic;
    m.pbrMetallicRoughness.roughnessFactor = d.roughness;
    if (d.texture >= 0) m.pbrMetallicRoughness.baseColorTexture.index = d.texture;
    m.doubleSided = d.doubleSided;
    m.alphaMode = d.blend ? "BLEND" : "OPAQUE";
    m.emissiveFactor = {d.emissive.r, d.emissive.g, d.emissive.b};
    if (!d.extras.is_null()) m.extras = ToValue(d.extras);
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size() - 1);
}

// Each non-empty part becomes one primitive with its own material, so primitive numbers can be
// lower than part numbers. Meshes and skins are read through pointers and must stay alive during
// the call; positions, normals, UVs and colours need one entry per vertex.
int GltfBuilder::AddMesh(const std::string& name, const std::vector<MeshPart>& parts) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const MeshPart& part : parts) {
        const Mesh& m = *part.mesh;
        if (m.Empty()) continue;
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = part.material;
        const size_t n = m.VertexCount();
        prim.attributes["POSITION"] = AddAccessor(m.positions.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                  TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        prim.attributes["NORMAL"] = AddAccessor(m.normals.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["TEXCOORD_0"] = AddAccessor(m.uvs.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                    TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Colours as normalised bytes: a quarter of the size and plenty for painted tints.
        std::vector<uint8_t> colors(n * 4);
        // Clamping comes first because a value outside 0 to 1 would not fit a byte after scaling;
        // 0.5 becomes 127.5 and rounds to 128.
        for (size_t i = 0; i < n; ++i) {
            for (int c = 0; c < 4; ++c) {
                colors[i * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(std::lround(std::clamp(m.colors[i][c], 0.0f, 1.0f) * 255.0f));
            }
        }
        prim.attributes["COLOR_0"] =
            AddAccessor(colors.data(), n, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4,
                        TINYGLTF_TARGET_ARRAY_BUFFER, false, true);
        // Joints and weights run parallel to the vertices; a part without a skin gets neither
        // attribute.
        if (part.skin) {
            prim.attributes["JOINTS_0"] =
                AddAccessor(part.skin->joints.data(), n, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["WEIGHTS_0"] =
                AddAccessor(part.skin->weights.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                            TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // With 65535 vertices the highest index is 65534, which avoids 65535, the value graphics
        // APIs reserve for primitive restart in 16-bit indices. Larger meshes use 32-bit indices.
        if (n < 65536) {
            std::vector<uint16_t> idx(m.indices.begin(), m.indices.end());
            prim.indices = AddAccessor(idx.data(), idx.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                       TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        } else {
            prim.indices =
                AddAccessor(m.indices.data(), m.indices.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                            TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        mesh.primitives.push_back(prim);
    }
    model.meshes.push_back(mesh);
    return static_cast<int>(model.meshes.size() - 1);
}

// The parent must have been added already, because the child is recorded in the parent's list; a
// negative parent makes the node a scene root. Identity transforms are left out, as glTF readers
// assume them.
int GltfBuilder::AddNode(const NodeDesc& d) {
    tinygltf::Node node;
    node.name = d.name;
    if (d.translation != glm::vec3(0.0f))
        node.translation = {d.translation.x, d.translation.y, d.translation.z};
    // The glm constructor takes w first, while glTF stores x, y, z, w.
    if (d.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        node.rotation = {d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w};
    if (d.scale != glm::vec3(1.0f)) node.scale = {d.scale.x, d.scale.y, d.scale.z};
    node.mesh = d.mesh;
    node.skin = d.skin;
    node.camera = d.camera;
    if (!d.extras.is_null()) node.extras = ToValue(d.extras);
    model.nodes.push_back(node);
    const int index = static_cast<int>(model.nodes.size() - 1);
    if (d.parent < 0) {
        model.scenes[0].nodes.push_back(index);
    } else {
        model.nodes[static_cast<size_t>(d.parent)].children.push_back(index);
    }
    return index;
}

// Matrix i belongs to joint i, so both lists need the same length and order.
int GltfBuilder::AddSkin(const std::string& name, const std::vector<int>& joints,
                         const std::vector<glm::mat4>& inverseBinds, int skeleton) {
    tinygltf::Skin skin;
    skin.name = name;
    skin.joints = joints;
    skin.skeleton = skeleton;
    // Flattened column by column, the order both glm and glTF use, so a translation lands in
    // elements 12 to 14 of each 16.
    std::vector<float> m;
    for (const auto& ibm : inverseBinds)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m.push_back(ibm[c][r]);
    skin.inverseBindMatrices =
        AddAccessor(m.data(), inverseBinds.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    model.skins.push_back(skin);
    return static_cast<int>(model.skins.size() - 1);
}

// The vertical field of view is in radians, as glTF defines it. The camera gets a place in the
// scene once a node carries the returned index.
int GltfBuilder::AddPerspectiveCamera(const std::string& name, float yfov, float znear, float zfar) {
    tinygltf::Camera cam;
    cam.name = name;
    cam.type = "perspective";
    cam.perspective.yfov = yfov;
    cam.perspective.znear = znear;
    cam.perspective.zfar = zfar;
    model.cameras.push_back(cam);
    return static_cast<int>(model.cameras.size() - 1);
}

// A channel's values are a flat float array with four per key for rotation and three for any other
// path, so 10 rotation keys need 40 floats.
int GltfBuilder::AddAnimation(const std::string& name, const std::vector<AnimationChannelDesc>& channels,
                              const nlohmann::json& extras) {
    tinygltf::Animation anim;
    anim.name = name;
    // Channels with the same key times share one input accessor.
    std::vector<std::pair<std::vector<float>, int>> inputs;
    for (const auto& ch : channels) {
        int input = -1;
        for (const auto& [times, acc] : inputs) {
            if (times == ch.times) input = acc;
        }
        if (input < 0) {
            // Bounds are requested here because glTF requires them on animation inputs.
            input = AddAccessor(ch.times.data(), ch.times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                TINYGLTF_TYPE_SCALAR, 0, true);
            inputs.emplace_back(ch.times, input);
        }
        const int type = ch.path == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3;
        tinygltf::AnimationSampler sampler;
        sampler.input = input;
        sampler.output =
            AddAccessor(ch.values.data(), ch.times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, type, 0);
        sampler.interpolation = "LINEAR";
        anim.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(anim.samplers.size() - 1);
        channel.target_node = ch.node;
        channel.target_path = ch.path;
        anim.channels.push_back(channel);
    }
    if (!extras.is_null()) anim.extras = ToValue(extras);
    model.animations.push_back(anim);
    return static_cast<int>(model.animations.size() - 1);
}

// With duplicate names the node added first wins; -1 means there is none.
int GltfBuilder::FindNode(const std::string& name) const {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool GltfBuilder::Save(const std::string& path, std::string* error) const {
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn off pretty printing and choose binary output, so
    // the result is one self-contained file.
    if (!writer.WriteGltfSceneToFile(&model, path, true, true, false, true)) {
        if (error) *error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace kurlos::artgen
