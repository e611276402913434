// glTF 2.0 through tinygltf. Everything a file may get wrong is checked and reported with the file
// name and the offending field, never trusted: accessor bounds, joint numbers, missing attributes.
// Texture v runs upwards in the engine, so uvs are flipped on the way in (glTF's v runs down).

#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Reads one accessor's elements as floats or integers, whatever its stored component type.
class AccessorReader {
public:
    // Follows accessor, buffer view and buffer, checking each number before using it. ok turns
    // true only at the very end, so after any early return the reader must not be read, and
    // problem says why. The reader points into the model's buffer and copies nothing, so the model
    // must outlive it.
    AccessorReader(const tinygltf::Model& model, int index, std::string* problem) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
            *problem = "accessor " + std::to_string(index) + " does not exist";
            return;
        }
        const auto& accessor = model.accessors[static_cast<std::size_t>(index)];
        // Sparse accessors store replacements for single elements apart from the main data, which
        // the plain stride walk below would miss.
        if (accessor.sparse.isSparse) {
            *problem = "accessor " + std::to_string(index) + " is sparse, which is not supported";
            return;
        }
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
            *problem = "accessor " + std::to_string(index) + " has no buffer view";
            return;
        }
        const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
            *problem = "buffer view " + std::to_string(accessor.bufferView) + " has no buffer";
            return;
        }
        const auto& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
        componentType = accessor.componentType;
        components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType));
        // ByteStride gives the packed element size when the view sets no stride, and a
        // non-positive number for an invalid one.
        const int stride = accessor.ByteStride(view);
        if (components <= 0 || componentSize <= 0 || stride <= 0) {
            *problem = "accessor " + std::to_string(index) + " has an unknown type";
            return;
        }
        count = accessor.count;
        this->stride = static_cast<std::size_t>(stride);
        normalized = accessor.normalized;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        const std::size_t element =
            static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
        // The last element needs its own bytes, not a whole stride. Ten float vec3 at stride 32
        // end at 32 * 9 + 12 = 300 bytes past start; asking for 320 would reject valid interleaved
        // data.
        const std::size_t end = count == 0 ? start : start + this->stride * (count - 1) + element;
        // The range must fit both the real bytes of the buffer and the view's declared part of it.
        if (end > buffer.data.size() || end > view.byteOffset + view.byteLength) {
            *problem = "accessor " + std::to_string(index) + " reaches past the end of its buffer";
            return;
        }
        data = buffer.data.data() + start;
        ok = true;
    }

    // Neither argument is checked: i must be below count and c below components. Values are copied
    // out with memcpy because the file's offsets need not suit the type's alignment.
    float Float(std::size_t i, int c) const {
        const unsigned char* p = data + i * stride + static_cast<std::size_t>(c * componentSize);
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // Normalized integers map onto 0..1, so 51 becomes 0.2; others keep their plain
                // value.
                return normalized ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<float>(static_cast<signed char>(*p));
                // Signed types have one more negative step: -128 / 127 is about -1.008, so the
                // result is held at -1.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }

    // Reads integers without a detour through float, which holds whole numbers exactly only up to
    // 2^24: index 16777217 would come back as 16777216. The same limits on i and c apply as in
    // Float.
    std::uint32_t UInt(std::size_t i, int c) const {
        const unsigned char* p = data + i * stride + static_cast<std::size_t>(c * componentSize);
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                // Signed and float components go through Float; negative values become 0 instead
                // of wrapping to huge numbers.
                return static_cast<std::uint32_t>(std::max(0.0f, Float(i, c)));
        }
    }

    // Set once every check has passed; the other fields mean nothing while it is false.
    bool ok = false;
    std::size_t count = 0;
    // Numbers per element, such as 3 for a VEC3 or 16 for a MAT4.
    int components = 0;

private:
    const unsigned char* data = nullptr;
    // Bytes from the start of one element to the next, which may exceed the element's own size.
    std::size_t stride = 0;
    int componentType = 0;
    int componentSize = 0;
    bool normalized = false;
};

// Copies the parsed glTF into a ModelAsset, one kind of object per method. Each Load method
// returns false with error set at the first problem and may leave the model half filled. The
// methods must run in LoadModel's order, since later ones check their numbers against lists that
// earlier ones filled.
struct Loader {
    const tinygltf::Model& gltf;
    ModelAsset& model;
    std::string file;
    std::string error;

