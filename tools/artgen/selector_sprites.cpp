#include "tools/artgen/selector_sprites.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/palette.h"

namespace kurlos::artgen {

using namespace palette;

namespace {

constexpr float kPi = glm::pi<float>();

Image Clear(int w, int h, uint32_t hex) {
    return Image(w, h, Srgb(hex, 0.0f));
}

// The strip's card: cream with a lilac rim along the top and a soft shadow above it, rounded at
// the top only (its bottom runs off the screen). Nine-sliced with a 72 px border.
Image StripCard() {
    const int s = 256;
    Image img = Clear(s, s, kInk);
    for (int i = 0; i < 10; ++i)
        img.FillRoundRect({0, 6.0f + i}, {float(s), s + 80.0f}, 70, Srgb(kInk, 0.025f), 8.0f);
    img.FillRoundRect({0, 18}, {float(s), s + 80.0f}, 64, Srgb(kLilacDeep), 1.5f);
    img.FillRoundRect({0, 26}, {float(s), s + 80.0f}, 58, Srgb(kCream), 1.5f);
    img.FillRoundRect({40, 34}, {s - 40.0f, 46}, 6, Srgb(kWhiteWarm, 0.7f), 2.0f);
    return img;
}

// One button's tile: a white rounded square on a lilac lip, a faint gloss at the top.
Image ButtonTile() {
    const int s = 192;
    Image img = Clear(s, s, kLilac);
    img.FillRoundRect({4, 10}, {s - 4.0f, s - 2.0f}, 44, Srgb(kLilacDeep, 0.85f), 2.0f);
    img.FillRoundRect({4, 4}, {s - 4.0f, s - 10.0f}, 44, Srgb(kWhiteWarm), 1.5f);
    img.FillRoundRect({12, 12}, {s - 12.0f, s - 18.0f}, 36, Srgb(kWallPink, 0.35f), 6.0f);
    img.FillRoundRect({30, 14}, {s - 30.0f, 44}, 14, Srgb(kWhiteWarm, 0.6f), 4.0f);
    return img;
}

// The ring round the selected button: rose, thick, with a soft glow outside it.
Image SelectedRing() {
    const int s = 224;
    Image img = Clear(s, s, kRoseDeep);
    for (int i = 0; i < 6; ++i)
        img.FillRoundRect({float(i), float(i)}, {s - float(i), s - float(i)}, 62 - i, Srgb(kRose, 0.08f),
                          6.0f);
    img.FillRoundRect({10, 10}, {s - 10.0f, s - 10.0f}, 54, Srgb(kRoseDeep), 1.5f);
    // Cut the middle back out, so only the ring is left.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const glm::vec2 half(s * 0.5f - 22.0f),
                d = glm::abs(p - glm::vec2(s * 0.5f)) - half + glm::vec2(42.0f);
            const float dist =
                glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - 42.0f;
            const float inside = std::clamp(0.5f - dist / 1.5f, 0.0f, 1.0f);
            if (inside > 0.0f) {
                glm::vec4 c = img.Get(x, y);
                c.a *= 1.0f - inside;
                img.Set(x, y, c);
            }
        }
    img.FillEllipse({s * 0.5f, 16}, {30, 5}, Srgb(kWhiteWarm, 0.5f), 2.0f);
    return img;
}

// Butter-yellow rays fanning out from the middle, fading towards the rim.
Image Rays() {
    const int s = 256;
    Image img = Clear(s, s, kButter);
    const glm::vec2 c(s * 0.5f);
    for (int k = 0; k < 12; ++k) {
        const float a = k * kPi / 6.0f;
        const glm::vec2 dir(std::cos(a), std::sin(a));
        std::vector<glm::vec2> beam;
        for (int i = 0; i <= 8; ++i) beam.push_back(c + dir * (10.0f + 14.0f * i));
        img.StrokePath(beam, 4, 34, Srgb(kButter, 0.85f), 6.0f);
    }
    img.SoftSpot(c, {128, 128}, Srgb(kWhiteWarm, 0.9f));
    // Fade the ends into the tile.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) / 128.0f;
            glm::vec4 px = img.Get(x, y);
            px.a *= std::clamp(1.2f - r, 0.0f, 1.0f);
            img.Set(x, y, px);
        }
    return img;
}

