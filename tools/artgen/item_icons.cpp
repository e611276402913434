/*
 * Paints a fixed set of 192-pixel pictures in memory and saves them as PNG files. Each painter
 * starts from the same round badge, either directly or through a shared head with hair, then lays
 * opaque shapes over it from back to front, so the order of the calls decides what hides what. One
 * function gathers the finished pictures with their file names, and the writer creates the folder
 * and saves them one by one. The painters share constants but no changing state, so they can run
 * in any order.
 */
#include "tools/artgen/item_icons.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/palette.h"

namespace kurlos::artgen {

using namespace palette;

namespace {

constexpr int kSize = 192;
constexpr float kPi = glm::pi<float>();
constexpr float kTwoPiIcon = 2.0f * kPi;
// The middle is (96, 96) and y grows downwards, so a negative y offset moves a shape up. Offsets
// and radii throughout are plain pixels chosen for a 192 canvas; changing kSize alone would move
// the middle without scaling the drawings.
const glm::vec2 kMid{kSize / 2.0f, kSize / 2.0f};

// Every icon sits on a pale round badge so it reads on the white bubble.
Image Badge(uint32_t tint) {
    // The canvas starts at zero alpha, so the corners outside the disc stay transparent.
    Image img(kSize, kSize, Srgb(tint, 0.0f));
    img.FillEllipse(kMid, {90, 90}, Srgb(tint), 2.0f);
    // The paler inner disc sits 6 pixels higher, which leaves a thicker band of tint at the
    // bottom. Ring repeats this exact mix to fake its holes, so the two must change together.
    img.FillEllipse(kMid + glm::vec2(0, -6), {80, 76}, Mix(Srgb(tint), Srgb(kWhiteWarm), 0.45f), 3.0f);
    return img;
}

// A larger towardsInk gives a darker colour; the callers here stay between 0.15 and 0.25.
glm::vec4 Shade(uint32_t hex, float towardsInk) {
    return Mix(Srgb(hex), Srgb(kInk), towardsInk);
}

// Draws around c, the middle of the face. It paints no hair, so callers put back hair down before
// this call and the crown after it.
void Face(Image& img, glm::vec2 c) {
    img.FillEllipse(c, {34, 40}, Srgb(kPeach), 1.5f);
    img.FillEllipse(c + glm::vec2(-12, 4), {4, 5}, Srgb(kInk), 1.0f);
    img.FillEllipse(c + glm::vec2(12, 4), {4, 5}, Srgb(kInk), 1.0f);
    img.StrokePath({c + glm::vec2(-8, 20), c + glm::vec2(0, 24), c + glm::vec2(8, 20)}, 3, 3, Srgb(kRoseDeep),
                   1.0f);
}

// A new style needs a case in Hairstyle and its own entry in PaintItemIcons. A case can only draw
// hair that belongs behind the face, because Face runs after the switch.
enum class Style { Bob, Ponytail, Waves, Bun, Braids, Long, Curly, Pixie };

// A face under the style's hair: what hangs beside or behind the face first, then the crown.
Image Hairstyle(Style style) {
    // HeadWithHair and Spiral spell out this same brown, so change all three to keep the hair
    // alike across icons.
    const uint32_t hair = 0x7A4B3A;
    const glm::vec4 c = Srgb(hair), shine = Mix(Srgb(hair), Srgb(kWhiteWarm), 0.3f);
    Image img = Badge(kLilac);
    const glm::vec2 head = kMid + glm::vec2(0, 8);
    switch (style) {
        case Style::Ponytail:
            img.FillEllipse(head + glm::vec2(48, -6), {18, 40}, c, 1.5f, 0.5f);
            break;
        case Style::Waves:
            // Mirrors one path for both sides: the x distance swings between about 37 and 46 while
            // y runs from -20 to 74, which makes the wave.
            for (float side : {-1.0f, 1.0f})
                img.StrokePath({head + glm::vec2(side * 38, -20), head + glm::vec2(side * 46, 6),
                                head + glm::vec2(side * 36, 28), head + glm::vec2(side * 46, 52),
                                head + glm::vec2(side * 38, 74)},
                               16, 10, c, 1.5f);
            break;
        case Style::Bob:  // straight to the chin
            // The face is 34 wide to each side and the hair 46, so 12 pixels show beside each
            // cheek once Face has covered the middle.
            img.FillRoundRect(head + glm::vec2(-46, -30), head + glm::vec2(46, 40), 20, c, 1.5f);
            break;
        case Style::Bun:  // a round bun on the crown
            img.FillEllipse(head + glm::vec2(0, -62), {24, 20}, c, 1.5f);
            img.FillEllipse(head + glm::vec2(-6, -68), {8, 4}, shine, 2.0f, -0.3f);
            break;
        case Style::Braids:  // two plaits over the shoulders
            // Every other lump sits 2 pixels further out, giving x distances 40, 42, 40, 42, 40.
            // Lumps are 15 apart but 18 tall, so they overlap into an unbroken plait.
            for (float side : {-1.0f, 1.0f})
                for (int k = 0; k < 5; ++k)
                    img.FillEllipse(head + glm::vec2(side * (40 + 2 * (k % 2)), 8 + 15 * k), {11, 9}, c, 1.5f,
                                    side * 0.4f);
            break;
        case Style::Long:  // straight down past the shoulders
            img.FillRoundRect(head + glm::vec2(-48, -30), head + glm::vec2(48, 78), 18, c, 1.5f);
            break;
        case Style::Curly:  // a cloud of curls round the face
            for (int k = 0; k < 12; ++k) {
                // The angle runs from 0.9 pi to 2.1 pi. With y negated, that goes from the upper
                // left (-44, -16), down below the chin at 1.5 pi, and up to the upper right (44,
                // -16). The gap left over the top is filled by the crown.
                const float a = kPi * (0.9f + 1.2f * k / 11.0f);
                img.FillEllipse(head + glm::vec2(std::cos(a) * 46, -std::sin(a) * 44 - 2), {17, 17}, c, 1.5f);
            }
            break;
        case Style::Pixie:  // short, close to the head, a side-swept fringe
            break;
    }
    Face(img, head + glm::vec2(0, 6));
    // The crown spans y -56 to -4 from head, hiding the top of the face, while the eyes begin at y
    // 5 and stay clear.
    img.FillEllipse(head + glm::vec2(0, -30), {42, 26}, c, 1.5f);
    // The fringe lies on the forehead, so it has to come after both the face and the crown and
    // cannot be drawn in the switch.
    if (style == Style::Pixie)
        img.StrokePath({head + glm::vec2(-34, -28), head + glm::vec2(-8, -16), head + glm::vec2(22, -20)}, 16,
                       8, c, 1.5f);
    img.FillEllipse(head + glm::vec2(-10, -36), {16, 6}, shine, 2.0f, -0.3f);
    return img;
}

Image HairColour(uint32_t colour) {
    Image img = Badge(kCream);
    // A lock of hair: three strands swinging together.
    for (int i = -1; i <= 1; ++i) {
        std::vector<glm::vec2> strand;
        for (int k = 0; k <= 8; ++k) {
            float t = k / 8.0f;
            // The sine covers three quarters of a turn: the strand starts at its own column,
            // swings 16 right a third of the way down and ends 16 left. Columns are 18 apart, and
            // y runs from 40 to 152.
            strand.push_back({kMid.x + i * 18 + 16 * std::sin(t * kPi * 1.5f), 40 + t * 112});
        }
        img.StrokePath(strand, 24, 8, Srgb(colour), 1.5f);
    }
    img.StrokePath({{kMid.x - 6, 52}, {kMid.x + 8, 80}, {kMid.x - 2, 104}}, 5, 2,
                   Mix(Srgb(colour), Srgb(kWhiteWarm), 0.5f), 1.5f);
    // Drawn last so that the gold band hides the strand tops, which all start at y 40.
    img.FillRoundRect({kMid.x - 34, 34}, {kMid.x + 34, 50}, 7, Srgb(kGold), 1.5f);
    return img;
}

Image Bow() {
    Image img = Badge(kMint);
    img.FillEllipse(kMid + glm::vec2(-34, 0), {34, 24}, Srgb(kRoseDeep), 1.5f, 0.35f);
    img.FillEllipse(kMid + glm::vec2(34, 0), {34, 24}, Srgb(kRoseDeep), 1.5f, -0.35f);
    img.StrokeLine(kMid + glm::vec2(-6, 10), kMid + glm::vec2(-24, 54), 14, Srgb(kRose), 1.5f);
    img.StrokeLine(kMid + glm::vec2(6, 10), kMid + glm::vec2(24, 54), 14, Srgb(kRose), 1.5f);
    // The knot goes on last to cover the place where both loops meet and where the tails begin, at
    // (±6, 10) inside its 14 by 16 radii.
    img.FillEllipse(kMid, {14, 16}, Srgb(kRose), 1.5f);
    return img;
}

// The hoops are not cut out: a smaller ellipse in the badge's inner colour is painted over a metal
// one, leaving a rim 10 pixels wide. This works only while the hole lies wholly on Badge's inner
// disc, and tint must be the one given to Badge.
Image Ring(uint32_t tint, uint32_t metal) {
    Image img = Badge(tint);
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 c = kMid + glm::vec2(side * 36, 10);
        img.FillEllipse(c, {30, 36}, Srgb(metal), 1.5f);
        img.FillEllipse(c, {20, 26}, Mix(Srgb(tint), Srgb(kWhiteWarm), 0.45f), 1.5f);
        img.FillEllipse(c + glm::vec2(0, -38), {6, 6}, Shade(metal, 0.2f), 1.0f);
    }
    return img;
}

Image Pan(uint32_t colour) {
    Image img = Badge(kSky);
    img.FillRoundRect({38, 52}, {154, 140}, 22, Srgb(kChrome), 1.5f);
    img.FillEllipse(kMid + glm::vec2(0, 2), {40, 32}, Srgb(colour), 1.5f);
    img.FillEllipse(kMid + glm::vec2(-14, -8), {14, 7}, Mix(Srgb(colour), Srgb(kWhiteWarm), 0.55f), 3.0f);
    return img;
}

Image Clips() {
    Image img = Badge(kButter);
    for (float side : {-1.0f, 1.0f}) {
        // Only the middle of each clip moves with side, so the two slant the same way instead of
        // mirroring: x runs -56 to -4 and 4 to 56. The dot marks the upper left end.
        glm::vec2 a = kMid + glm::vec2(side * 30 - 26, -30), b = kMid + glm::vec2(side * 30 + 26, 30);
        img.StrokeLine(a, b, 16, Srgb(kRoseDeep), 1.5f);
        img.FillEllipse(a, {12, 12}, Srgb(kLilacDeep), 1.5f);
    }
    return img;
}

// The head accessories: each drawn over the top of a head of hair.
Image HeadWithHair(uint32_t tint) {
    // The head sits 22 below the middle to leave room above for the accessory. Headband, Tiara and
    // CatEars repeat this offset, while HeadBow and FlowerClip measure from kMid directly; moving
    // the head means adjusting all of them.
    Image img = Badge(tint);
    const glm::vec2 head = kMid + glm::vec2(0, 22);
    Face(img, head + glm::vec2(0, 10));
    img.FillEllipse(head + glm::vec2(0, -24), {44, 28}, Srgb(0x7A4B3A), 1.5f);
    return img;
}

Image Headband() {
    Image img = HeadWithHair(kSky);
    const glm::vec2 head = kMid + glm::vec2(0, 22);
    std::vector<glm::vec2> band;
    for (int k = 0; k <= 16; ++k) {
        const float a = kPi * k / 16.0f;
        // Half a turn carries the band from the left side (-44, -16) over (0, -46) to the right
        // side. The hair's top is at -52, so a little hair shows above the band.
        band.push_back(head + glm::vec2(-std::cos(a) * 44, -std::sin(a) * 30 - 16));
    }
    img.StrokePath(band, 10, 10, Srgb(kSkyDeep), 1.5f);
    img.FillEllipse(head + glm::vec2(18, -48), {14, 9}, Shade(kSkyDeep, 0.15f), 1.5f, 0.4f);
    img.FillEllipse(head + glm::vec2(36, -42), {14, 9}, Shade(kSkyDeep, 0.15f), 1.5f, -0.4f);
    return img;
}

Image Tiara() {
    Image img = HeadWithHair(kButter);
    const glm::vec2 head = kMid + glm::vec2(0, 22);
    const uint32_t gems[] = {kSkyDeep, kRoseDeep, kLilacDeep, kRoseDeep, kSkyDeep};
    img.StrokePath({head + glm::vec2(-36, -38), head + glm::vec2(0, -46), head + glm::vec2(36, -38)}, 8, 8,
                   Srgb(kGold), 1.5f);
    for (int k = 0; k < 5; ++k) {
        // Gives x -30, -15, 0, 15, 30 and heights 16, 24, 34, 24, 16. The index k also picks the
        // gem, so gems needs one entry per spike.
        const float x = -30 + 15 * k, h = k == 2 ? 34 : (k % 2 ? 24 : 16);
        // The middle spike starts 4 higher because the gold band rises there to -46.
        const glm::vec2 base = head + glm::vec2(x, -42 - (k == 2 ? 4 : 0));
        img.StrokeLine(base, base + glm::vec2(0, -h), 6, Srgb(kGold), 1.5f);
        img.FillEllipse(base + glm::vec2(0, -h - 4), {k == 2 ? 9.0f : 6.0f, k == 2 ? 9.0f : 6.0f},
                        Srgb(gems[k]), 1.5f);
    }
    return img;
}

Image HeadBow() {
    Image img = HeadWithHair(kMint);
    // Equals (22, -52) from the head's middle, which puts the knot near the upper edge of the
    // hair, right of centre.
    const glm::vec2 bow = kMid + glm::vec2(22, -30);
    img.FillEllipse(bow + glm::vec2(-22, 0), {24, 16}, Srgb(kRoseDeep), 1.5f, 0.35f);
    img.FillEllipse(bow + glm::vec2(22, 0), {24, 16}, Srgb(kRoseDeep), 1.5f, -0.35f);
    img.FillEllipse(bow, {10, 11}, Srgb(kRose), 1.5f);
    return img;
}

Image FlowerClip() {
    Image img = HeadWithHair(kRose);
    const glm::vec2 flower = kMid + glm::vec2(-30, -22);
    for (int k = 0; k < 5; ++k) {
        const float a = kTwoPiIcon * k / 5.0f;
        // Petals stand 72 degrees apart on a circle of 14 with radius 11, so neighbours overlap.
        // They leave a hole of about 3 pixels in the middle, which the yellow disc covers
        // afterwards.
        img.FillEllipse(flower + glm::vec2(std::cos(a), std::sin(a)) * 14.0f, {11, 11}, Srgb(kWhiteWarm),
                        1.5f);
    }
    img.FillEllipse(flower, {8, 8}, Srgb(kButter), 1.5f);
    return img;
}

Image CatEars() {
    Image img = HeadWithHair(kLilac);
    const glm::vec2 head = kMid + glm::vec2(0, 22);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 base = head + glm::vec2(side * 26, -44);
        for (int k = 0; k < 10; ++k) {
            const float t = k / 9.0f;
            // Stacks shrinking circles into a tapered ear: the radius falls from 18 to 2 while the
            // centre climbs 34 and leans 4 outwards. The added 2 keeps the last circle, at t = 1,
            // from vanishing.
            img.FillEllipse(base + glm::vec2(side * 4 * t, -34 * t), glm::vec2(16 * (1 - t) + 2),
                            Srgb(kWhiteWarm), 1.5f);
            img.FillEllipse(base + glm::vec2(side * 4 * t, -30 * t + 4), glm::vec2(8 * (1 - t) + 1),
                            Srgb(kRose), 1.5f);
        }
    }
    return img;
}