    // Returns false so that callers can report and leave in one statement. The text reads like
    // "hero.glb: nodes[3].mesh: mesh does not exist".
    bool Fail(const std::string& where, const std::string& what) {
        error = file + ": " + where + ": " + what;
        return false;
    }

    // Takes the name by value because it lowercases it in place; "LampUNLIT" matches, "unlit lamp"
    // does not.
    static bool EndsWithUnlit(std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return name.size() >= 5 && name.compare(name.size() - 5, 5, "unlit") == 0;
    }

    // Converts each texture's picture to 8-bit RGBA. One entry is pushed per glTF texture, even an
    // empty one, so that a glTF texture number is also the index into model.textures.
    bool LoadTextures() {
        for (std::size_t i = 0; i < gltf.textures.size(); ++i) {
            const auto& t = gltf.textures[i];
            if (t.source < 0 || t.source >= static_cast<int>(gltf.images.size())) {
                // The null keeps the numbering intact. It is harmless until a material refers to
                // it, and LoadMaterials then reports that.
                model.textures.push_back(nullptr);
                continue;
            }
            const auto& img = gltf.images[static_cast<std::size_t>(t.source)];
            if (img.width <= 0 || img.height <= 0 || img.image.empty()) {
                return Fail("images[" + std::to_string(t.source) + "]", "picture could not be read");
            }
            Image image(img.width, img.height);
            const int channels = std::max(img.component, 1);
            // Bytes per channel: 16 bits give 2, and anything below 8 counts as 1.
            const int bytes = std::max(img.bits, 8) / 8;
            // Widened to size_t first, so that the product is not computed in int. A 4 x 4 RGB
            // picture at 16 bits needs 4 * 4 * 3 * 2 = 96 bytes.
            const std::size_t needed = static_cast<std::size_t>(img.width) * img.height * channels * bytes;
            if (img.image.size() < needed)
                return Fail("images[" + std::to_string(t.source) + "]", "picture is truncated");
            for (std::size_t p = 0, n = static_cast<std::size_t>(img.width) * img.height; p < n; ++p) {
                // Alpha starts opaque, which is what three-channel pictures end up with.
                glm::u8vec4 c(0, 0, 0, 255);
                // Channels past the fourth are skipped. For pixel 2, channel 1 of a 16-bit RGB
                // picture the byte read is (2 * 3 + 1) * 2 + 1 = 15.
                for (int ch = 0; ch < std::min(channels, 4); ++ch) {
                    // The high byte of a 16-bit channel is little-endian's second.
                    const std::size_t at =
                        (p * channels + static_cast<std::size_t>(ch)) * bytes + (bytes - 1);
                    c[ch] = img.image[at];
                }
                // One channel is grey, two are grey and alpha. The loop has put that alpha in c.g,
                // so it has to move to the fourth place.
                if (channels == 1) c = glm::u8vec4(c.r, c.r, c.r, 255);
                if (channels == 2) c = glm::u8vec4(c.r, c.r, c.r, c.g);
                image.pixels[p * 4 + 0] = c.r;
                image.pixels[p * 4 + 1] = c.g;
                image.pixels[p * 4 + 2] = c.b;
                image.pixels[p * 4 + 3] = c.a;
            }
            TextureSettings settings;
            // Repeat is glTF's own default when a texture names no sampler.
            settings.wrap = TextureWrap::Repeat;
            settings.filter = TextureFilter::Trilinear;
            if (t.sampler >= 0 && t.sampler < static_cast<int>(gltf.samplers.size())) {
                const auto& s = gltf.samplers[static_cast<std::size_t>(t.sampler)];
                if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) settings.wrap = TextureWrap::Clamp;
                if (s.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) settings.wrap = TextureWrap::Mirror;
                // Nearest magnification decides first, whatever the minification filter says. A
                // plain LINEAR minification asks for no mipmaps, hence Bilinear; the remaining
                // cases stay Trilinear.
                if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
                    settings.filter = TextureFilter::Point;
                else if (s.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR)
                    settings.filter = TextureFilter::Bilinear;
            }
            auto texture = Texture::FromImage(std::move(image), settings);
            // The first name available wins: the image's own, then its uri, then the model's name
            // with the texture number, such as "hero#2".
            texture->SetName(!img.name.empty()  ? img.name
                             : !img.uri.empty() ? img.uri
                                                : model.Name() + "#" + std::to_string(i));
            model.textures.push_back(std::move(texture));
        }
        return true;
    }

    // Lets the file set engine properties through a material's extras: "queue" and keys starting
    // with an underscore. Other keys, and values of an unexpected type, are skipped without an
    // error, since extras may hold any tool's data.
    void ApplyExtras(const tinygltf::Value& extras, Material& material) {
        if (!extras.IsObject()) return;
        for (const auto& key : extras.Keys()) {
            const auto& v = extras.Get(key);
            // Tested before the underscore rule, which would drop this key. The cast cuts off
            // fractions, so 2.9 gives 2.
            if (key == "queue" && v.IsNumber()) {
                material.SetQueue(static_cast<int>(v.GetNumberAsDouble()));
                continue;
            }
            if (key.empty() || key[0] != '_') continue;
            if (v.IsNumber()) {
                material.SetFloat(key, static_cast<float>(v.GetNumberAsDouble()));
            } else if (v.IsArray() && (v.ArrayLen() == 3 || v.ArrayLen() == 4)) {
                // Starting from ones gives a three-number array alpha 1: [0.2, 0.4, 0.6] becomes
                // (0.2, 0.4, 0.6, 1). An entry that is not a number also stays 1.
                glm::vec4 c(1.0f);
                for (std::size_t i = 0; i < v.ArrayLen(); ++i) {
                    if (v.Get(static_cast<int>(i)).IsNumber())
                        c[static_cast<int>(i)] =
                            static_cast<float>(v.Get(static_cast<int>(i)).GetNumberAsDouble());
                }
                material.SetColor(key, c);
            }
        }
    }

    // Picks a shader for each material, then sets colour, texture and culling. Materials are
    // pushed in file order, so a primitive's material number indexes model.materials directly.
    bool LoadMaterials() {
        for (std::size_t i = 0; i < gltf.materials.size(); ++i) {
            const auto& m = gltf.materials[i];
            // Either sign is enough, so files from tools that cannot write the extension can use
            // the name.
            const bool unlit = m.extensions.count("KHR_materials_unlit") > 0 || EndsWithUnlit(m.name);
            // Only BLEND gets a transparent shader; MASK takes the same shaders as OPAQUE.
            const bool blend = m.alphaMode == "BLEND";
            std::string shaderName = unlit ? (blend ? "Kurlos/UnlitTransparent" : "Kurlos/Unlit")
                                           : (blend ? "Kurlos/ToonTransparent" : "Kurlos/Toon");
            // A shader named in extras overrides the choice made above, transparency included.
            if (m.extras.IsObject() && m.extras.Has("shader") && m.extras.Get("shader").IsString()) {
                shaderName = m.extras.Get("shader").Get<std::string>();
            }
            auto shader = Shader::Find(shaderName);
            if (!shader)
                return Fail("materials[" + std::to_string(i) + "].extras.shader",
                            "unknown shader '" + shaderName + "'");
            auto material = Material::Create(
                shader, m.name.empty() ? model.Name() + " material " + std::to_string(i) : m.name);
            const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4) {
                material->SetColor("_Color", glm::vec4(factor[0], factor[1], factor[2], factor[3]));
            }
            const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) {
                // Catches a number past the list as well as the null that LoadTextures leaves for
                // a texture without a picture.
                if (texture >= static_cast<int>(model.textures.size()) ||
                    !model.textures[static_cast<std::size_t>(texture)]) {
                    return Fail("materials[" + std::to_string(i) + "].baseColorTexture",
                                "texture " + std::to_string(texture) + " does not exist");
                }
                material->SetTexture("_MainTex", model.textures[static_cast<std::size_t>(texture)]);
            }
            // glTF materials are single-sided unless they say otherwise, so culling is switched
            // off just for these.
            if (m.doubleSided) material->State().cull = CullMode::Off;
            // Comes last so that a "_Color" in extras replaces the base colour factor set above.
            ApplyExtras(m.extras, *material);
            model.materials.push_back(std::move(material));
        }
        return true;
    }

    // Appends one primitive to the arrays its whole mesh shares. File indices count from the
    // primitive's own first vertex, so they are shifted by the vertices already present. skinned
    // is raised here and never cleared: one skinned primitive marks the entire mesh. On failure
    // the arrays may hold part of the primitive, and the caller must drop them.
    bool ReadPrimitive(const tinygltf::Primitive& prim, const std::string& where,
                       std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, bool& skinned) {
        // -1 is taken as an unset mode, for which glTF's default is triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
            return Fail(where, "only triangle lists are supported");
        // Gives the accessor number, or -1 when the primitive lacks the attribute.
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int positionIndex = attribute("POSITION");
        if (positionIndex < 0) return Fail(where, "has no POSITION");
        std::string problem;
        AccessorReader positions(gltf, positionIndex, &problem);
        if (!positions.ok) return Fail(where + ".POSITION", problem);
        // With 24 vertices already present, base is 24 and the file's index 5 is stored as 29.
        const std::size_t base = vertices.size();
        const std::size_t count = positions.count;
        // New vertices start with Vertex's defaults, which remain for attributes the file leaves
        // out.
        vertices.resize(base + count);
        for (std::size_t v = 0; v < count; ++v) {
            vertices[base + v].position = {positions.Float(v, 0), positions.Float(v, 1),
                                           positions.Float(v, 2)};
        }
        bool hasNormals = false;
        struct Optional {
            const char* name;
            // Fewest components the loop below reads unconditionally; COLOR_0 asks for 3 because
            // its alpha is optional.
            int need;
        };
        for (const Optional& opt : {Optional{"NORMAL", 3}, Optional{"TEXCOORD_0", 2}, Optional{"COLOR_0", 3},
                                    Optional{"JOINTS_0", 4}, Optional{"WEIGHTS_0", 4}}) {
            const int index = attribute(opt.name);
            if (index < 0) continue;
            AccessorReader r(gltf, index, &problem);
            if (!r.ok) return Fail(where + "." + opt.name, problem);
            // The loop below runs over the position count, so a shorter attribute would be read
            // past its end.
            if (r.count != count) return Fail(where + "." + opt.name, "count differs from POSITION");
            if (r.components < opt.need) return Fail(where + "." + opt.name, "has too few components");
            const std::string name = opt.name;
            for (std::size_t v = 0; v < count; ++v) {
                Vertex& out = vertices[base + v];
                if (name == "NORMAL") {
                    out.normal = {r.Float(v, 0), r.Float(v, 1), r.Float(v, 2)};
                } else if (name == "TEXCOORD_0") {
                    out.uv = {r.Float(v, 0), 1.0f - r.Float(v, 1)};
                } else if (name == "COLOR_0") {
                    const glm::vec4 c(r.Float(v, 0), r.Float(v, 1), r.Float(v, 2),
                                      r.components > 3 ? r.Float(v, 3) : 1.0f);
                    // Clamped first so that the byte cannot wrap; adding 0.5 rounds to nearest, so
                    // 0.3 gives 76.5 + 0.5 = 77 and 1.0 gives 255.
                    out.color = glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
                } else if (name == "JOINTS_0") {
                    for (int c = 0; c < 4; ++c) {
                        const std::uint32_t j = r.UInt(v, c);
                        // Joints are stored in a byte: without this check joint 300 would silently
                        // become 44.
                        if (j > 255)
                            return Fail(where + ".JOINTS_0",
                                        "joint number " + std::to_string(j) + " is above 255");
                        out.joints[c] = static_cast<std::uint8_t>(j);
                    }
                } else {
                    glm::vec4 w(r.Float(v, 0), r.Float(v, 1), r.Float(v, 2), r.Float(v, 3));
                    const float sum = w.x + w.y + w.z + w.w;
                    // Weights are scaled to add up to 1, so four weights of 0.5 become 0.25 each.
                    // When the sum is about zero, the first joint takes the full weight and the
                    // division is avoided.
                    out.weights = sum > 1e-6f ? w / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
                }
            }
            if (name == "NORMAL") hasNormals = true;
            if (name == "JOINTS_0") skinned = true;
        }
        const std::size_t firstIndex = indices.size();
        if (prim.indices >= 0) {
            AccessorReader r(gltf, prim.indices, &problem);
            if (!r.ok) return Fail(where + ".indices", problem);
            for (std::size_t i = 0; i < r.count; ++i) {
                const std::uint32_t index = r.UInt(i, 0);
                // Checked before base is added; afterwards a bad index could land on another
                // primitive's vertices unnoticed.
                if (index >= count)
                    return Fail(where + ".indices",
                                "index " + std::to_string(index) + " is past the vertices");
                indices.push_back(static_cast<std::uint32_t>(base) + index);
            }
        } else {
            // Without indices the vertices are taken in order, three per triangle.
            for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(base + i));
        }
        // Counts what this primitive added, so it covers primitives without indices too.
        if ((indices.size() - firstIndex) % 3 != 0)
            return Fail(where + ".indices", "count is not a multiple of three");
        if (!hasNormals) {
            // Flat-ish fallback: smooth normals of this primitive alone.
            Mesh temp;
            // The temporary mesh holds this primitive alone, so base is taken off the indices
            // again: 29 goes back to 5.
            std::vector<Vertex> part(vertices.begin() + static_cast<std::ptrdiff_t>(base), vertices.end());
            std::vector<std::uint32_t> local;
            for (std::size_t i = firstIndex; i < indices.size(); ++i)
                local.push_back(indices[i] - static_cast<std::uint32_t>(base));
            temp.SetData(part, local);
            temp.RecalculateNormals();
            // Whole vertices are copied back, which relies on the temporary mesh keeping their
            // number and order.
            std::copy(temp.Vertices().begin(), temp.Vertices().end(),
                      vertices.begin() + static_cast<std::ptrdiff_t>(base));
        }
        return true;
    }

    // Joins the primitives of each glTF mesh into one vertex and one index array. Every primitive
    // becomes a SubMesh, and out.materials gets its material at the same position, so the two
    // lists must stay in step.
    bool LoadMeshes() {
        for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
            const auto& src = gltf.meshes[m];
            ModelMesh out;
            out.name = src.name.empty() ? model.Name() + " mesh " + std::to_string(m) : src.name;
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            std::vector<SubMesh> subMeshes;
            for (std::size_t p = 0; p < src.primitives.size(); ++p) {
                const auto& prim = src.primitives[p];
                const std::string where =
                    "meshes[" + std::to_string(m) + "].primitives[" + std::to_string(p) + "]";
                // Taken before ReadPrimitive appends: a second primitive of 24 indices after one
                // of 36 becomes the range {36, 24}.
                const auto start = static_cast<std::uint32_t>(indices.size());
                if (!ReadPrimitive(prim, where, vertices, indices, out.skinned)) return false;
                subMeshes.push_back(SubMesh{start, static_cast<std::uint32_t>(indices.size()) - start});
                // Only the upper end is checked; a negative number, meaning no material, is passed
                // on as it is.
                if (prim.material >= static_cast<int>(model.materials.size())) {
                    return Fail(where + ".material",
                                "material " + std::to_string(prim.material) + " does not exist");
                }
                out.materials.push_back(prim.material);
            }
            out.mesh = std::make_shared<Mesh>(out.name);
            out.mesh->SetData(vertices, indices);
            out.mesh->SetSubMeshes(std::move(subMeshes));
            model.meshes.push_back(std::move(out));
        }
        return true;
    }

    // Splits a node matrix into translation, rotation and scale. m must hold 16 numbers. glTF and
    // glm both store matrices column by column, so they copy across in order. Shear has no place
    // in the result; glTF requires node matrices to be free of it.
    static void Decompose(const std::vector<double>& m, ModelNode& node) {
        glm::mat4 matrix;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(matrix)[i] = static_cast<float>(m[static_cast<std::size_t>(i)]);
        node.translation = glm::vec3(matrix[3]);
        glm::vec3 scale(glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                        glm::length(glm::vec3(matrix[2])));
        // A mirrored matrix has a negative determinant, which no rotation can express, so the x
        // scale takes the sign. A mirror in z, diag(1, 1, -1), becomes scale (-1, 1, 1) with a
        // half turn about y, and their product is the same matrix.
        if (glm::determinant(glm::mat3(matrix)) < 0.0f) scale.x = -scale.x;
        // An axis scaled to zero is divided by 1, which avoids NaN from 0 / 0.
        const glm::mat3 rotation{glm::vec3(matrix[0]) / (scale.x == 0.0f ? 1.0f : scale.x),
                                 glm::vec3(matrix[1]) / (scale.y == 0.0f ? 1.0f : scale.y),
                                 glm::vec3(matrix[2]) / (scale.z == 0.0f ? 1.0f : scale.z)};
        node.rotation = glm::normalize(glm::quat_cast(rotation));
        node.scale = scale;
    }

    // Fills the nodes, derives each parent from the children lists, then proves that the result is
    // a forest before choosing the roots. LoadMeshes must have run, because mesh numbers are
    // checked against model.meshes.
    bool LoadNodes() {
        const auto count = static_cast<int>(gltf.nodes.size());
        // Sized up front because a child may have a higher number than its parent, and its parent
        // field is written before the child itself is read.
        model.nodes.resize(gltf.nodes.size());
        for (int i = 0; i < count; ++i) {
            const auto& src = gltf.nodes[static_cast<std::size_t>(i)];
            ModelNode& node = model.nodes[static_cast<std::size_t>(i)];
            const std::string where = "nodes[" + std::to_string(i) + "]";
            node.name = src.name.empty() ? "node" + std::to_string(i) : src.name;
            // A full matrix takes precedence; the separate translation, rotation and scale are
            // read only without one.
            if (src.matrix.size() == 16) {
                Decompose(src.matrix, node);
            } else {
                if (src.translation.size() == 3)
                    node.translation = glm::vec3(src.translation[0], src.translation[1], src.translation[2]);
                if (src.rotation.size() == 4) {
                    // glm's constructor takes w first while glTF stores x, y, z, w: [0, 0, 0, 1]
                    // becomes quat(1, 0, 0, 0).
                    node.rotation = glm::normalize(
                        glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                  static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2])));
                }
                if (src.scale.size() == 3) node.scale = glm::vec3(src.scale[0], src.scale[1], src.scale[2]);
            }
            // Negative numbers mean no mesh or no skin and pass both checks.
            if (src.mesh >= static_cast<int>(model.meshes.size()))
                return Fail(where + ".mesh", "mesh does not exist");
            if (src.skin >= static_cast<int>(gltf.skins.size()))
                return Fail(where + ".skin", "skin does not exist");
            node.mesh = src.mesh;
            node.skin = src.skin;
            for (int child : src.children) {
                if (child < 0 || child >= count)
                    return Fail(where + ".children", "node " + std::to_string(child) + " does not exist");
                // Also stops a child listed twice by the same node, and a node that lists itself.
                if (model.nodes[static_cast<std::size_t>(child)].parent >= 0 || child == i) {
                    return Fail(where + ".children",
                                "node " + std::to_string(child) + " has more than one parent");
                }
                model.nodes[static_cast<std::size_t>(child)].parent = i;
                node.children.push_back(child);
            }
        }
        // A cycle leaves nodes that never reach a root.
        for (int i = 0; i < count; ++i) {
            int steps = 0;
            // A path to a root visits each node at most once, so in a file of five nodes a sixth
            // step proves a cycle. NodeMatrix follows the same links without a limit and depends
            // on this check.
            for (int at = i; at >= 0; at = model.nodes[static_cast<std::size_t>(at)].parent) {
                if (++steps > count) return Fail("nodes[" + std::to_string(i) + "]", "is part of a cycle");
            }
        }
        // Without a default scene the first one is used.
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (sceneIndex < static_cast<int>(gltf.scenes.size())) {
            for (int root : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
                // A scene may list only parentless nodes; a child listed here would be reached
                // both as a root and through its parent.
                if (root < 0 || root >= count || model.nodes[static_cast<std::size_t>(root)].parent >= 0) {
                    return Fail("scenes[" + std::to_string(sceneIndex) + "].nodes",
                                "node " + std::to_string(root) + " is not a root");
                }
                model.roots.push_back(root);
            }
        } else {
            // With no such scene, every parentless node becomes a root.
            for (int i = 0; i < count; ++i) {
                if (model.nodes[static_cast<std::size_t>(i)].parent < 0) model.roots.push_back(i);
            }
        }
        return true;
    }

    // Runs after LoadNodes, since joints are node numbers and the search for a skeleton root reads
    // the parents.
    bool LoadSkins() {
        for (std::size_t s = 0; s < gltf.skins.size(); ++s) {
            const auto& src = gltf.skins[s];
            const std::string where = "skins[" + std::to_string(s) + "]";
            ModelSkin skin;
            skin.name = src.name.empty() ? model.Name() + " skin " + std::to_string(s) : src.name;
            for (int j : src.joints) {
                if (j < 0 || j >= static_cast<int>(model.nodes.size()))
                    return Fail(where + ".joints", "node " + std::to_string(j) + " does not exist");
                skin.joints.push_back(j);
            }
            // Identity is glTF's default when the file gives no matrices, and it keeps one matrix
            // per joint in either case.
            skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
            if (src.inverseBindMatrices >= 0) {
                std::string problem;
                AccessorReader r(gltf, src.inverseBindMatrices, &problem);
                if (!r.ok) return Fail(where + ".inverseBindMatrices", problem);
                // More matrices than joints are allowed; the extra ones are not read.
                if (r.components != 16 || r.count < skin.joints.size())
                    return Fail(where + ".inverseBindMatrices", "needs one 4x4 matrix per joint");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    glm::mat4 m;
                    // Both sides are column-major, so the order carries over unchanged.
                    for (int c = 0; c < 16; ++c) glm::value_ptr(m)[c] = r.Float(j, c);
                    skin.inverseBindMatrices[j] = m;
                }
            }
            skin.skeleton = src.skeleton;
            if (skin.skeleton >= static_cast<int>(model.nodes.size()))
                return Fail(where + ".skeleton", "node does not exist");
            // Without a skeleton in the file, the first listed joint whose parent is not itself a
            // joint is used. For joints 5, 4, 6, where 4 hangs from plain node 2 and is the parent
            // of 5 and 6, that is 4. A parentless joint qualifies too, as -1 is never in the list.
            if (skin.skeleton < 0) {
                for (int j : skin.joints) {
                    const int parent = model.nodes[static_cast<std::size_t>(j)].parent;
                    if (std::find(skin.joints.begin(), skin.joints.end(), parent) == skin.joints.end()) {
                        skin.skeleton = j;
                        break;
                    }
                }
            }
            model.skins.push_back(std::move(skin));
        }
        return true;
    }

    // Turns each animation into a clip with one channel per animated node property, holding times
    // and values of equal length. Runs after LoadNodes because channels refer to nodes by name.
    bool LoadClips() {
        for (std::size_t a = 0; a < gltf.animations.size(); ++a) {
            const auto& src = gltf.animations[a];
            AnimationClip clip;
            clip.name = src.name.empty() ? "clip" + std::to_string(a) : src.name;
            for (std::size_t c = 0; c < src.channels.size(); ++c) {
                const auto& ch = src.channels[c];
                const std::string where =
                    "animations[" + std::to_string(a) + "].channels[" + std::to_string(c) + "]";
                AnimationChannel out;
                if (ch.target_path == "translation")
                    out.path = ChannelPath::Translation;
                else if (ch.target_path == "rotation")
                    out.path = ChannelPath::Rotation;
                else if (ch.target_path == "scale")
                    out.path = ChannelPath::Scale;
                else
                    continue;  // morph weights: no morph targets here
                if (ch.target_node < 0 || ch.target_node >= static_cast<int>(model.nodes.size()))
                    return Fail(where + ".target.node", "node does not exist");
                if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
                    return Fail(where + ".sampler", "sampler does not exist");
                // LoadNodes has given unnamed nodes a name such as "node7", so this is filled in
                // for them as well.
                out.targetNode = model.nodes[static_cast<std::size_t>(ch.target_node)].name;
                const auto& sampler = src.samplers[static_cast<std::size_t>(ch.sampler)];
                const bool cubic = sampler.interpolation == "CUBICSPLINE";
                // Everything but STEP plays as linear, cubic splines included.
                out.interpolation =
                    sampler.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
                std::string problem;
                AccessorReader input(gltf, sampler.input, &problem);
                if (!input.ok) return Fail(where + ".input", problem);
                AccessorReader output(gltf, sampler.output, &problem);
                if (!output.ok) return Fail(where + ".output", problem);
                // Rotations are quaternions of four numbers; translation and scale have three.
                const int need = out.path == ChannelPath::Rotation ? 4 : 3;
                // Cubic splines store in-tangent, value, out-tangent per key; the values alone keep the pose.
                const std::size_t perKey = cubic ? 3 : 1;
                // Five cubic keys need 5 * 3 = 15 output elements. More than needed is accepted.
                if (output.components < need || output.count < input.count * perKey)
                    return Fail(where + ".output", "has too few values");
                // Lower than any realistic key time, so the first key passes. Equal times pass
                // too; only a step back is refused.
                float last = -1e30f;
                for (std::size_t k = 0; k < input.count; ++k) {
                    const float t = input.Float(k, 0);
                    if (t < last) return Fail(where + ".input", "times are not ascending");
                    last = t;
                    out.times.push_back(t);
                    // For cubic key 2 this is 2 * 3 + 1 = 7, the middle of elements 6, 7 and 8.
                    const std::size_t at = k * perKey + (cubic ? 1 : 0);
                    // Translation and scale leave w at 1; a rotation overwrites all four.
                    glm::vec4 v(0.0f, 0.0f, 0.0f, 1.0f);
                    for (int i = 0; i < need; ++i) v[i] = output.Float(at, i);
                    out.values.push_back(v);
                    // The clip lasts until the latest key of any channel.
                    clip.duration = std::max(clip.duration, t);
                }
                clip.channels.push_back(std::move(out));
            }
            model.clips.push_back(std::move(clip));
        }
        return true;
    }
};

}  // namespace

