/*
 * Builds the head pieces: skull, ears and eyelids in one mesh with one skin material and the
 * painted face as its texture. HeadSpecs lists the looks, and BuildHead turns one of them into a
 * piece by shaping a HeadShape from its features and sampling it for every part. The parts take
 * their texture positions from HeadUv, so they follow the same layout as the face picture. Each
 * part sets its own skinning region before it is joined to the others.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/skinning.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();

constexpr float kLidTopPhi = HeadShape::kLidTopPhi;
constexpr float kLidHalfWidth = 0.2f;

// Samples the skull on a grid of 33 rings by 49 columns. The first and last columns share
// positions but have u = 0 and u = 1, so the texture does not run backwards across the seam.
Mesh HeadSurface(const HeadShape& shape) {
    Mesh m;
    const int segs = 48, rings = 32;
    for (int i = 0; i <= rings; ++i) {
        const float phi = kPi * i / rings;
        for (int j = 0; j <= segs; ++j) {
            const float theta = -kPi + 2.0f * kPi * j / segs;
            m.AddVertex(shape.Point(theta, phi), shape.Normal(theta, phi), HeadUv(theta, phi));
        }
    }
    const uint32_t stride = segs + 1;
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segs); ++j) {
            const uint32_t tl = i * stride + j, tr = tl + 1, bl = tl + stride, br = bl + 1;
            // At the crown tl and tr are the same point, and under the chin bl and br are, so one
            // triangle is enough; a quad would add one without area.
            if (i == 0) {
                m.AddTriangle(tl, bl, br);
            } else if (i + 1 == static_cast<uint32_t>(rings)) {
                m.AddTriangle(tl, bl, tr);
            } else {
                m.AddQuad(tl, bl, br, tr);
            }
        }
    }
    m.SetRegion(kRegionHead);
    return m;
}

Mesh Ears(const HeadShape& shape) {
    Mesh ears;
    for (float side : {-1.0f, 1.0f}) {
        // BuildShell in hair.cpp swells the hair around this same angle, 1.63, so the two must
        // move together.
        const float theta = side * 1.63f;
        const glm::vec3 base = shape.Point(theta, HeadShape::kEarPhi, -0.005f);
        const glm::vec2 uv = HeadUv(theta, HeadShape::kEarPhi);
        Mesh ear = Ellipsoid({0.012f, 0.032f, 0.022f}, 16, 12);
        Mesh inner = Ellipsoid({0.006f, 0.02f, 0.012f}, 12, 8);
        inner.SetColor(glm::vec4(0.86f, 0.72f, 0.74f, 1.0f));
        // The inner ellipsoid reaches 0.007 + 0.006 = 0.013 outwards, 1 mm past the outer one's
        // 0.012, so its darker colour shows.
        ear.Append(inner, Translate({0.007f, -0.002f, 0.002f}));
        // Read from right to left: the ear is tilted first and mirrored after, so both ears lean
        // symmetrically.
        const glm::mat4 xf = Translate(base + glm::vec3(side * 0.006f, 0.0f, 0.0f)) *
                             Scale({side, 1.0f, 1.0f}) * RotateZ(-0.12f) * RotateX(-0.18f);
        // The whole ear samples one texel position, the painted skin where it joins the head, so
        // it matches that tone.
        for (auto& t : ear.uvs) t = uv;
        ears.Append(ear, xf);
    }
    ears.SetRegion(kRegionHead);
    return ears;
}

// The eyelids: patches of skin over each painted eye, skinned to the eyelid joints. At rest the
// joints fold them into a line at the top of the eye; a blink unfolds them downwards. Their
// picture is the lid skin just above the eye, so eyeshadow painted there shows when closed.
Mesh Eyelids(const HeadShape& shape) {
    Mesh lids;
    const int cols = 12, rows = 8;
    for (float side : {1.0f, -1.0f}) {
        Mesh lid;
        const float center = side * HeadShape::kEyeTheta;
        for (int i = 0; i <= rows; ++i) {
            const float s = static_cast<float>(i) / rows;
            for (int j = 0; j <= cols; ++j) {
                const float x = -1.0f + 2.0f * j / cols;
                const float theta = center + x * kLidHalfWidth;
                // The lower edge is an arc: phi 1.82 in the middle of the eye and 1.66 at its
                // corners, where x is -1 or 1.
                const float bottom = 1.66f + 0.16f * (1.0f - x * x);
                const float phi = kLidTopPhi + (bottom - kLidTopPhi) * s;
                const float bulge = 0.0016f + 0.0016f * (1.0f - x * x) * std::sin(s * kPi * 0.5f + 0.3f);
                // Maps the lid onto a thin strip above its top edge. At the middle of the lower
                // edge phi is 1.82, so the sample lies at 1.44 - 0.38 * 0.07 = 1.413, still short
                // of the brow line at 1.38.
                const glm::vec2 uv = HeadUv(theta, kLidTopPhi - (phi - kLidTopPhi) * 0.07f);
                const float lash = glm::smoothstep(0.7f, 1.0f, s);
                const glm::vec4 color = glm::mix(glm::vec4(1.0f), glm::vec4(0.23f, 0.16f, 0.2f, 1.0f), lash);
                lid.AddVertex(shape.Point(theta, phi, bulge), shape.Normal(theta, phi), uv, color);
            }
        }
        const uint32_t stride = cols + 1;
        for (uint32_t i = 0; i < static_cast<uint32_t>(rows); ++i) {
            for (uint32_t j = 0; j < static_cast<uint32_t>(cols); ++j) {
                const uint32_t tl = i * stride + j;
                lid.AddQuad(tl, tl + stride, tl + stride + 1, tl + 1);
            }
        }
        lid.ComputeSmoothNormals();
        lid.SetRegion(side > 0 ? kRegionEyelidL : kRegionEyelidR);
        lids.Append(lid);
    }
    return lids;
}

}  // namespace

// These colours are repeated as the skin value of the faces in HeadSpecs, so a change has to be
// made in both places.
const std::vector<SkinTone>& SkinTones() {
    static const std::vector<SkinTone> tones = {
        {"fair", 0xFFE3D3}, {"light", 0xF9D2B8}, {"tan", 0xE2AE87}, {"deep", 0xA36B4F}};
    return tones;
}

const std::vector<HeadSpec>& HeadSpecs() {
    static const std::vector<HeadSpec> specs = [] {
        std::vector<HeadSpec> s;
        FaceStyle ava{0xFFE3D3, 0x6FA8DC, 0xA87B5C, 0xF08BA0};
        ava.eyes = EyeShape::Round;
        s.push_back({"head_ava", "fair", ava, {1.0f, 1.0f, 1.0f}});
        FaceStyle mia{0xE2AE87, 0x6DB37A, 0x5C3B2A, 0xE0786F};
        mia.eyes = EyeShape::Almond;
        mia.freckles = true;
        mia.browArch = 0.7f;
        mia.smile = 0.7f;
        s.push_back({"head_mia", "tan", mia, {1.1f, 0.9f, 1.05f}});
        FaceStyle zoe{0xA36B4F, 0x6B4A33, 0x2E2020, 0xB8566E};
        zoe.eyes = EyeShape::Almond;
        zoe.blush = 0.25f;
        zoe.browArch = 1.2f;
        zoe.smile = 0.4f;
        s.push_back({"head_zoe", "deep", zoe, {1.2f, 1.1f, 0.9f}});
        FaceStyle lily{0xF9D2B8, 0xA97C50, 0x8A4E32, 0xE86A8A};
        lily.eyes = EyeShape::Sleepy;
        lily.beautyMark = true;
        lily.smile = 0.9f;
        s.push_back({"head_lily", "light", lily, {0.9f, 1.15f, 0.95f}});
        return s;
    }();
    return specs;
}

nlohmann::json SkinMaterialExtras() {
    // Warm, rosy shadows instead of the room's lilac, light enough that the side of a face turned
    // from the key reads as shade rather than a band, and a soft peach rim.
    return {{"_ShadowColor", {0.95f, 0.84f, 0.85f, 1.0f}},
            {"_RimColor", {1.0f, 0.85f, 0.78f, 1.0f}},
            {"_RampThreshold", 0.4f},
            {"_RampSoftness", 0.2f}};
}

PieceDesc BuildHead(const HeadSpec& look) {
    const HeadShape shape(look.features);
    PieceDesc p;
    p.name = look.id;
    p.kind = "Head";
    p.textures.push_back({look.id + "_face", PaintFace(look.face), false});
    PieceMaterial skin;
    skin.desc.name = "Skin";
    skin.desc.roughness = 0.7f;
    skin.desc.extras = SkinMaterialExtras();
    skin.texture = 0;
    p.materials.push_back(skin);
    Mesh head = HeadSurface(shape);
    // Appended after HeadSurface has set its region; setting one region on the joined mesh would
    // detach the lids from their joints.
    head.Append(Ears(shape));
    head.Append(Eyelids(shape));
    p.meshes.push_back(std::move(head));
    p.extras = {{"skinTone", look.skinTone}};
    return p;
}

}  // namespace kurlos::artgen
