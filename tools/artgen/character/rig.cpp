/*
 * Defines the customer's bones in world space and derives from them the transforms that skeleton
 * nodes and skins need. The constructor fills the list once, in an order that puts each parent
 * before its children, and afterwards the shared rig is only read. A bone's place in that list is
 * its index in poses, skin weights and skeleton nodes, so inserting or reordering bones renumbers
 * them there too.
 */
#include "tools/artgen/character/rig.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/artgen/character/head_shape.h"

namespace kurlos::artgen {

namespace {
// Eyelids rest folded into a line at the top of the eye; a blink unfolds them downwards.
constexpr glm::vec3 kLidOpen(1.0f, 0.001f, 1.0f);
}  // namespace

const Rig& Rig::Customer() {
    static const Rig rig;
    return rig;
}

Rig::Rig() {
    const glm::vec3 one(1.0f);
    auto add = [&](const char* name, const char* parent, glm::vec3 head, glm::vec3 tail,
                   glm::vec3 scale = glm::vec3(1.0f)) {
        // Find looks only at bones already added, so a child listed before its parent would get -1
        // and become a second root.
        bones.push_back({name, parent ? Find(parent) : -1, head, tail, scale});
    };
    add("jt_root", nullptr, {0, rig::kRootHeight, 0}, {0, 1.0f, 0});
    add("jt_spine_01", "jt_root", {0, 1.0f, 0}, {0, 1.1f, 0});
    add("jt_spine_02", "jt_spine_01", {0, 1.1f, 0}, {0, 1.21f, 0});
    add("jt_spine_03", "jt_spine_02", {0, 1.21f, 0}, {0, 1.33f, -0.005f});
    add("jt_neck_01", "jt_spine_03", {0, 1.34f, -0.005f}, {0, 1.415f, 0});
    add("jt_head", "jt_neck_01", {0, 1.415f, 0}, {0, 1.6f, 0});
    add("jt_head_end", "jt_head", {0, 1.665f, 0}, {0, 1.69f, 0});
    const HeadShape head;
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 lid = head.Point(side * HeadShape::kEyeTheta, HeadShape::kLidTopPhi, 0.0016f);
        // The joint is the fixed point of the lid's scale: at the rest scale of 0.001 a vertex
        // 0.03 below it is drawn 0.00003 below it.
        add(side > 0 ? "jt_eyelid_l" : "jt_eyelid_r", "jt_head", lid, lid + glm::vec3(0, -0.03f, 0),
            kLidOpen);
    }
    for (float side : {1.0f, -1.0f}) {
        const bool l = side > 0;
        auto n = [&](const char* base) { return std::string(base) + (l ? "_l" : "_r"); };
        // Only X is mirrored, so both arms are given once, in left-side coordinates.
        auto x = [&](glm::vec3 v) { return glm::vec3(v.x * side, v.y, v.z); };
        bones.push_back(
            {n("jt_clavicle"), Find("jt_spine_03"), x({0.025f, 1.3f, 0}), x({0.155f, 1.285f, -0.01f}), one});
        bones.push_back({n("jt_upperarm"), Find(n("jt_clavicle")), x({0.155f, rig::kShoulderHeight, -0.01f}),
                         x({0.19f, 1.04f, -0.02f}), one});
        bones.push_back({n("jt_forearm"), Find(n("jt_upperarm")), x({0.19f, 1.04f, -0.02f}),
                         x({0.215f, 0.815f, 0.0f}), one});
        bones.push_back({n("jt_hand"), Find(n("jt_forearm")), x({0.215f, 0.815f, 0.0f}),
                         x({0.228f, 0.72f, 0.012f}), one});
    }
    for (float side : {1.0f, -1.0f}) {
        const bool l = side > 0;
        auto n = [&](const char* base) { return std::string(base) + (l ? "_l" : "_r"); };
        auto x = [&](glm::vec3 v) { return glm::vec3(v.x * side, v.y, v.z); };
        bones.push_back(
            {n("jt_thigh"), Find("jt_root"), x({0.088f, 0.88f, 0}), x({0.088f, 0.48f, 0.01f}), one});
        bones.push_back(
            {n("jt_calf"), Find(n("jt_thigh")), x({0.088f, 0.48f, 0.01f}), x({0.088f, 0.085f, -0.01f}), one});
        bones.push_back(
            {n("jt_foot"), Find(n("jt_calf")), x({0.088f, 0.085f, -0.01f}), x({0.088f, 0.03f, 0.1f}), one});
        bones.push_back(
            {n("jt_toe"), Find(n("jt_foot")), x({0.088f, 0.025f, 0.1f}), x({0.088f, 0.025f, 0.17f}), one});
    }
}

int Rig::Find(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// For names that must exist: throws where Find would return -1.
const Bone& Rig::Get(const std::string& name) const {
    const int i = Find(name);
    if (i < 0) throw std::runtime_error("no bone " + name);
    return bones[static_cast<size_t>(i)];
}

glm::vec3 Rig::LocalTranslation(int bone) const {
    const Bone& b = bones[static_cast<size_t>(bone)];
    // Subtracting positions is enough because the joints have no rest rotation: jt_spine_01 at
    // height 1.0 under jt_root at 0.93 gives 0.07.
    return b.parent < 0 ? b.head : b.head - bones[static_cast<size_t>(b.parent)].head;
}

glm::mat4 Rig::InverseBind(int bone) const {
    // The rest scale is left out, so lid vertices are bound at full size and the node's scale does
    // the folding.
    return glm::translate(glm::mat4(1.0f), -bones[static_cast<size_t>(bone)].head);
}

}  // namespace kurlos::artgen