const std::shared_ptr<Material>& DefaultModelMaterial() {
    // Created on the first call and shared from then on, so a change made through the pointer
    // shows wherever the default is used.
    static const auto material = Material::Create("Kurlos/Toon", "Default");
    return material;
}

// Returns the first match in file order, or -1 when no node has the name.
int ModelAsset::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* ModelAsset::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        // The pointer leads into clips and becomes invalid if that vector is changed or the asset
        // is destroyed.
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

// Builds translation * rotation * scale. Multiplying the columns of the rotation equals applying
// the scale first: a quarter turn about z with x scale 2 turns column 0 from (0, 1, 0) into (0, 2,
// 0). node must be a valid index.
glm::mat4 ModelAsset::LocalMatrix(int node) const {
    const auto& n = nodes[static_cast<std::size_t>(node)];
    glm::mat4 m = glm::mat4_cast(n.rotation);
    m[0] *= n.scale.x;
    m[1] *= n.scale.y;
    m[2] *= n.scale.z;
    m[3] = glm::vec4(n.translation, 1.0f);
    return m;
}

// Places a node in model space by multiplying each ancestor's matrix on the left, from the nearest
// up to the root, whose parent is -1.
glm::mat4 ModelAsset::NodeMatrix(int node) const {
    glm::mat4 m = LocalMatrix(node);
    for (int p = nodes[static_cast<std::size_t>(node)].parent; p >= 0;
         p = nodes[static_cast<std::size_t>(p)].parent) {
        m = LocalMatrix(p) * m;
    }
    return m;
}

