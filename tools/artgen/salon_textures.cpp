/*
 * Paints the salon's textures in code, each as a fresh image returned by value. A painter lays
 * down a background, then stacks shapes from back to front, so the order of calls decides what
 * stays visible. Coordinates are pixels with y running down. Noise and random placement start from
 * seeds fixed here, and the painters share no mutable state. The wallpaper and the rug both draw
 * their flowers through one helper, and only the sign needs a font from its caller.
 */
#include "tools/artgen/salon_textures.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/palette.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/text.h"

namespace kurlos::artgen {

using namespace palette;

namespace {
constexpr float kPi = glm::pi<float>();

// A five-petal flower, for wallpaper dots and the rug.
void PaintFlower(Image& img, glm::vec2 c, float r, const glm::vec4& petal, const glm::vec4& heart,
                 float turn = 0.0f) {
    // Each petal's centre sits 0.55 r out with a half length of 0.5 r, turned to point outwards,
    // so it spans 0.05 r to 1.05 r. A flower therefore reaches slightly past r: 27.3 px for r =
    // 26.
    for (int i = 0; i < 5; ++i) {
        const float a = turn + 2.0f * kPi * i / 5.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        img.FillEllipse(c + d * r * 0.55f, glm::vec2(r * 0.5f, r * 0.34f), petal, 1.0f, a);
    }
    // Drawn last to hide the inner ends of the petals.
    img.FillEllipse(c, glm::vec2(r * 0.28f), heart);
}
}  // namespace

Image PaintWallpaper() {
    Image img(256, 256, Srgb(kWallPink));
    // Two wide stripes per tile with thin cream pinstripes at their edges.
    for (int s = 0; s < 2; ++s) {
        const float x0 = s * 128.0f;
        img.FillRect({x0, 0}, {x0 + 64, 256}, Srgb(kWallPinkStripe));
        img.FillRect({x0 + 2, 0}, {x0 + 5, 256}, Srgb(kWhiteWarm, 0.8f));
        img.FillRect({x0 + 59, 0}, {x0 + 62, 256}, Srgb(kWhiteWarm, 0.8f));
    }
    // Little flowers in the plain stripes, staggered so the tile does not read as a grid.
    for (int s = 0; s < 2; ++s) {
        // The wide stripe fills the first 64 px of each 128 px half, so the plain stripe's middle
        // is 96 px in.
        const float cx = s * 128.0f + 96.0f;
        for (int k = 0; k < 2; ++k) {
            const float cy = 64.0f + k * 128.0f + (s ? 64.0f : 0.0f);
            PaintFlower(img, {cx, std::fmod(cy, 256.0f)}, 11.0f, Srgb(kWhiteWarm, 0.95f), Srgb(kButter),
                        0.3f * s);
        }
        for (int k = 0; k < 4; ++k) {
            // Dots at y = 32, 96, 160 and 224 leave 32 px at top and bottom, which keeps the 64 px
            // spacing even across the tile edge.
            img.FillEllipse({s * 128.0f + 32.0f, 32.0f + k * 64.0f}, {2.5f, 2.5f}, Srgb(kWhiteWarm, 0.7f));
        }
    }
    img.AddNoise(0.015f, 11, 2);
    return img;
}

Image PaintFloorPlanks() {
    Image img(512, 512, Srgb(kWoodLight));
    Rng rng(21);
    const int rows = 5;  // plank width: 2 m / 5 = 0.4 m
    const float rowH = 512.0f / rows;
    for (int r = 0; r < rows; ++r) {
        // Each row has planks of 1 m with a per-row offset; the tile wraps horizontally.
        const float offset = rng.Range(0.0f, 256.0f);
        // Planks p = -1 and p = 1 lie 512 px apart, so they land on the same place once wrapped
        // and the later one shows. The covered plank still draws from rng, so dropping it would
        // shift the values that follow.
        for (int p = -1; p < 2; ++p) {
            const float x0 = offset + p * 256.0f;
            // Picked outside the wrap loop so all copies of a plank share one colour. With offset
            // 100, the plank starting at 356 is cut at 512 and its copy at -156 continues it from
            // the left edge.
            const float tone = rng.Range(-0.05f, 0.05f);
            // The mix runs from 0.05 to 0.45, since tone is at most 0.05 either way.
            const glm::vec4 c = Mix(Srgb(kWoodLight), Srgb(kWoodMid), 0.25f + tone * 4.0f);
            for (int wrap = -1; wrap <= 1; ++wrap) {
                const float xx = x0 + wrap * 512.0f;
                // The 2 px inset on each side leaves a 4 px groove of the base colour between
                // neighbours in a row.
                img.FillRect({xx + 2, r * rowH + 2}, {xx + 254, (r + 1) * rowH - 2}, c);
                // Grain: a few long, faint, slightly wavy strokes.
                for (int g = 0; g < 6; ++g) {
                    const float gy = r * rowH + rng.Range(10.0f, rowH - 10.0f);
                    std::vector<glm::vec2> pts;
                    for (int k = 0; k <= 8; ++k)
                        pts.push_back({xx + 8 + k * 30.0f, gy + 2.0f * std::sin(k * 0.9f + g)});
                    img.StrokePath(pts, 1.2f, 0.6f, Srgb(kWoodMid, 0.35f));
                }
            }
        }
        // Seams between rows.
        img.FillRect({0, r * rowH - 1.5f}, {512, r * rowH + 1.5f}, Srgb(0xC99F7A, 0.8f));
    }
    img.AddNoise(0.02f, 5, 2);
    return img;
}

Image PaintRug() {
    Image img(512, 512, Srgb(kCream));
    const glm::vec2 c(256, 256);
    img.FillEllipse(c, {254, 254}, Srgb(kLilac), 2.0f);
    img.FillEllipse(c, {236, 236}, Srgb(kCream), 2.0f);
    img.FillEllipse(c, {226, 226}, Srgb(kLilac), 2.0f);
    // Scalloped inner ring.
    for (int i = 0; i < 24; ++i) {
        const float a = 2.0f * kPi * i / 24.0f;
        // The circles sit about 47 px apart and are 48 px wide, so they just meet. The 176 px disc
        // painted next covers their inner halves, leaving bumps out to 204 px.
        img.FillEllipse(c + glm::vec2(std::cos(a), std::sin(a)) * 180.0f, {24, 24}, Srgb(kWallPink), 1.5f);
    }
    img.FillEllipse(c, {176, 176}, Srgb(kLilac), 2.0f);
    img.FillEllipse(c, {150, 150}, Srgb(kCream, 0.9f), 2.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * i / 8.0f;
        // Passing the ring angle as the turn points each flower's first petal away from the rug's
        // centre.
        PaintFlower(img, c + glm::vec2(std::cos(a), std::sin(a)) * 100.0f, 26.0f, Srgb(kRose), Srgb(kButter),
                    a);
    }
    PaintFlower(img, c, 50.0f, Srgb(kLilacDeep), Srgb(kButter));
    img.AddNoise(0.03f, 9, 1);
    return img;
}

Image PaintMirrorGlass() {
    Image img(256, 256);
    img.VerticalGradient(Srgb(0xE4F3FB), Srgb(0xB9DDF1));
    // Two soft diagonal reflections, the universal shorthand for "this is a mirror".
    img.StrokeLine({40, 250}, {200, 20}, 34.0f, Srgb(0xFFFFFF, 0.35f), 10.0f);
    img.StrokeLine({90, 250}, {230, 60}, 12.0f, Srgb(0xFFFFFF, 0.4f), 6.0f);
    return img;
}

Image PaintWindowSky() {
    Image img(256, 256);
    img.VerticalGradient(Srgb(0x9ED4F2), Srgb(0xE6F5FC));
    Rng rng(3);
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 base(rng.Range(30.0f, 220.0f), 50.0f + k * 70.0f);
        for (int b = 0; b < 5; ++b) {
            // The sine lifts the middle puffs by up to 8 px while the end ones stay near the base
            // line, giving a domed cloud.
            img.FillEllipse(base + glm::vec2(b * 14.0f - 28.0f, -std::sin(b * 0.8f) * 8.0f),
                            glm::vec2(18.0f, 13.0f), Srgb(0xFFFFFF, 0.9f), 3.0f);
        }
    }
    // Far rooftops in pastel, so the window does not look onto nothing.
    img.FillRoundRect({0, 200}, {70, 256}, 6, Srgb(0xF7C9D6), 1.5f);
    img.FillRoundRect({80, 185}, {150, 256}, 6, Srgb(0xFBE3B8), 1.5f);
    img.FillRoundRect({160, 210}, {256, 256}, 6, Srgb(0xCBE8DB), 1.5f);
    return img;
}

