#include "tools/artgen/character/face_texture.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/character/head_shape.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/rng.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kSize = static_cast<float>(kFaceTextureSize);
// Pixels per millimetre of skin around the eyes (the head's radius there is about 115 mm
// sideways and 130 mm up and down).
constexpr float kPxPerMmX = 0.4f * kSize / (kPi * 0.5f) / 115.0f;
constexpr float kPxPerMmY = kSize / kPi / 130.0f;

glm::vec2 Px(float theta, float phi) {
    return HeadUv(theta, phi) * kSize;
}
glm::vec2 Mm(float x, float y) {
    return {x * kPxPerMmX, -y * kPxPerMmY};
}  // y up on the face

glm::vec4 Darker(uint32_t hex, float k) {
    glm::vec4 c = Srgb(hex);
    return glm::vec4(glm::vec3(c) * k, 1.0f);
}

glm::vec4 Lighter(uint32_t hex, float k) {
    glm::vec4 c = Srgb(hex);
    return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), k), 1.0f);
}

void PaintEye(Image& img, const FaceStyle& s, float side) {
    const glm::vec2 c = Px(side * HeadShape::kEyeTheta, HeadShape::kEyePhi);
    const glm::vec4 ink = Srgb(palette::kInk);
    const glm::vec4 lash = Srgb(0x3A2A35);
    float w = 18.5f, h = 19.0f;
    if (s.eyes == EyeShape::Almond) w = 20.0f, h = 15.5f;
    if (s.eyes == EyeShape::Sleepy) w = 19.0f, h = 15.0f;
    const glm::vec2 r = Mm(w, h) * glm::vec2(1, -1);
    // Sclera with a faint shadow under the upper lid.
    img.FillEllipse(c, r, Srgb(0xFFFFFF), 1.5f);
    img.FillEllipse(c + Mm(0, 6.0f), r * glm::vec2(0.95f, 0.5f), Srgb(0xD9D2E6, 0.6f), 6.0f);
    // Iris: dark rim, colour deepening towards the top, a bright lower crescent.
    const glm::vec2 ic = c + Mm(0.0f, 0.6f);
    const glm::vec2 ir = Mm(12.6f, 15.4f) * glm::vec2(1, -1);
    if (s.eyes == EyeShape::Sleepy) {
        img.FillEllipse(ic + Mm(0, -1.0f), ir * 0.95f, Darker(s.iris, 0.55f), 1.5f);
    } else {
        img.FillEllipse(ic, ir, Darker(s.iris, 0.55f), 1.5f);
    }
    img.FillEllipse(ic, ir * 0.86f, Srgb(s.iris), 1.5f);
    img.FillEllipse(ic + Mm(0, -4.0f), ir * glm::vec2(0.65f, 0.38f), Lighter(s.iris, 0.35f), 5.0f);
    img.FillEllipse(ic + Mm(0, 4.0f), ir * glm::vec2(0.8f, 0.45f),
                    Darker(s.iris, 0.75f) * glm::vec4(1, 1, 1, 0.8f), 6.0f);
    img.FillEllipse(ic + Mm(0, 0.5f), Mm(6.2f, 7.6f) * glm::vec2(1, -1), Srgb(0x2B1E2A), 1.5f);
    // Catch-lights, lit from the upper left for both eyes.
    img.FillEllipse(ic + Mm(-4.8f, 6.0f), Mm(4.2f, 4.2f) * glm::vec2(1, -1), Srgb(0xFFFFFF), 1.2f);
    img.FillEllipse(ic + Mm(4.6f, -5.4f), Mm(2.0f, 2.0f) * glm::vec2(1, -1), Srgb(0xFFFFFF, 0.9f), 1.0f);
    // Re-cut the sclera outline so the iris never spills over the lids.
    // The upper lash line, thick and tapering, with a flick at the outer corner.
    std::vector<glm::vec2> lashLine;
    const float outward = side;  // +1: her left eye, whose outer corner is towards +u
    for (int i = 0; i <= 18; ++i) {
        const float a = kPi * (1.0f - i / 18.0f);  // from the inner corner over the top
        const float x = std::cos(a) * outward;
        lashLine.push_back(c + Mm(x * w * 1.02f, std::sin(a) * h * 0.96f + 0.8f));
    }
    // Thickness ramps from the inner corner (thin) to the outer corner (thick).
    img.StrokePath(lashLine, 3.0f, 9.0f, lash, 1.3f);
    const glm::vec2 outer = c + Mm(outward * w * 1.02f, 0.8f);
    img.StrokePath({outer, outer + Mm(outward * 4.5f, 3.5f), outer + Mm(outward * 6.5f, 6.0f)}, 6.0f, 1.5f,
                   lash, 1.2f);
    for (int k = 0; k < 3; ++k) {
        const float a = kPi * (0.12f + 0.11f * k);
        const glm::vec2 base = c + Mm(outward * std::cos(a) * w, std::sin(a) * h * 0.96f + 1.0f);
        img.StrokePath({base, base + Mm(outward * (2.5f + k), 4.0f + k * 0.5f)}, 2.6f, 0.8f, lash, 1.0f);
    }
    if (s.eyes == EyeShape::Sleepy) {
        // A heavier upper lid.
        std::vector<glm::vec2> lid;
        for (int i = 0; i <= 16; ++i) {
            const float a = kPi * (1.0f - i / 16.0f);
            lid.push_back(c + Mm(std::cos(a) * w * 0.98f, std::sin(a) * h * 0.9f + 0.8f));
        }
        img.StrokePath(lid, 9.0f, 9.0f, Srgb(s.skin), 1.0f);
        img.StrokePath(lashLine, 3.0f, 6.0f, lash, 1.3f);
    }
    // Lower lash, faint.
    std::vector<glm::vec2> lower;
    for (int i = 2; i <= 14; ++i) {
        const float a = kPi * (1.0f + i / 16.0f);
        lower.push_back(c + Mm(std::cos(a) * w * 0.9f, std::sin(a) * h * 0.98f));
    }
    img.StrokePath(lower, 1.0f, 2.0f, glm::vec4(glm::vec3(ink), 0.45f), 1.0f);
    // A little lid crease above.
    std::vector<glm::vec2> crease;
    for (int i = 3; i <= 13; ++i) {
        const float a = kPi * (1.0f - i / 16.0f);
        crease.push_back(c + Mm(std::cos(a) * w * 0.95f * outward, std::sin(a) * h * 0.55f + h * 0.72f));
    }
    img.StrokePath(crease, 1.0f, 1.6f, Darker(s.skin, 0.8f) * glm::vec4(1, 1, 1, 0.5f), 1.2f);

    // Brow.
    const glm::vec2 bc = Px(side * (HeadShape::kEyeTheta + 0.02f), HeadShape::kBrowPhi);
    std::vector<glm::vec2> brow;
    for (int i = 0; i <= 14; ++i) {
        const float x = -1.0f + 2.0f * i / 14.0f;
        const float y = 3.5f * s.browArch * (1.0f - (x - 0.25f) * (x - 0.25f)) - x * 1.0f;
        brow.push_back(bc + Mm(x * outward * 15.0f, y));
    }
    img.StrokePath(brow, 6.5f, 2.6f, Srgb(s.brow), 1.4f);
}

