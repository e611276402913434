/*
 * Paints the interface's buttons, panels, bars and icons in code and saves them as PNG files, with
 * a JSON list of their borders beside them. WriteUiSprites drives it: it makes the folder, takes
 * the whole set from PaintUiSprites, saves the pictures one by one and gathers the borders on the
 * way. Most painters start from a clear picture and stack opaque or faint shapes from back to
 * front, so the order of the calls decides what covers what. Coordinates are pixels with y growing
 * downwards. The painters share no mutable state, so changing one leaves the others' pictures as
 * they are.
 */
#include "tools/artgen/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "tools/artgen/hand_sprite.h"
#include "tools/artgen/palette.h"

namespace kurlos::artgen {

using namespace palette;

namespace {
constexpr float kPi = glm::pi<float>();

// A picture that starts clear in the colour its shapes will have, so soft edges do not go dark.
Image Clear(int w, int h, uint32_t hex) {
    return Image(w, h, Srgb(hex, 0.0f));
}

// A raised, rounded button: a darker lip below, the face, and a gloss band near the top.
Image PaintButton(int w, int h, uint32_t face, uint32_t lip, float radius) {
    Image img = Clear(w, h, face);
    // The lip ends at h - 2 and the face at h - 10, so 8 px of lip stay visible below. The lip has
    // to go first, or it would cover the face.
    img.FillRoundRect({2, 6}, {w - 2.0f, h - 2.0f}, radius, Srgb(lip), 1.5f);
    img.FillRoundRect({2, 2}, {w - 2.0f, h - 10.0f}, radius, Srgb(face), 1.5f);
    // The inset of half a radius keeps the gloss clear of the round corners: with radius 56 and
    // width 256 it runs from x = 28 to 228, and with height 128 from y = 8 to about 49.
    img.FillRoundRect({radius * 0.5f, 8}, {w - radius * 0.5f, h * 0.38f}, radius * 0.45f,
                      Srgb(kWhiteWarm, 0.35f), 3.0f);
    return img;
}

Image PaintOutlinedButton(int w, int h, uint32_t outline, uint32_t face, float radius) {
    Image img = Clear(w, h, outline);
    // Two rectangles of one colour merge into a single silhouette as tall as PaintButton's lip and
    // face together, so both kinds of button fill the same area of the picture.
    img.FillRoundRect({2, 6}, {w - 2.0f, h - 2.0f}, radius, Srgb(outline), 1.5f);
    img.FillRoundRect({2, 2}, {w - 2.0f, h - 10.0f}, radius, Srgb(outline), 1.5f);
    // The face sits 8 px inside the outline at the sides and top, and its radius shrinks by the
    // same 8 px so the corner curves stay concentric. Below, the outline is 16 px thick, which
    // gives the raised look. The radius passed in must therefore be larger than 8.
    img.FillRoundRect({10, 10}, {w - 10.0f, h - 18.0f}, radius - 8.0f, Srgb(face), 1.5f);
    return img;
}

Image PaintRoundButton(int size, uint32_t face, uint32_t lip) {
    Image img = Clear(size, size, face);
    // The radius and the raised centre leave room for the lip, which is the same disc 6 px lower.
    // At size 160 the radius is 77 and the centre (80, 77): the face spans y = 0 to 154 and the
    // lip 6 to 160, just reaching the bottom edge.
    const float r = size * 0.5f - 3.0f;
    const glm::vec2 c(size * 0.5f, size * 0.5f - 3.0f);
    img.FillEllipse(c + glm::vec2(0, 6), glm::vec2(r), Srgb(lip), 1.5f);
    img.FillEllipse(c, glm::vec2(r), Srgb(face), 1.5f);
    img.FillEllipse(c + glm::vec2(0, -r * 0.45f), glm::vec2(r * 0.6f, r * 0.3f), Srgb(kWhiteWarm, 0.3f),
                    4.0f);
    return img;
}

// A card with a soft shadow under it.
Image PaintPanel(int size, uint32_t face, float radius) {
    Image img = Clear(size, size, kInk);
    // Eight faint layers add up to the shadow. As grow falls from 10 to 3 the side inset shrinks
    // from 3 px to 0.9 px and the corners tighten, so the layers' rims do not coincide and the
    // edge fades gradually.
    for (int i = 0; i < 8; ++i) {
        const float grow = 10.0f - i;
        img.FillRoundRect({grow * 0.3f, 12 - grow * 0.2f}, {size - grow * 0.3f, size - 1.0f}, radius + grow,
                          Srgb(kInk, 0.03f), 6.0f);
    }
    // The face starts above the shadow's top and stops 13 px short of its bottom, so the shadow
    // shows mainly underneath.
    img.FillRoundRect({6, 4}, {size - 6.0f, size - 14.0f}, radius, Srgb(face), 1.5f);
    return img;
}

Image PaintSpeechBubble() {
    Image img = Clear(256, 256, kWhiteWarm);
    // The tail points down at the customer's mouth; outline first, then the face over it.
    img.FillBetween({{40, 190}, {104, 190}}, {{40, 190}, {46, 250}, {104, 190}}, Srgb(kRoseDeep, 0.9f), 1.5f);
    img.FillRoundRect({4, 4}, {252, 200}, 56, Srgb(kRoseDeep, 0.9f), 1.5f);
    img.FillRoundRect({10, 10}, {246, 194}, 50, Srgb(kWhiteWarm), 1.5f);
    // This inner tail starts at y = 188, inside the face, and so paints over the strip of outline
    // between 194 and 200. That opens the bubble into its tail; drawn before the body's outline,
    // it would be cut off by a rose line. Its tip ends 14 px above the outline's tip.
    img.FillBetween({{50, 188}, {92, 188}}, {{50, 188}, {53, 236}, {92, 188}}, Srgb(kWhiteWarm), 1.5f);
    return img;
}

// Darker towards the edges; tinted and faded by the pop-up's own colour.
Image PaintDimmer() {
    Image img(64, 64, glm::vec4(1.0f));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Maps pixel centres to -1..1 from the middle. The squared distance is near 1 at the
            // middle of an edge and near 2 in a corner, so halving it gives a brightness of about
            // 0.83 at the edges and 0.65 in the corners.
            const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / 32.0f - 1.0f;
            const float v = 1.0f - 0.35f * std::min(1.0f, glm::dot(d, d) * 0.5f);
            img.Set(x, y, glm::vec4(v, v, v, 1.0f));
        }
    return img;
}

// Both states fill the same shape and differ in face colour and the rose marker, so switching
// between them does not move the tab's outline.
Image PaintTab(bool selected) {
    const uint32_t face = selected ? kWhiteWarm : kLilac;
    Image img = Clear(200, 120, face);
    img.FillRoundRect({2, 2}, {198, 150}, 36, Srgb(face), 1.5f);  // rounded top only: runs off the bottom
    if (selected) img.FillRoundRect({60, 12}, {140, 20}, 4, Srgb(kRose), 1.0f);
    return img;
}

Image PaintProgressFrame() {
    Image img = Clear(256, 64, kInk);
    img.FillRoundRect({2, 2}, {254, 62}, 30, Srgb(kInk, 0.55f), 1.5f);
    // The trough is inset 6 px from the rim, with the radius reduced from 30 to 24 to match.
    // PaintProgressFill uses this same rectangle and radius, so change them together or the fill
    // will no longer line up with its frame.
    img.FillRoundRect({8, 8}, {248, 56}, 24, Srgb(kCream), 1.5f);
    return img;
}

Image PaintProgressFill(uint32_t light, uint32_t deep) {
    Image img = Clear(256, 64, light);
    img.FillRoundRect({8, 8}, {248, 56}, 24, Srgb(deep), 1.5f);
    // The light part stops 10 px above the deep one, leaving a darker band along the bottom.
    img.FillRoundRect({8, 8}, {248, 46}, 22, Srgb(light), 1.5f);
    img.FillRoundRect({24, 14}, {232, 24}, 5, Srgb(kWhiteWarm, 0.45f), 2.0f);
    return img;
}

// The level's phase strip: a pill per phase, pale while to come, mint once done, and a rose ring
// laid over the one being played.
Image PaintPhaseSegment(uint32_t rim, uint32_t face) {
    Image img = Clear(96, 48, rim);
    img.FillRoundRect({2, 2}, {94, 46}, 22, Srgb(rim), 1.5f);
    img.FillRoundRect({8, 8}, {88, 40}, 16, Srgb(face), 1.5f);
    img.FillRoundRect({16, 11}, {80, 18}, 3.5f, Srgb(kWhiteWarm, 0.5f), 2.0f);
    return img;
}

Image PaintPhaseRing() {
    Image img = Clear(96, 48, kRoseDeep);
    // One pixel larger on every side than the pill of PaintPhaseSegment, so it hides that pill's
    // rim when laid over it. The middle is filled with rose as well, so the pale or mint face
    // below is covered too.
    img.FillRoundRect({1, 1}, {95, 47}, 23, Srgb(kRoseDeep), 1.5f);
    img.FillRoundRect({7, 7}, {89, 41}, 17, Srgb(kRose), 1.5f);
    img.FillRoundRect({16, 11}, {80, 18}, 3.5f, Srgb(kWhiteWarm, 0.6f), 2.0f);
    return img;
}

// A simulated phone's outline, drawn black over the screen: the top-left rounded corner (black
// outside the quarter circle) and a rounded cut-out for the notch.
Image PaintScreenCorner() {
    const int n = 128;
    Image img(n, n, Srgb(0x000000, 0.0f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the picture's bottom-right corner, the centre of the quarter circle.
            // Alpha rises from 0 to 1 over one pixel around a distance of 128: pixel (0, 0) lies
            // about 180 away and is solid, while pixel (37, 37) lies about 128 away and is half
            // covered.
            const float d = glm::length(glm::vec2(n - x - 0.5f, n - y - 0.5f));
            img.Set(x, y, Srgb(0x000000, std::clamp(d - n + 0.5f, 0.0f, 1.0f)));
        }
    return img;
}

Image PaintCutout() {
    Image img = Clear(128, 128, 0x000000);
    img.FillRoundRect({0, 0}, {128, 128}, 44, Srgb(0x000000), 1.5f);
    return img;
}

// ---- icons: 128 px, plum ink lines over pastel shapes, readable at 64 px on the phone ----

constexpr int kIcon = 128;
const glm::vec4 Ink() {
    return Srgb(kInk);
}

Image IconAlbum() {
    Image img = Clear(kIcon, kIcon, kSky);
    img.FillRoundRect({14, 20}, {114, 108}, 14, Ink(), 1.5f);
    img.FillRoundRect({22, 28}, {106, 100}, 8, Srgb(kSky), 1.5f);
    img.FillEllipse({82, 48}, {9, 9}, Srgb(kButter), 1.5f);
    // The two point lists are the upper and lower edge of one filled area, matched point by point
    // at the same x: mountain peaks above, a flat base at y = 100 below.
    img.FillBetween({{22, 100}, {50, 60}, {70, 84}, {84, 70}, {106, 96}},
                    {{22, 100}, {50, 100}, {70, 100}, {84, 100}, {106, 100}}, Srgb(kLeafDeep), 1.5f);
    return img;
}

Image IconShop() {
    Image img = Clear(kIcon, kIcon, kRose);
    // The handle comes first so that the bag, whose top is at y = 44, covers its ends at y = 50.
    img.StrokePath({{44, 50}, {44, 36}, {52, 24}, {64, 20}, {76, 24}, {84, 36}, {84, 50}}, 8, 8, Ink(), 1.5f);
    img.FillRoundRect({20, 44}, {108, 112}, 14, Ink(), 1.5f);
    img.FillRoundRect({27, 51}, {101, 105}, 9, Srgb(kRose), 1.5f);
    img.FillEllipse({44, 62}, {5, 5}, Ink(), 1.5f);
    img.FillEllipse({84, 62}, {5, 5}, Ink(), 1.5f);
    return img;
}

Image IconSettings() {
    Image img = Clear(kIcon, kIcon, kInk);
    const glm::vec2 c(64, 64);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * i / 8.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Eight teeth, 45 degrees apart, start at radius 30. The disc of radius 38 drawn next
        // hides their inner ends, so teeth and wheel read as one piece.
        img.StrokeLine(c + d * 30.0f, c + d * 50.0f, 18, Ink(), 1.5f);
    }
    img.FillEllipse(c, {38, 38}, Ink(), 1.5f);
    img.FillEllipse(c, {16, 16}, Srgb(kMint), 1.5f);
    return img;
}

Image IconClose() {
    Image img = Clear(kIcon, kIcon, kInk);
    img.StrokeLine({34, 34}, {94, 94}, 18, Ink(), 1.5f);
    img.StrokeLine({94, 34}, {34, 94}, 18, Ink(), 1.5f);
    return img;
}

Image IconCheck() {
    Image img = Clear(kIcon, kIcon, kInk);
    img.StrokePath({{26, 66}, {52, 92}, {102, 36}}, 18, 18, Ink(), 1.5f);
    return img;
}

Image IconUndo() {
    Image img = Clear(kIcon, kIcon, kInk);
    // An arc over the top from the lower right to the left, ending in a head pointing down.
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= 24; ++i) {
        // The angle runs from -63 to 171 degrees, and the sine is negated because y grows
        // downwards. The arc thus starts near (85, 102) and ends near (36, 67), in the middle of
        // the arrow head's base, which spans x = 16 to 56 at y = 66. Moving the arc's centre,
        // radius or end angle means moving the head too.
        const float a = kPi * (-0.35f + 1.3f * i / 24.0f);
        arc.push_back(glm::vec2(70, 72) + glm::vec2(std::cos(a), -std::sin(a)) * 34.0f);
    }
    img.StrokePath(arc, 16, 16, Ink(), 1.5f);
    img.FillBetween({{16, 66}, {56, 66}}, {{16, 66}, {36, 98}, {56, 66}}, Ink(), 1.5f);
    return img;
}

