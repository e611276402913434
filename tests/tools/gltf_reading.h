/*
 * Helpers that turn a .glb into plain values the content tests can check. LoadGlb fills a tinygltf
 * model; FindNode, ParentOf and Attribute then look things up in it and answer -1 when there is no
 * match. ReadFloats follows an accessor through its buffer view to the raw bytes, and
 * OutwardFacingFraction builds on it to compare triangle winding with normals. Nothing is cached,
 * so each call scans or decodes the model again.
 */
#pragma once
// Helpers for the generated-content tests: load a .glb and read its accessors.

#include <cstring>
#include <string>
#include <vector>

#include <tiny_gltf.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kurlos::testing {

// KURLOS_GENERATED_DIR has to be defined as a string when this is compiled; relative is joined
// with a slash, so it should not start with one.
inline std::string GeneratedPath(const std::string& relative) {
    return std::string(KURLOS_GENERATED_DIR) + "/" + relative;
}

inline bool LoadGlb(const std::string& path, tinygltf::Model* model, std::string* error) {
    tinygltf::TinyGLTF loader;
    std::string warn;
    // Warnings go into a local string and are dropped; only the error text and the success flag
    // reach the caller.
    return loader.LoadBinaryFromFile(model, error, &warn, path);
}

// A linear scan, so when several nodes share a name the lowest index wins.
inline int FindNode(const tinygltf::Model& m, const std::string& name) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// glTF nodes list their children but not their parent, so the parent is found by searching every
// child list. A root node gives -1, which is what ends an upward walk.
inline int ParentOf(const tinygltf::Model& m, int node) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children)
            if (c == node) return static_cast<int>(i);
    return -1;
}

// Reads any float, normalised-integer or integer accessor as floats.
inline std::vector<float> ReadFloats(const tinygltf::Model& m, int index) {
    std::vector<float> out;
    // A negative index, such as the -1 from Attribute, becomes a huge size_t here, and at() throws
    // instead of reading out of bounds.
    const auto& acc = m.accessors.at(static_cast<size_t>(index));
    const auto& view = m.bufferViews.at(static_cast<size_t>(acc.bufferView));
    const auto& buf = m.buffers.at(static_cast<size_t>(view.buffer));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // A byteStride of 0 means tightly packed elements: three 4-byte floats give a stride of 12.
    // Interleaved data carries its own larger stride.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * size);
    const unsigned char* base = buf.data.data() + view.byteOffset + acc.byteOffset;
    for (size_t i = 0; i < acc.count; ++i) {
        for (int c = 0; c < comps; ++c) {
            const unsigned char* p = base + i * stride + static_cast<size_t>(c * size);
            if (acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                float v;
                // Copied with memcpy because p is a byte pointer and reading it through a float
                // pointer would break the aliasing rules.
                std::memcpy(&v, p, 4);
                out.push_back(v);
            } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                // Normalised bytes map 0..255 to 0..1, so 51 becomes 0.2; otherwise 51 stays 51.
                out.push_back(acc.normalized ? *p / 255.0f : *p);
            } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                uint16_t s;
                std::memcpy(&s, p, 2);
                out.push_back(acc.normalized ? s / 65535.0f : s);
            } else {
                uint32_t s;
                std::memcpy(&s, p, 4);
                // A float holds whole numbers exactly up to 16,777,216, so vertex indices up to
                // that size survive the conversion.
                out.push_back(static_cast<float>(s));
            }
        }
    }
    return out;
}

inline int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Fraction of triangles whose winding agrees with their vertex normals: a mesh built inside out
// scores near zero and disappears under back-face culling.
// Triangles drawn for the whole file: every primitive of every mesh once per node showing it.
inline std::size_t TriangleCount(const tinygltf::Model& m) {
    std::size_t total = 0;
    for (const auto& node : m.nodes) {
        // Nodes without a mesh have -1 here. Going by node and not by mesh counts shared meshes
        // repeatedly: 300 indices shown by two nodes add 200 triangles.
        if (node.mesh < 0) continue;
        for (const auto& prim : m.meshes[static_cast<size_t>(node.mesh)].primitives)
            total += m.accessors[static_cast<size_t>(prim.indices)].count / 3;
    }
    return total;
}

// Needs an indexed triangle list with three-component POSITION and NORMAL; a missing one makes
// ReadFloats throw.
inline float OutwardFacingFraction(const tinygltf::Model& m, const tinygltf::Primitive& prim) {
    const std::vector<float> pos = ReadFloats(m, Attribute(prim, "POSITION"));
    const std::vector<float> nrm = ReadFloats(m, Attribute(prim, "NORMAL"));
    const std::vector<float> idx = ReadFloats(m, prim.indices);
    size_t agree = 0, total = 0;
    auto p = [&](size_t i) { return glm::vec3(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]); };
    auto n = [&](size_t i) { return glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]); };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const size_t a = static_cast<size_t>(idx[t]), b = static_cast<size_t>(idx[t + 1]),
                     c = static_cast<size_t>(idx[t + 2]);
        const glm::vec3 face = glm::cross(p(b) - p(a), p(c) - p(a));
        // The cross product's length is twice the triangle's area. A collapsed triangle has no
        // usable direction, so it counts neither for nor against.
        if (glm::length(face) < 1e-12f) continue;
        ++total;
        // The sum of the three normals points the same way as their average, and only the sign
        // matters, so nothing is normalised.
        if (glm::dot(face, n(a) + n(b) + n(c)) > 0.0f) ++agree;
    }
    // With 98 of 100 triangles agreeing the result is 0.98. A mesh with no countable triangle
    // scores 1, so it does not fail a minimum check.
    return total ? static_cast<float>(agree) / static_cast<float>(total) : 1.0f;
}

}  // namespace kurlos::testing