// A round plum badge with a cream padlock.
Image LockBadge() {
    const int s = 128;
    Image img = Clear(s, s, kInk);
    img.FillEllipse({64, 66}, {60, 60}, Srgb(kInk, 0.25f), 4.0f);
    img.FillEllipse({64, 62}, {56, 56}, Srgb(kInk, 0.92f), 1.5f);
    img.StrokePath({{48, 62}, {48, 46}, {56, 36}, {64, 33}, {72, 36}, {80, 46}, {80, 62}}, 9, 9, Srgb(kCream),
                   1.5f);
    img.FillRoundRect({38, 58}, {90, 96}, 10, Srgb(kCream), 1.5f);
    img.FillEllipse({64, 73}, {6, 6}, Srgb(kInk), 1.5f);
    img.StrokeLine({64, 75}, {64, 86}, 5, Srgb(kInk), 1.5f);
    return img;
}

// A rose pill with a white play triangle: "watch a video for this one".
Image VideoBadge() {
    const int w = 128, h = 96;
    Image img = Clear(w, h, kRoseDeep);
    img.FillRoundRect({4, 10}, {w - 4.0f, h - 4.0f}, 34, Srgb(0xD06A8A), 1.5f);
    img.FillRoundRect({4, 4}, {w - 4.0f, h - 10.0f}, 34, Srgb(kRoseDeep), 1.5f);
    img.FillRoundRect({20, 10}, {w - 20.0f, 28}, 9, Srgb(kWhiteWarm, 0.35f), 3.0f);
    img.FillBetween({{50, 24}, {86, 44}}, {{50, 66}, {86, 44}}, Srgb(kWhiteWarm), 1.5f);
    return img;
}

// The kurlo icons: a strand of hair curled the way the item curls, on a pale badge.
Image KurloBadge(uint32_t tint) {
    const int s = 192;
    Image img = Clear(s, s, tint);
    img.FillEllipse({96, 96}, {90, 90}, Srgb(tint), 2.0f);
    img.FillEllipse({96, 90}, {80, 76}, Mix(Srgb(tint), Srgb(kWhiteWarm), 0.45f), 3.0f);
    return img;
}

const glm::vec4 Hair() {
    return Srgb(0x7A4B3A);
}

Image KurloSwirl() {
    Image img = KurloBadge(kRose);
    std::vector<glm::vec2> curl;
    for (int k = 0; k <= 80; ++k) {
        const float t = k / 80.0f, r = 6 + 52 * t, a = -t * kPi * 3.6f;
        curl.push_back(glm::vec2(96, 92) + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    curl.push_back({150, 150});
    img.StrokePath(curl, 5, 15, Hair(), 1.5f);
    return img;
}

Image KurloWave() {
    Image img = KurloBadge(kSky);
    std::vector<glm::vec2> wave;
    for (int k = 0; k <= 48; ++k) {
        const float t = k / 48.0f;
        wave.push_back({40 + 112 * t, 96 + 30 * std::sin(t * kPi * 3.0f)});
    }
    img.StrokePath(wave, 8, 14, Hair(), 1.5f);
    return img;
}

Image KurloHeart() {
    Image img = KurloBadge(kButter);
    std::vector<glm::vec2> heart;
    for (int k = 0; k <= 64; ++k) {
        const float t = k / 64.0f * 2.0f * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back(glm::vec2(96, 92) + glm::vec2(x, -y) * 3.6f);
    }
    img.StrokePath(heart, 10, 10, Hair(), 1.5f);
    return img;
}

}  // namespace

std::vector<SelectorSprite> PaintSelectorSprites() {
    return {
        {"ui/selector/strip.png", StripCard()},       {"ui/selector/button.png", ButtonTile()},
        {"ui/selector/selected.png", SelectedRing()}, {"ui/selector/rays.png", Rays()},
        {"ui/selector/lock.png", LockBadge()},        {"ui/selector/video.png", VideoBadge()},
        {"items/Kurlos_Swirl.png", KurloSwirl()},     {"items/Kurlos_Wave.png", KurloWave()},
        {"items/Kurlos_Heart.png", KurloHeart()},
    };
}

bool WriteSelectorSprites(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path textures = fs::path(dir) / "textures";
    for (const SelectorSprite& sprite : PaintSelectorSprites()) {
        const fs::path file = textures / sprite.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec || !sprite.image.SavePng(file.string())) {
            if (error) *error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace kurlos::artgen
