/*
 * Computes up to four joint weights per vertex from its distance to bone segments. The vertex's
 * region selects which bones may compete, so an arm vertex is not pulled by a nearby hip;
 * ComputeSkin then scores, sorts, prunes and normalises. The result depends only on position,
 * region and rig, so vertices of two pieces that agree in these get the same weights.
 */
#include "tools/artgen/character/skinning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kurlos::artgen {

namespace {

struct Candidate {
    int bone;
    float scale;  // >1 pulls harder
};

// Each name has to exist in the rig, because the index found here is later used directly. No list
// is empty, and a region value without a case falls back to the head.
std::vector<Candidate> CandidatesFor(Region region, const Rig& rig) {
    auto b = [&](const char* name, float scale = 1.0f) { return Candidate{rig.Find(name), scale}; };
    switch (region) {
        case kRegionNeck:
            return {b("jt_neck_01", 1.2f), b("jt_head"), b("jt_spine_03")};
        case kRegionTorso:
            return {
                b("jt_root"),          b("jt_spine_01"),         b("jt_spine_02"),        b("jt_spine_03"),
                b("jt_neck_01", 0.6f), b("jt_clavicle_l", 0.8f), b("jt_clavicle_r", 0.8f)};
        case kRegionHips:
            return {b("jt_root", 1.3f), b("jt_spine_01"), b("jt_thigh_l", 0.8f), b("jt_thigh_r", 0.8f)};
        case kRegionArmL:
            return {b("jt_clavicle_l", 0.7f), b("jt_upperarm_l"), b("jt_forearm_l"), b("jt_hand_l")};
        case kRegionArmR:
            return {b("jt_clavicle_r", 0.7f), b("jt_upperarm_r"), b("jt_forearm_r"), b("jt_hand_r")};
        case kRegionLegL:
            return {b("jt_root", 0.7f), b("jt_thigh_l"), b("jt_calf_l"), b("jt_foot_l", 0.8f)};
        case kRegionLegR:
            return {b("jt_root", 0.7f), b("jt_thigh_r"), b("jt_calf_r"), b("jt_foot_r", 0.8f)};
        case kRegionFootL:
            return {b("jt_calf_l", 0.5f), b("jt_foot_l"), b("jt_toe_l")};
        case kRegionFootR:
            return {b("jt_calf_r", 0.5f), b("jt_foot_r"), b("jt_toe_r")};
        case kRegionSkirt:
            return {b("jt_root", 1.6f), b("jt_spine_01"), b("jt_thigh_l", 0.45f), b("jt_thigh_r", 0.45f)};
        case kRegionHairLong:
            return {b("jt_head", 1.5f), b("jt_neck_01"), b("jt_spine_03", 1.2f)};
        case kRegionEyelidL:
            return {b("jt_eyelid_l")};
        case kRegionEyelidR:
            return {b("jt_eyelid_r")};
        case kRegionChest:
            return {b("jt_spine_03")};
        case kRegionHandL:
            return {b("jt_hand_l")};
        case kRegionHandR:
            return {b("jt_hand_r")};
        case kRegionHead:
        default:
            return {b("jt_head")};
    }
}

float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t measures to the nearer end when the point lies beyond the segment; a segment of
    // zero length is treated as the point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

VertexSkin ComputeSkin(const Mesh& mesh, const Rig& rig) {
    VertexSkin skin;
    skin.joints.resize(mesh.VertexCount());
    skin.weights.resize(mesh.VertexCount());
    std::array<std::vector<Candidate>, 32> cache;
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Region region = static_cast<Region>(mesh.regions[i]);
        auto& cands = cache[region % 32];
        // An empty slot means not built yet. The declared regions run from 0 to 16, so each has
        // its own slot.
        if (cands.empty()) cands = CandidatesFor(region, rig);
        std::vector<std::pair<float, int>> scored;
        for (const Candidate& c : cands) {
            const Bone& bone = rig.Bones()[static_cast<size_t>(c.bone)];
            // The 1e-4 added below keeps the weight finite on the bone itself. With equal scales,
            // distances of 0.05 and 0.1 give weights of about 15 to 1.
            const float d = SegmentDistance(mesh.positions[i], bone.head, bone.tail);
            // Inverse quartic distance: a joint blends over about one limb radius.
            const float w = c.scale / std::pow(d * d + 1e-4f, 2.0f);
            scored.emplace_back(w, c.bone);
        }
        // Ties go to the lower bone index, so the result does not depend on the order of the
        // candidates.
        std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        glm::u16vec4 joints(0);
        glm::vec4 weights(0.0f);
        float sum = 0.0f;
        // The torso has seven candidates, so its weakest three are cut here; unused slots stay at
        // joint 0 with weight 0.
        for (size_t k = 0; k < 4 && k < scored.size(); ++k) {
            joints[static_cast<int>(k)] = static_cast<uint16_t>(scored[k].second);
            weights[static_cast<int>(k)] = scored[k].first;
            sum += scored[k].first;
        }
        // Drop crumbs below 2% so far-away bones do not tug.
        for (int k = 0; k < 4; ++k)
            if (weights[k] / sum < 0.02f) weights[k] = 0.0f;
        // The strongest of four holds at least a quarter, so the new sum stays above zero. Raw
        // weights 90, 9 and 1 lose the 1 and become 0.909, 0.091 and 0.
        sum = weights.x + weights.y + weights.z + weights.w;
        weights /= sum;
        skin.joints[i] = joints;
        skin.weights[i] = weights;
    }
    return skin;
}

}  // namespace kurlos::artgen
