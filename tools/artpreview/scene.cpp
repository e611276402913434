/*
 * Reads glTF files and flattens them into world-space triangles that need no further transforms.
 * LoadRig poses a skeleton, optionally from a clip, and stores its joint matrices by name; Load
 * then builds textures, materials and vertices, binding skins to those stored joints where names
 * match. Because skinning is finished during Load, a rig has to be loaded before the meshes it
 * should pose. Repeated Load calls add to the same scene, which also keeps the node matrices that
 * FindNode looks up.
 */
#include "tools/artpreview/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <tiny_gltf.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace kurlos::artpreview {

namespace {

// Reads an accessor as floats, `comps` per element, normalising integer types.
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int* compsOut) {
    std::vector<float> out;
    // A negative index means the accessor is absent. Callers take the empty result as "not
    // supplied"; compsOut is then left as it was.
    if (index < 0) return out;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)];
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // A zero byteStride means tightly packed elements, so three floats step by 3 * 4 = 12 bytes.
    // Interleaved buffers give their own stride.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * size);
    const unsigned char* base = buf.data.data() + view.byteOffset + acc.byteOffset;
    for (size_t i = 0; i < acc.count; ++i) {
        for (int c = 0; c < comps; ++c) {
            const unsigned char* p = base + i * stride + static_cast<size_t>(c * size);
            float v = 0.0f;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a cast pointer, since the byte buffer
                    // promises no alignment for wider types.
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Normalised bytes map 255 to 1.0, as colours and weights need; others, such
                    // as joint numbers, keep their whole value.
                    v = acc.normalized ? *p / 255.0f : *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = acc.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, p, 4);
                    v = static_cast<float>(s);
                    break;
                }
                default:
                    break;
            }
            out.push_back(v);
        }
    }
    if (compsOut) *compsOut = comps;
    return out;
}

// A node's local transform, held either as separate parts that a clip can overwrite or as one
// ready matrix. With matrix set, Local ignores t, r and s, so changes to them have no effect on
// that node.
struct Trs {
    glm::vec3 t{0.0f};
    glm::quat r{1, 0, 0, 0};
    glm::vec3 s{1.0f};
    bool matrix = false;
    glm::mat4 m{1.0f};
    glm::mat4 Local() const {
        if (matrix) return m;
        // Applied to a point from right to left: scale, then rotate, then translate.
        return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
    }
};

std::vector<Trs> RestPose(const tinygltf::Model& m) {
    std::vector<Trs> pose(m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        // Both glTF and glm store matrices column by column, so the 16 values copy across in
        // order.
        if (n.matrix.size() == 16) {
            pose[i].matrix = true;
            for (int k = 0; k < 16; ++k)
                glm::value_ptr(pose[i].m)[k] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
        }
        if (n.translation.size() == 3)
            pose[i].t = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
        // glTF stores quaternions as x, y, z, w, but this glm constructor takes w first.
        if (n.rotation.size() == 4)
            pose[i].r = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        if (n.scale.size() == 3) pose[i].s = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    }
    return pose;
}

// Overwrites only the parts of the pose that the clip animates, so the rest must already hold the
// rest pose. If no animation has this name, the pose is left unchanged.
void ApplyClip(const tinygltf::Model& m, const std::string& clip, float time, std::vector<Trs>& pose) {
    for (const auto& anim : m.animations) {
        if (anim.name != clip) continue;
        for (const auto& ch : anim.channels) {
            const auto& sampler = anim.samplers[static_cast<size_t>(ch.sampler)];
            int comps = 0;
            const std::vector<float> times = ReadFloats(m, sampler.input, nullptr);
            const std::vector<float> values = ReadFloats(m, sampler.output, &comps);
            if (times.empty()) continue;
            // Finds the pair of keys around the time. With keys at 0, 1 and 2 and a time of 1.5, k
            // is 1, k1 is 2 and f is 0.5. Past the last key k1 equals k and f stays 0, which holds
            // the final value.
            size_t k = 0;
            while (k + 1 < times.size() && times[k + 1] < time) ++k;
            const size_t k1 = std::min(k + 1, times.size() - 1);
            float f = 0.0f;
            if (k1 != k && times[k1] > times[k])
                f = std::clamp((time - times[k]) / (times[k1] - times[k]), 0.0f, 1.0f);
            // Times before the first key hold its value rather than extrapolating.
            if (time <= times[0]) f = 0.0f, k = 0;
            auto at = [&](size_t key, int c) {
                return values[key * static_cast<size_t>(comps) + static_cast<size_t>(c)];
            };
            Trs& node = pose[static_cast<size_t>(ch.target_node)];
            if (ch.target_path == "rotation") {
                const glm::quat a(at(k, 3), at(k, 0), at(k, 1), at(k, 2)),
                    b(at(k1, 3), at(k1, 0), at(k1, 1), at(k1, 2));
                // Spherical interpolation keeps the result a unit rotation, which a plain
                // componentwise mix would not.
                node.r = glm::slerp(a, b, f);
            } else {
                const glm::vec3 a(at(k, 0), at(k, 1), at(k, 2)), b(at(k1, 0), at(k1, 1), at(k1, 2));
                (ch.target_path == "translation" ? node.t : node.s) = glm::mix(a, b, f);
            }
        }
    }
}