Image PaintSign(const Font& font, const std::string& text) {
    // Alpha is zero, so the area outside the pill stays transparent.
    Image img(512, 128, Srgb(kRose, 0.0f));
    img.FillRoundRect({4, 4}, {508, 124}, 56, Srgb(kRoseDeep), 2.0f);
    img.FillRoundRect({12, 12}, {500, 116}, 50, Srgb(kRose), 2.0f);
    float size = 84.0f;
    float w = font.Measure(text, size);
    // Shrinks long text in proportion: a width of 880 halves the size to 42. The width is measured
    // again because the centring below depends on it.
    if (w > 440.0f) {
        size *= 440.0f / w;
        w = font.Measure(text, size);
    }
    const glm::vec2 origin(256.0f - w * 0.5f, 64.0f + size * 0.36f);
    // The offset shadow goes first so the pale lettering lies on top of it.
    font.Draw(img, text, origin + glm::vec2(3, 4), size, Srgb(kRoseDeep, 0.9f));
    font.Draw(img, text, origin, size, Srgb(kWhiteWarm));
    // Two sparkles.
    for (glm::vec2 s : {glm::vec2(40, 40), glm::vec2(474, 88)}) {
        img.StrokeLine(s - glm::vec2(10, 0), s + glm::vec2(10, 0), 4, Srgb(kButter));
        img.StrokeLine(s - glm::vec2(0, 10), s + glm::vec2(0, 10), 4, Srgb(kButter));
    }
    return img;
}

