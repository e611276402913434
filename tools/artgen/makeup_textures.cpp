#include "tools/artgen/makeup_textures.h"

#include <cmath>
#include <filesystem>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/character/head_shape.h"
#include "tools/artgen/palette.h"

namespace kurlos::artgen {
namespace {

constexpr float kSize = static_cast<float>(kMakeupTextureSize);
constexpr float kPi = glm::pi<float>();
// Pixels per millimetre of skin around the eyes and mouth, as the face texture lays them out.
constexpr float kPxPerMmX = 0.4f * kSize / (kPi * 0.5f) / 115.0f;
constexpr float kPxPerMmY = kSize / kPi / 130.0f;

glm::vec2 Px(float theta, float phi) {
    return HeadUv(theta, phi) * kSize;
}

// Distance inside an ellipse: below 1 inside, in units of its radii.
float EllipseDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 radiiMm) {
    const glm::vec2 d = (p - centre) / (radiiMm * glm::vec2(kPxPerMmX, kPxPerMmY));
    return glm::length(d);
}

// Full inside, fading out over the last `soft` share of the radius.
float Soft(float distance, float soft) {
    return 1.0f - glm::smoothstep(1.0f - soft, 1.0f, distance);
}

// Paints every pixel with `colour` at the alpha `shape` gives for its centre.
template <class F>
Image Mask(const glm::vec4& colour, F shape) {
    Image img(kMakeupTextureSize, kMakeupTextureSize, glm::vec4(glm::vec3(colour), 0.0f));
    for (int y = 0; y < kMakeupTextureSize; ++y)
        for (int x = 0; x < kMakeupTextureSize; ++x) {
            const float a = glm::clamp(shape(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            if (a > 0.0f) img.Set(x, y, glm::vec4(glm::vec3(colour), a));
        }
    return img;
}

Image Lips() {
    const glm::vec2 mouth = Px(0.0f, HeadShape::kMouthPhi);
    return Mask(glm::vec4(1.0f), [&](glm::vec2 p) {
        return Soft(EllipseDistance(p, mouth, {17.0f, 8.5f}), 0.35f);
    });
}

// Above each eye up to under the brow, leaving the eye itself bare.
Image Lids() {
    return Mask(glm::vec4(1.0f), [](glm::vec2 p) {
        float a = 0.0f;
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec2 eye = Px(side * HeadShape::kEyeTheta, HeadShape::kEyePhi);
            const glm::vec2 lid = eye + glm::vec2(0.0f, -10.0f * kPxPerMmY);
            const float over = Soft(EllipseDistance(p, lid, {27.0f, 19.0f}), 0.4f);
            const float bare = 1.0f - Soft(EllipseDistance(p, eye, {21.5f, 20.5f}), 0.1f);
            a = std::max(a, over * bare);
        }
        return a;
    });
}

const glm::vec2 kCheek = Px(0.6f, 1.86f);

Image Heart(uint32_t colour) {
    return Mask(Srgb(colour), [](glm::vec2 p) {
        // Two lobes and a point, in millimetres about the cheek, y up.
        const glm::vec2 q((p.x - kCheek.x) / kPxPerMmX / 9.0f, -(p.y - kCheek.y) / kPxPerMmY / 9.0f);
        const float x = std::abs(q.x), y = q.y + 0.25f;
        const float f = x * x + y * y - 1.0f;
        const float heart = f * f * f - x * x * y * y * y;
        return glm::clamp(-heart * 12.0f, 0.0f, 1.0f);  // soft at the rim, like the painted face
    });
}

Image Star(uint32_t colour, int points, float inner) {
    return Mask(Srgb(colour), [=](glm::vec2 p) {
        const glm::vec2 q((p.x - kCheek.x) / kPxPerMmX, -(p.y - kCheek.y) / kPxPerMmY);
        const float r = glm::length(q);
        const float angle = std::atan2(q.y, q.x) + kPi * 0.5f;
        const float sector = 2.0f * kPi / points;
        const float t =
            std::abs(std::fmod(angle + 10.0f * kPi, sector) / sector - 0.5f) * 2.0f;  // 1 at a tip
        const float reach = 10.0f * glm::mix(inner, 1.0f, t * t);
        return Soft(r / reach, 0.12f);
    });
}

}  // namespace

std::vector<MakeupTexture> PaintMakeupTextures() {
    std::vector<MakeupTexture> textures;
    textures.push_back({"lips.png", Lips()});
    textures.push_back({"lids.png", Lids()});
    textures.push_back({"sticker_heart.png", Heart(0xFF6F9C)});
    textures.push_back({"sticker_star.png", Star(0xFFD25A, 5, 0.45f)});
    textures.push_back({"sticker_sparkle.png", Star(0xB9A2E6, 4, 0.22f)});
    return textures;
}

bool WriteMakeupTextures(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir) / "textures" / "makeup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const MakeupTexture& texture : PaintMakeupTextures()) {
        if (!texture.image.SavePng((folder / texture.name).string())) {
            if (error) *error = "cannot write " + (folder / texture.name).string();
            return false;
        }
    }
    return true;
}

}  // namespace kurlos::artgen