Image IconLock() {
    Image img = Clear(kIcon, kIcon, kButter);
    img.StrokePath({{42, 58}, {42, 38}, {52, 24}, {64, 20}, {76, 24}, {86, 38}, {86, 58}}, 12, 12, Ink(),
                   1.5f);
    // The body starts at y = 54 and covers the shackle's ends at 58, so it must be drawn after it.
    img.FillRoundRect({26, 54}, {102, 114}, 14, Ink(), 1.5f);
    img.FillRoundRect({33, 61}, {95, 107}, 9, Srgb(kButter), 1.5f);
    img.FillEllipse({64, 78}, {7, 7}, Ink(), 1.5f);
    img.StrokeLine({64, 80}, {64, 94}, 7, Ink(), 1.5f);
    return img;
}

Image IconVideo() {
    Image img = Clear(kIcon, kIcon, kMint);
    img.FillRoundRect({10, 30}, {92, 98}, 14, Ink(), 1.5f);
    img.FillRoundRect({17, 37}, {85, 91}, 9, Srgb(kMint), 1.5f);
    // The lens starts at x = 88, under the body's right edge at 92, so no gap shows between them.
    img.FillBetween({{88, 54}, {118, 36}}, {{88, 74}, {118, 92}}, Ink(), 1.5f);
    img.FillBetween({{38, 46}, {68, 64}}, {{38, 82}, {68, 64}}, Ink(), 1.5f);  // play
    return img;
}