Image Spiral() {
    Image img = Badge(kLilac);
    std::vector<glm::vec2> curl;
    for (int k = 0; k <= 64; ++k) {
        float t = k / 64.0f;
        // Five times pi is two and a half turns, while the radius grows from 8 to 68, so
        // successive turns lie 24 pixels apart.
        float r = 8 + 60 * t, a = t * kPi * 5.0f;
        curl.push_back(kMid + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    img.StrokePath(curl, 6, 14, Srgb(0x7A4B3A), 1.5f);
    return img;
}

Image Lipstick(uint32_t colour) {
    Image img = Badge(kRose);
    img.FillRoundRect({72, 104}, {120, 160}, 6, Srgb(kGold), 1.5f);
    img.FillRect({78, 84}, {114, 108}, Srgb(kChrome));
    // Each part overlaps the one drawn before it, the metal by 4 pixels and the colour by 8, so no
    // badge shows through the joints. The ellipse after this one has the same half width, 14, and
    // rounds the tip.
    img.FillRoundRect({82, 40}, {110, 92}, 10, Srgb(colour), 1.5f);
    img.FillEllipse({96, 44}, {14, 10}, Srgb(colour), 1.5f);
    img.StrokeLine({88, 52}, {88, 84}, 4, Mix(Srgb(colour), Srgb(kWhiteWarm), 0.5f), 1.5f);
    return img;
}

Image Necklace(bool pearls) {
    Image img = Badge(kMint);
    if (pearls) {
        for (int k = 0; k <= 12; ++k) {
            // Stopping at 0.1 and 0.9 pi leaves the necklace open at the top. Pearls run from
            // about (-59, 0) through (0, 36) to (59, 0), close enough to overlap.
            float a = kPi * (0.1f + 0.8f * k / 12.0f);
            img.FillEllipse(kMid + glm::vec2(-std::cos(a) * 62, std::sin(a) * 52 - 16), {9, 9},
                            Srgb(kWhiteWarm), 1.5f);
        }
    } else {
        std::vector<glm::vec2> band;
        for (int k = 0; k <= 16; ++k) {
            float a = kPi * (0.1f + 0.8f * k / 16.0f);
            // A flatter arc than the pearls: its ends lie near y -8 and its middle at 20, where
            // the pendant then covers it.
            band.push_back(kMid + glm::vec2(-std::cos(a) * 62, std::sin(a) * 40 - 20));
        }
        img.StrokePath(band, 14, 14, Srgb(kInk), 1.5f);
        img.FillEllipse(kMid + glm::vec2(0, 26), {12, 14}, Srgb(kRoseDeep), 1.5f);
    }
    return img;
}

Image Peace() {
    Image img = Badge(kButter);
    const glm::vec4 skin = Srgb(kPeach), edge = Shade(kPeach, 0.25f);
    // The outline comes from painting each shape twice, first wider in the darker edge colour and
    // then narrower in skin. The palm follows the fingers, so it covers their lower ends, which
    // reach y 112 while the palm starts at 100.
    img.StrokeLine({86, 112}, {68, 44}, 24, edge, 1.5f);
    img.StrokeLine({106, 112}, {124, 44}, 24, edge, 1.5f);
    img.StrokeLine({86, 112}, {68, 44}, 18, skin, 1.5f);
    img.StrokeLine({106, 112}, {124, 44}, 18, skin, 1.5f);
    img.FillRoundRect({64, 100}, {130, 160}, 22, edge, 1.5f);
    img.FillRoundRect({68, 104}, {126, 156}, 19, skin, 1.5f);
    return img;
}

// A round sticker with a white rim and a shine, in the sticker's colour.
Image Sticker(uint32_t colour) {
    Image img = Badge(kLilac);
    img.FillEllipse(kMid, {54, 54}, Srgb(kWhiteWarm), 1.5f);
    // Radius 46 over 54 leaves a white rim 8 pixels wide.
    img.FillEllipse(kMid, {46, 46}, Srgb(colour), 1.5f);
    img.FillEllipse(kMid + glm::vec2(-16, -16), {12, 8}, Mix(Srgb(colour), Srgb(kWhiteWarm), 0.6f), 3.0f);
    return img;
}

}  // namespace

// Names are used unchanged as file names under the items folder, so they must be unique, or a
// later icon would overwrite an earlier one. Icons come back in the order they are added here.
std::vector<ItemIcon> PaintItemIcons() {
    std::vector<ItemIcon> icons;
    icons.push_back({"Hairstyle_Bob.png", Hairstyle(Style::Bob)});
    icons.push_back({"Hairstyle_Ponytail.png", Hairstyle(Style::Ponytail)});
    icons.push_back({"Hairstyle_Waves.png", Hairstyle(Style::Waves)});
    icons.push_back({"Hairstyle_Bun.png", Hairstyle(Style::Bun)});
    icons.push_back({"Hairstyle_Braids.png", Hairstyle(Style::Braids)});
    icons.push_back({"Hairstyle_Long.png", Hairstyle(Style::Long)});
    icons.push_back({"Hairstyle_Curly.png", Hairstyle(Style::Curly)});
    icons.push_back({"Hairstyle_Pixie.png", Hairstyle(Style::Pixie)});
    // The colouring phase's colours, in their main colour.
    for (const auto& [name, colour] : std::vector<std::pair<const char*, uint32_t>>{
             {"Chestnut", 0x7A4E3A}, {"Honey", 0xE9C27A}, {"Raven", 0x3B2B33}, {"Copper", 0xB35A3C},
             {"Rose", 0xF2A5C0}, {"Espresso", 0x4A3128}, {"Platinum", 0xE7E1EE}, {"Caramel", 0x9A6B4A},
             {"Ocean", 0x4F86C6}})
        icons.push_back({std::string("HairColor_") + name + ".png", HairColour(colour)});
    icons.push_back({"Decoration_Bow.png", Bow()});
    icons.push_back({"Earings_Hoops.png", Ring(kLilac, kGold)});
    icons.push_back({"Eyeshadow_Mint.png", Pan(kMintDeep)});
    icons.push_back({"Eyeshadow_Lilac.png", Pan(0xB9A2E6)});
    icons.push_back({"Eyeshadow_Peach.png", Pan(0xFFA98A)});
    icons.push_back({"HeadAccessories_Clips.png", Clips()});
    icons.push_back({"HeadAccessories_Headband.png", Headband()});
    icons.push_back({"HeadAccessories_Tiara.png", Tiara()});
    icons.push_back({"HeadAccessories_Bow.png", HeadBow()});
    icons.push_back({"HeadAccessories_Flower.png", FlowerClip()});
    icons.push_back({"HeadAccessories_CatEars.png", CatEars()});
    icons.push_back({"Kurlos_Spiral.png", Spiral()});
    icons.push_back({"Lipstick_Cherry.png", Lipstick(0xC8324B)});
    icons.push_back({"Lipstick_Coral.png", Lipstick(0xF0735A)});
    icons.push_back({"Lipstick_Nude.png", Lipstick(0xC98B7A)});
    icons.push_back({"Sticker_Heart.png", Sticker(0xFF6F9C)});
    icons.push_back({"Sticker_Star.png", Sticker(0xFFD25A)});
    icons.push_back({"Sticker_Sparkle.png", Sticker(0xB9A2E6)});
    icons.push_back({"Necklaces_Choker.png", Necklace(false)});
    icons.push_back({"Necklaces_Pearls.png", Necklace(true)});
    icons.push_back({"Pose_Peace.png", Peace()});
    return icons;
}

// Returns false at the first failure and leaves the icons already saved in place. The error
// pointer may be null, and on success its text is left untouched.
bool WriteItemIcons(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path items = fs::path(dir) / "textures" / "items";
    std::error_code ec;
    // An existing folder is not an error, so repeated runs pass. With the error code given, a
    // failed creation is reported through ec instead of thrown as a filesystem exception.
    fs::create_directories(items, ec);
    if (ec) {
        if (error) *error = "cannot create " + items.string() + ": " + ec.message();
        return false;
    }
    // All icons are painted before the first is saved, and the temporary list lives until the loop
    // ends, so the reference stays valid.
    for (const ItemIcon& icon : PaintItemIcons()) {
        if (!icon.image.SavePng((items / icon.name).string())) {
            if (error) *error = "cannot write " + (items / icon.name).string();
            return false;
        }
    }
    return true;
}

}  // namespace kurlos::artgen