// Chains each node's local matrix onto its parent's. Placement enters only at the roots and
// reaches the children through them, so it is applied once per chain.
std::vector<glm::mat4> WorldMatrices(const tinygltf::Model& m, const std::vector<Trs>& pose,
                                     const glm::mat4& placement) {
    std::vector<glm::mat4> world(m.nodes.size(), glm::mat4(1.0f));
    std::vector<int> parent(m.nodes.size(), -1);
    // glTF lists children but not parents, so the links are turned round first; -1 marks a root.
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) parent[static_cast<size_t>(c)] = static_cast<int>(i);
    std::vector<bool> done(m.nodes.size(), false);
    // Solves the parent before the child because a file may list them in either order. The done
    // flags keep shared ancestors from being computed again. It relies on the node graph having no
    // cycles.
    std::function<void(size_t)> solve = [&](size_t i) {
        if (done[i]) return;
        const int p = parent[i];
        if (p >= 0) solve(static_cast<size_t>(p));
        world[i] = (p >= 0 ? world[static_cast<size_t>(p)] : placement) * pose[i].Local();
        done[i] = true;
    };
    for (size_t i = 0; i < m.nodes.size(); ++i) solve(i);
    return world;
}

bool LoadModel(const std::string& path, tinygltf::Model* model, std::string* error) {
    tinygltf::TinyGLTF loader;
    std::string warn;
    // Matches lower-case ".glb" alone; any other name is parsed as text glTF.
    const bool binary = path.size() > 4 && path.substr(path.size() - 4) == ".glb";
    return binary ? loader.LoadBinaryFromFile(model, error, &warn, path)
                  : loader.LoadASCIIFromFile(model, error, &warn, path);
}

}  // namespace