Image IconCoin() {
    Image img = Clear(kIcon, kIcon, kGold);
    img.FillEllipse({64, 68}, {52, 52}, Srgb(0xD9A956), 1.5f);
    img.FillEllipse({64, 62}, {52, 52}, Srgb(kGold), 1.5f);
    // A darker disc of radius 38 under a gold one of radius 33 leaves a 5 px ring, the coin's
    // inner rim.
    img.FillEllipse({64, 62}, {38, 38}, Srgb(0xE8B96A), 1.5f);
    img.FillEllipse({64, 62}, {33, 33}, Srgb(kGold), 1.5f);
    img.FillRoundRect({56, 40}, {72, 84}, 6, Srgb(0xD9A956), 1.5f);
    img.FillEllipse({46, 40}, {10, 6}, Srgb(kWhiteWarm, 0.6f), 2.0f, -0.6f);
    return img;
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle is
// -90 degrees, which points up in picture space: a star at (64, 66) with outer radius 58 has its
// top tip at (64, 8).
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * i / 5.0f;
        const float r = i % 2 ? inner : outer;
        p.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// A filled convex-ish star: fan of triangles from the centre, each as a thick stroke-free fill.
void FillStar(Image& img, glm::vec2 c, float outer, float inner, const glm::vec4& colour) {
    // Tests 16 sample points in every pixel against the whole outline, so the star's inward
    // corners need no special care. An icon of 128 px costs about 2.6 million edge tests, fine for
    // a picture painted once but slow for large ones.
    const auto p = StarPoints(c, outer, inner);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            // Even-odd with 4x4 supersampling for soft edges.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const glm::vec2 q(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
                    bool inside = false;
                    // j trails i by one corner and starts at the last, so the edge that closes the
                    // outline is tested too.
                    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                        // Flips inside for each edge crossed to the right of the sample. An edge
                        // counts when its ends lie on different sides of the sample's row, which
                        // also rules out level edges and so a division by zero below.
                        if (((p[i].y > q.y) != (p[j].y > q.y)) &&
                            (q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x))
                            inside = !inside;
                    }
                    hits += inside;
                }
            // The share of samples inside is the pixel's coverage: 8 of 16 give 0.5. Pixels
            // without a hit keep their clear colour.
            if (hits) img.Blend(x, y, colour, hits / 16.0f);
        }
}