Image PaintPicture(int variant) {
    Image img(128, 160);
    if (variant == 0) {
        // A pair of scissors and a comb on mint.
        img.Fill(Srgb(kMint));
        img.FillEllipse({48, 118}, {16, 16}, Srgb(kRoseDeep), 1.5f);
        // A disc in the background colour turns the handle into a ring, so it must match the fill
        // above.
        img.FillEllipse({48, 118}, {9, 9}, Srgb(kMint), 1.5f);
        img.FillEllipse({80, 118}, {16, 16}, Srgb(kRoseDeep), 1.5f);
        img.FillEllipse({80, 118}, {9, 9}, Srgb(kMint), 1.5f);
        img.StrokeLine({56, 104}, {86, 30}, 8, Srgb(kChrome), 1.5f);
        img.StrokeLine({72, 104}, {42, 30}, 8, Srgb(0xC9C7DA), 1.5f);
        // The pivot covers the point where the blades cross, at x = 64 and y of about 84.
        img.FillEllipse({64, 86}, {4, 4}, Srgb(kGold), 1.0f);
    } else if (variant == 1) {
        // A big heart on pink.
        img.Fill(Srgb(kWallPinkStripe));
        img.FillEllipse({48, 64}, {26, 26}, Srgb(kRoseDeep), 1.5f);
        img.FillEllipse({80, 64}, {26, 26}, Srgb(kRoseDeep), 1.5f);
        // Joins the two lobes and tapers to the tip at y = 122. At y = 74 a lobe is 24 px wide
        // either side of its centre (10, 24, 26 triangle), so the corners at x = 24 and 104 lie on
        // the lobes' edges.
        img.FillBetween({{24, 74}, {64, 74}, {104, 74}}, {{24, 76}, {64, 122}, {104, 76}}, Srgb(kRoseDeep),
                        1.5f);
        img.FillEllipse({44, 54}, {8, 6}, Srgb(0xFFFFFF, 0.6f), 2.0f);
    } else {
        // A stylised lady's profile with a big curl, on lilac.
        img.Fill(Srgb(kLilac));
        img.FillEllipse({64, 86}, {30, 36}, Srgb(kPeach), 1.5f);
        // Hair goes over the face, hiding its upper part.
        img.FillEllipse({70, 58}, {38, 30}, Srgb(kLilacDeep), 1.5f);
        img.FillEllipse({96, 74}, {14, 14}, Srgb(kLilacDeep), 1.5f);
        img.FillEllipse({96, 74}, {6, 6}, Srgb(kLilac), 1.5f);
        img.FillEllipse({52, 100}, {6, 3}, Srgb(kRoseDeep), 1.0f);
    }
    // The variant shifts the seed so the pictures do not share one grain pattern.
    img.AddNoise(0.02f, 17 + static_cast<uint32_t>(variant), 1);
    return img;
}

}  // namespace kurlos::artgen