// Bilinear lookup with repeat wrapping. Taking off 0.5 puts sample points at texel centres: at
// width 4, u = 0 gives fx = -0.5, x0 = -1 and tx = 0.5, an even mix of texel 3 and texel 0.
glm::vec4 Texture::Sample(glm::vec2 uv) const {
    const float fx = uv.x * width - 0.5f, fy = uv.y * height - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: -1 at width 4 becomes 3.
        x = ((x % width) + width) % width;
        y = ((y % height) + height) % height;
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return glm::vec4(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

// Poses the skeleton at the origin, without a placement; Load adds its own when it uses a joint.
// Joints are keyed by node name, so a repeated name keeps the last matrix. An empty clip gives the
// rest pose.
bool Scene::LoadRig(const std::string& path, const std::string& clip, float time, std::string* error) {
    tinygltf::Model m;
    if (!LoadModel(path, &m, error)) return false;
    std::vector<Trs> pose = RestPose(m);
    if (!clip.empty()) ApplyClip(m, clip, time, pose);
    const std::vector<glm::mat4> world = WorldMatrices(m, pose, glm::mat4(1.0f));
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        rigJoints[m.nodes[i].name] = world[i];
        nodes[m.nodes[i].name] = world[i];
    }
    return true;
}

bool Scene::Load(const std::string& path, const glm::mat4& placement, std::string* error) {
    tinygltf::Model m;
    // Failing here leaves the scene untouched, as nothing has been added yet.
    if (!LoadModel(path, &m, error)) return false;
    const std::vector<glm::mat4> world = WorldMatrices(m, RestPose(m), placement);
    // emplace keeps an existing entry, so nodes of the rig or of an earlier file win over later
    // ones with the same name.
    for (size_t i = 0; i < m.nodes.size(); ++i) nodes.emplace(m.nodes[i].name, world[i]);

    // Local lists in the file's own order, so glTF indices can be turned into pointers. The scene
    // owns the objects; each sits in its own heap allocation, so the pointers survive when the
    // owning lists grow.
    std::vector<const Texture*> texs;
    for (const auto& t : m.textures) {
        const auto& img = m.images[static_cast<size_t>(t.source)];
        auto tex = std::make_unique<Texture>();
        tex->width = img.width;
        tex->height = img.height;
        tex->rgba = img.image;
        // Sample steps four bytes per texel, so RGB images are widened with an opaque alpha.
        if (img.component == 3) {
            tex->rgba.clear();
            for (size_t i = 0; i < img.image.size(); i += 3) {
                tex->rgba.insert(tex->rgba.end(), img.image.begin() + static_cast<long>(i),
                                 img.image.begin() + static_cast<long>(i) + 3);
                tex->rgba.push_back(255);
            }
        }
        texs.push_back(tex.get());
        textures.push_back(std::move(tex));
    }
    std::vector<const Material*> mats;
    for (const auto& mm : m.materials) {
        auto mat = std::make_unique<Material>();
        const auto& f = mm.pbrMetallicRoughness.baseColorFactor;
        mat->baseColor = glm::vec4(f[0], f[1], f[2], f[3]);
        if (mm.emissiveFactor.size() == 3)
            mat->emissive = glm::vec3(mm.emissiveFactor[0], mm.emissiveFactor[1], mm.emissiveFactor[2]);
        if (mm.pbrMetallicRoughness.baseColorTexture.index >= 0)
            mat->texture = texs[static_cast<size_t>(mm.pbrMetallicRoughness.baseColorTexture.index)];
        mat->doubleSided = mm.doubleSided;
        mat->metallic = static_cast<float>(mm.pbrMetallicRoughness.metallicFactor);
        std::string lower = mm.name;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The name's ending selects flat shading, whatever its case: "Face_Unlit" matches,
        // "UnlitFace" does not.
        mat->unlit = lower.size() >= 5 && lower.compare(lower.size() - 5, 5, "unlit") == 0;
        // Both helpers write only when the key exists with the expected type, so the Material
        // defaults stand for whatever a file leaves out.
        auto number = [&](const char* key, float* out) {
            if (mm.extras.Has(key) && mm.extras.Get(key).IsNumber())
                *out = static_cast<float>(mm.extras.Get(key).GetNumberAsDouble());
        };
        auto color = [&](const char* key, glm::vec3* out) {
            if (!mm.extras.Has(key) || !mm.extras.Get(key).IsArray()) return;
            const auto& v = mm.extras.Get(key);
            for (int k = 0; k < 3 && k < static_cast<int>(v.ArrayLen()); ++k)
                (*out)[k] = static_cast<float>(v.Get(k).GetNumberAsDouble());
        };
        if (mm.extras.IsObject()) {
            color("_ShadowColor", &mat->shadowColor);
            color("_RimColor", &mat->rimColor);
            number("_RampThreshold", &mat->rampThreshold);
            number("_RampSoftness", &mat->rampSoftness);
            number("_RimStrength", &mat->rimStrength);
            number("_RimPower", &mat->rimPower);
        }
        mats.push_back(mat.get());
        materials.push_back(std::move(mat));
    }
    // Static because triangles keep a pointer to their material after Load returns.
    static Material fallback;

    for (size_t ni = 0; ni < m.nodes.size(); ++ni) {
        const auto& node = m.nodes[ni];
        if (node.mesh < 0) continue;
        std::vector<glm::mat4> jointMatrices;
        if (node.skin >= 0) {
            const auto& skin = m.skins[static_cast<size_t>(node.skin)];
            const std::vector<float> ibm = ReadFloats(m, skin.inverseBindMatrices, nullptr);
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                glm::mat4 inv;
                // Each joint has 16 floats, 64 bytes, in the column order glm uses.
                std::memcpy(glm::value_ptr(inv), &ibm[j * 16], 64);
                const std::string& name = m.nodes[static_cast<size_t>(skin.joints[j])].name;
                // Matching by name lets a rig from another file drive this skin even if its joints
                // are numbered differently. The rig matrix still needs the placement; the file's
                // own world matrix already includes it.
                auto it = rigJoints.find(name);
                const glm::mat4 jw = it != rigJoints.end() ? placement * it->second
                                                           : world[static_cast<size_t>(skin.joints[j])];
                // The inverse bind matrix takes a vertex from the bind pose into the joint's
                // space, and jw carries it out to the joint's posed place.
                jointMatrices.push_back(jw * inv);
            }
        }
        for (const auto& prim : m.meshes[static_cast<size_t>(node.mesh)].primitives) {
            auto attr = [&](const char* name) {
                auto it = prim.attributes.find(name);
                // The -1 makes ReadFloats return an empty list, which marks the attribute as
                // missing in the code below.
                return it == prim.attributes.end() ? -1 : it->second;
            };
            int cc = 0;
            const std::vector<float> pos = ReadFloats(m, attr("POSITION"), nullptr);
            const std::vector<float> nrm = ReadFloats(m, attr("NORMAL"), nullptr);
            const std::vector<float> uv = ReadFloats(m, attr("TEXCOORD_0"), nullptr);
            const std::vector<float> col = ReadFloats(m, attr("COLOR_0"), &cc);
            const std::vector<float> jts = ReadFloats(m, attr("JOINTS_0"), nullptr);
            const std::vector<float> wts = ReadFloats(m, attr("WEIGHTS_0"), nullptr);
            std::vector<float> idx = ReadFloats(m, prim.indices, nullptr);
            const size_t n = pos.size() / 3;
            // A primitive without indices uses its vertices in order, so 0 to n - 1 is filled in
            // and one triangle loop serves both cases.
            if (idx.empty())
                for (size_t i = 0; i < n; ++i) idx.push_back(static_cast<float>(i));
            std::vector<Vertex> verts(n);
            for (size_t i = 0; i < n; ++i) {
                glm::mat4 xf = world[ni];
                if (!jointMatrices.empty() && !jts.empty()) {
                    // Skinned vertices drop the node's own matrix, as glTF requires, and use the
                    // weighted sum of four joints. Weights of 0.75 and 0.25 place a vertex three
                    // quarters under the first joint's influence.
                    xf = glm::mat4(0.0f);
                    for (int k = 0; k < 4; ++k)
                        xf += jointMatrices[static_cast<size_t>(jts[i * 4 + static_cast<size_t>(k)])] *
                              wts[i * 4 + static_cast<size_t>(k)];
                }
                verts[i].position =
                    glm::vec3(xf * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1.0f));
                const glm::vec3 nn =
                    nrm.empty() ? glm::vec3(0, 1, 0) : glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]);
                // The inverse transpose keeps normals perpendicular under uneven scaling:
                // stretching x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising, where the
                // plain matrix would tilt it the wrong way.
                verts[i].normal = glm::normalize(glm::mat3(glm::transpose(glm::inverse(xf))) * nn);
                verts[i].uv = uv.empty() ? glm::vec2(0.0f) : glm::vec2(uv[i * 2], uv[i * 2 + 1]);
                verts[i].color = glm::vec4(1.0f);
                if (!col.empty()) {
                    // Colours may have three or four components, so the step is cc and alpha is 1
                    // when there is no fourth.
                    verts[i].color =
                        glm::vec4(col[i * static_cast<size_t>(cc)], col[i * static_cast<size_t>(cc) + 1],
                                  col[i * static_cast<size_t>(cc) + 2], cc == 4 ? col[i * 4 + 3] : 1.0f);
                }
            }
            const Material* mat = prim.material >= 0 ? mats[static_cast<size_t>(prim.material)] : &fallback;
            // Three indices in a row make a triangle; one or two left over at the end are dropped.
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                Triangle tri;
                // Vertices are copied into the triangle, since verts is gone after this primitive.
                for (int k = 0; k < 3; ++k)
                    tri.v[k] = verts[static_cast<size_t>(idx[t + static_cast<size_t>(k)])];
                tri.material = mat;
                triangles.push_back(tri);
            }
        }
    }
    return true;
}

// On a miss the output is left untouched, so callers must check the result before using the
// matrix.
bool Scene::FindNode(const std::string& name, glm::mat4* world) const {
    auto it = nodes.find(name);
    if (it == nodes.end()) return false;
    *world = it->second;
    return true;
}

}  // namespace kurlos::artpreview