Image IconStar() {
    Image img = Clear(kIcon, kIcon, kButter);
    // The darker star is 2 px larger and 4 px lower than the butter one, so it shows as a rim
    // along the lower edges.
    FillStar(img, {64, 70}, 60, 27, Srgb(0xE8B96A));
    FillStar(img, {64, 66}, 58, 26, Srgb(kButter));
    FillStar(img, {58, 56}, 20, 9, Srgb(kWhiteWarm, 0.5f));
    return img;
}

Image IconHeart() {
    Image img = Clear(kIcon, kIcon, kRoseDeep);
    img.FillEllipse({44, 50}, {28, 28}, Srgb(kRoseDeep), 1.5f);
    img.FillEllipse({84, 50}, {28, 28}, Srgb(kRoseDeep), 1.5f);
    // The wedge begins at y = 60, where the lobes' outer sides are at about x = 18 and 110, so its
    // corners at 17 and 111 continue their curve nearly without a step. Moving or resizing a lobe
    // needs new corners here.
    img.FillBetween({{17, 60}, {64, 60}, {111, 60}}, {{17, 60}, {64, 114}, {111, 60}}, Srgb(kRoseDeep), 1.5f);
    img.FillEllipse({40, 42}, {9, 6}, Srgb(kWhiteWarm, 0.55f), 2.0f, -0.6f);
    return img;
}

}  // namespace