void PaintMouth(Image& img, const FaceStyle& s) {
    const glm::vec2 c = Px(0.0f, HeadShape::kMouthPhi);
    const glm::vec4 lip = Srgb(s.lips);
    const float w = 12.0f + 2.0f * s.smile;
    // Lower lip: a soft crescent; upper lip: two gentle bows.
    img.FillEllipse(c + Mm(0, -2.6f), Mm(w * 0.62f, 3.6f) * glm::vec2(1, -1), lip, 1.5f);
    img.FillEllipse(c + Mm(-3.2f, 1.4f), Mm(w * 0.42f, 2.7f) * glm::vec2(1, -1), Darker(s.lips, 0.92f), 1.5f);
    img.FillEllipse(c + Mm(3.2f, 1.4f), Mm(w * 0.42f, 2.7f) * glm::vec2(1, -1), Darker(s.lips, 0.92f), 1.5f);
    // The parting line curls up at the corners in a smile.
    std::vector<glm::vec2> line;
    for (int i = 0; i <= 16; ++i) {
        const float x = -1.0f + 2.0f * i / 16.0f;
        line.push_back(c + Mm(x * w * 0.9f, -0.2f + s.smile * 2.2f * x * x));
    }
    img.StrokePath(line, 1.8f, 1.8f, Darker(s.lips, 0.55f), 1.2f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 corner = c + Mm(side * w * 0.9f, -0.2f + s.smile * 2.2f);
        img.StrokePath({corner, corner + Mm(side * 1.5f, 1.2f * s.smile)}, 1.6f, 0.6f, Darker(s.lips, 0.55f),
                       1.0f);
    }
    img.FillEllipse(c + Mm(1.5f, -2.2f), Mm(2.6f, 1.0f) * glm::vec2(1, -1), Srgb(0xFFFFFF, 0.55f), 2.0f);
}

}  // namespace

Image PaintFace(const FaceStyle& s) {
    Image img(kFaceTextureSize, kFaceTextureSize, Srgb(s.skin));
    // Warmer, slightly deeper skin under the chin and on the neck stub: the head's own shading.
    for (int y = 0; y < kFaceTextureSize; ++y) {
        const float v = (y + 0.5f) / kSize;
        const float k = glm::smoothstep(0.72f, 0.95f, v);
        if (k <= 0.0f) continue;
        for (int x = 0; x < kFaceTextureSize; ++x) img.Blend(x, y, Darker(s.skin, 0.9f), k * 0.6f);
    }
    // Blush.
    for (float side : {-1.0f, 1.0f}) {
        img.SoftSpot(Px(side * 0.6f, 1.86f), glm::abs(Mm(17.0f, 11.0f)), Srgb(0xFF8FA8, s.blush));
    }
    // Nose: a soft warm shadow under the tip and a highlight on it.
    const glm::vec2 nose = Px(0.0f, 1.84f);
    img.SoftSpot(nose + Mm(0, -3.0f), glm::abs(Mm(6.0f, 3.0f)),
                 Darker(s.skin, 0.8f) * glm::vec4(1, 1, 1, 0.35f));
    img.SoftSpot(nose + Mm(-1.0f, 2.0f), glm::abs(Mm(3.0f, 3.0f)), Srgb(0xFFFFFF, 0.25f));
    if (s.freckles) {
        Rng rng(77);
        for (int i = 0; i < 26; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const glm::vec2 p = Px(side * rng.Range(0.12f, 0.62f), rng.Range(1.74f, 1.9f));
            img.FillEllipse(p, glm::abs(Mm(1.0f, 1.0f)) * rng.Range(0.8f, 1.3f),
                            Darker(s.skin, 0.72f) * glm::vec4(1, 1, 1, 0.7f), 1.0f);
        }
    }
    if (s.beautyMark) img.FillEllipse(Px(-0.42f, 2.0f), glm::abs(Mm(1.3f, 1.3f)), Srgb(0x5A3A3A, 0.9f), 1.0f);
    PaintEye(img, s, 1.0f);
    PaintEye(img, s, -1.0f);
    PaintMouth(img, s);
    return img;
}

glm::vec4 SkinModelColor(uint32_t skin) {
    return ModelColor(skin);
}

}  // namespace kurlos::artgen