std::shared_ptr<ModelAsset> LoadModel(const std::string& path, std::string* error) {
    tinygltf::TinyGLTF io;
    tinygltf::Model gltf;
    std::string err, warn;
    // The extension alone decides: ".glb" is read as binary, anything else as glTF JSON.
    const bool binary = std::filesystem::path(path).extension() == ".glb";
    const bool read = binary ? io.LoadBinaryFromFile(&gltf, &err, &warn, path)
                             : io.LoadASCIIFromFile(&gltf, &err, &warn, path);
    if (!read) {
        // The parser's own message is preferred; the fixed text covers a failure without one.
        // Warnings are not passed on.
        if (error) *error = path + ": " + (err.empty() ? std::string("cannot be read") : err);
        return nullptr;
    }
    auto model = std::make_shared<ModelAsset>();
    model->path = path;
    // Set before loading, because unnamed textures, materials, meshes and skins build their names
    // from it.
    model->SetName(std::filesystem::path(path).stem().string());
    // The loader holds references to gltf and *model, so both must outlive it.
    Loader loader{gltf, *model, path, {}};
    // && stops at the first failure, so loader.error describes that one. The order matters:
    // materials need textures, meshes need materials, nodes need meshes, and skins and clips need
    // nodes.
    const bool ok = loader.LoadTextures() && loader.LoadMaterials() && loader.LoadMeshes() &&
                    loader.LoadNodes() && loader.LoadSkins() && loader.LoadClips();
    if (!ok) {
        if (error) *error = loader.error;
        // The half-filled model is released here, so callers get a complete model or null.
        return nullptr;
    }
    return model;
}

}  // namespace eng