// Names serve both as file names and as keys in sprites.json, so they must be unique; a repeated
// one would overwrite the earlier picture. The last value is the border in pixels, with 0 for
// none.
std::vector<UiSprite> PaintUiSprites() {
    std::vector<UiSprite> s;
    // The corner ends 2 + 56 = 58 px from the side, so a border of 60 contains the whole curve.
    // Check the border again when changing a radius.
    s.push_back({"button_primary.png", PaintButton(256, 128, kRose, kRoseDeep, 56), 60});
    s.push_back({"button_secondary.png", PaintOutlinedButton(256, 128, kLilacDeep, kWhiteWarm, 56), 60});
    s.push_back({"button_confirm.png", PaintButton(256, 128, kMint, kMintDeep, 56), 60});
    s.push_back({"button_round.png", PaintRoundButton(160, kLilac, kLilacDeep), 0});
    // White, so a hair colour's swatch can tint it to its colour (the lip turns a shade darker).
    s.push_back({"swatch.png", PaintRoundButton(160, 0xFFFFFF, 0xB4B4B4), 0});
    s.push_back({"panel.png", PaintPanel(256, kWhiteWarm, 44), 64});
    s.push_back({"panel_pink.png", PaintPanel(256, kWallPink, 44), 64});
    s.push_back({"speech_bubble.png", PaintSpeechBubble(), 64});
    s.push_back({"dimmer.png", PaintDimmer(), 0});
    s.push_back({"tab.png", PaintTab(false), 40});
    s.push_back({"tab_selected.png", PaintTab(true), 40});
    s.push_back({"progress_frame.png", PaintProgressFrame(), 30});
    s.push_back({"progress_fill.png", PaintProgressFill(kMint, kMintDeep), 30});
    s.push_back({"progress_fill_rose.png", PaintProgressFill(kRose, kRoseDeep), 30});
    s.push_back({"screen_corner.png", PaintScreenCorner(), 0});
    s.push_back({"cutout.png", PaintCutout(), 48});
    s.push_back({"phase_segment.png", PaintPhaseSegment(kLilac, kCream), 24});
    s.push_back({"phase_segment_done.png", PaintPhaseSegment(kMintDeep, kMint), 24});
    s.push_back({"phase_segment_current.png", PaintPhaseRing(), 24});
    s.push_back({"icon_album.png", IconAlbum(), 0});
    s.push_back({"icon_shop.png", IconShop(), 0});
    s.push_back({"icon_settings.png", IconSettings(), 0});
    s.push_back({"icon_close.png", IconClose(), 0});
    s.push_back({"icon_check.png", IconCheck(), 0});
    s.push_back({"icon_undo.png", IconUndo(), 0});
    s.push_back({"icon_lock.png", IconLock(), 0});
    s.push_back({"icon_video.png", IconVideo(), 0});
    s.push_back({"icon_coin.png", IconCoin(), 0});
    s.push_back({"icon_star.png", IconStar(), 0});
    s.push_back({"icon_heart.png", IconHeart(), 0});
    s.push_back({"tutorial_hand.png", PaintTutorialHand(), 0});
    return s;
}

bool WriteUiSprites(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path ui = fs::path(dir) / "textures" / "ui";
    std::error_code ec;
    // A folder that already exists is not an error, so the generator can be run again over its own
    // output.
    fs::create_directories(ui, ec);
    if (ec) {
        if (error) *error = "cannot create " + ui.string() + ": " + ec.message();
        return false;
    }
    nlohmann::json borders = nlohmann::json::object();
    for (const UiSprite& sprite : PaintUiSprites()) {
        // The first failed save ends the run: pictures written before it stay on disk, and
        // sprites.json is not touched. The error pointer may be null.
        if (!sprite.image.SavePng((ui / sprite.name).string())) {
            if (error) *error = "cannot write " + (ui / sprite.name).string();
            return false;
        }
        // Sprites without a border are left out of the index, so a reader has to take a missing
        // name as 0. The JSON object sorts its keys, so the order in PaintUiSprites does not
        // affect the file.
        if (sprite.border > 0) borders[sprite.name] = sprite.border;
    }
    std::ofstream index(ui / "sprites.json");
    index << borders.dump(2) << "\n";
    return static_cast<bool>(index);
}

}  // namespace kurlos::artgen
