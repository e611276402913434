/*
 * Builds a character's wardrobe as a list of pieces, each made from body-following bands, limb
 * tubes and small solids merged into one mesh. A builder starts from Cloth, which supplies the
 * single material and the empty mesh, then appends parts that already carry their regions and
 * finally adds colour or a tiling texture. Order matters, because colouring, region and uv passes
 * touch whatever is in the mesh at that moment, so trims with their own colour are appended after
 * the pass that would overwrite them. The heights used for bands, hems and region limits share one
 * body space with y up.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artgen/character/body_shape.h"
#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/skinning.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

// Overwrites the region of each vertex by height alone, so it must run on a torso part before
// sleeves or legs are merged in, or their limb regions would be lost.
void TorsoRegions(Mesh& m) {
    for (size_t i = 0; i < m.VertexCount(); ++i)
        m.regions[i] = m.positions[i].y < 0.97f ? kRegionHips : kRegionTorso;
}

// Leaves exactly one material and one empty mesh. Builders hold a reference to meshes[0] while
// they work, so adding another mesh to the piece meanwhile could leave that reference dangling.
PieceDesc Cloth(const std::string& name, const std::string& kind) {
    PieceDesc p;
    p.name = name;
    p.kind = kind;
    PieceMaterial m;
    m.desc.name = "Cloth";
    m.desc.roughness = 0.9f;
    m.desc.extras = {{"_RimStrength", 0.2f}};
    p.materials.push_back(m);
    p.meshes.emplace_back();
    return p;
}

// Needs the material made by Cloth. The index is taken after the push, so the first texture gets
// 0.
void UseTexture(PieceDesc& p, const std::string& name, Image image) {
    p.textures.push_back({name, std::move(image), true});
    p.materials[0].texture = static_cast<int>(p.textures.size() - 1);
}

// Bottoms sit closer to the body than any top (tops hang over the waistband), so where a top and
// a bottom overlap the top always wins.

// Prints and patterns, tiling around the body (u = once around, v up).
Image Stripes(uint32_t a, uint32_t b, int count) {
    Image img(64, 256, Srgb(a));
    for (int i = 0; i < count; ++i) {
        // Each period is half stripe, half ground: with count = 8 a stripe starts every 32 pixels
        // and is 16 high. A count of 0 leaves plain ground.
        const float y0 = 256.0f * i / count;
        img.FillRect({0, y0}, {64, y0 + 128.0f / count}, Srgb(b));
    }
    return img;
}

Image Dots(uint32_t ground, uint32_t dot) {
    Image img(256, 256, Srgb(ground));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Odd rows shift by half the 32-pixel pitch, which puts their last dot at x = 16 + 224
            // + 16 = 256, right on the image edge.
            const glm::vec2 p(16.0f + c * 32.0f + (r % 2) * 16.0f, 16.0f + r * 32.0f);
            // The copies one image width to either side complete dots cut by the edge: the one
            // centred at 256 is also drawn at 0, so the pattern tiles without a seam.
            for (float dx : {-256.0f, 0.0f, 256.0f})
                img.FillEllipse(p + glm::vec2(dx, 0), {5.5f, 5.5f}, Srgb(dot), 1.2f);
        }
    return img;
}

Image HeartPrint(uint32_t ground, uint32_t heart) {
    Image img(512, 256, Srgb(ground));
    // The front of the torso is at u = 0 (and 1), so the heart is painted across the wrap.
    for (float cx : {0.0f, 512.0f}) {
        const glm::vec2 c(cx, 150.0f);
        img.FillEllipse(c + glm::vec2(-13, -8), {16, 16}, Srgb(heart), 1.5f);
        img.FillEllipse(c + glm::vec2(13, -8), {16, 16}, Srgb(heart), 1.5f);
        // Fills the body of the heart under the two round lobes, narrowing to a point 30 pixels
        // from the centre line.
        img.FillBetween({{c.x - 28, c.y - 2}, {c.x, c.y - 2}, {c.x + 28, c.y - 2}},
                        {{c.x - 28, c.y}, {c.x, c.y + 30}, {c.x + 28, c.y}}, Srgb(heart), 1.5f);
        img.FillEllipse(c + glm::vec2(-18, -14), {5, 4}, Srgb(0xFFFFFF, 0.6f), 1.5f);
    }
    return img;
}

// A garment sleeve over the arm, from the shoulder down to fraction `length`.
Mesh Sleeve(bool left, float length, float inflate) {
    Mesh s = LimbTube(ArmKeys(left), inflate, 0.0f, length, true, false);
    // Tee later finds its sleeve vertices by these arm regions, so they do more than mark which
    // limb the cloth belongs to.
    s.SetRegion(left ? kRegionArmL : kRegionArmR);
    return s;
}

// How far a bottom's waistband stands off the skin: tops start at 0.011.
constexpr float kUnderTops = 0.004f;

// Lowers a neckline at the front only, theta = 0 being the front. Clamping the cosine keeps the
// back half level and keeps negative bases out of pow. With top 1.322 and depth 0.045 the edge is
// at 1.277 in front, about 1.316 at 60 degrees and 1.322 from the side round to the back; a higher
// power narrows the dip.
float Scoop(float theta, float top, float depth, float power = 3.0f) {
    const float c = std::max(std::cos(theta), 0.0f);
    return top - depth * std::pow(c, power);
}

Mesh TopBody(float bottom, float neckTop, float scoopDepth, float inflate) {
    // The hem tilts slightly: for bottom = 0.95 it lies at 0.958 in front and 0.942 at the back.
    Mesh m = TorsoBand([bottom](float th) { return bottom + 0.008f * std::cos(th); },
                       [=](float th) { return Scoop(th, neckTop, scoopDepth); }, inflate, 0.012f, 48, 26);
    TorsoRegions(m);
    return m;
}

// A flared skirt hanging from the waist: rings from `waist` down to `hem`, pleated.
Mesh Skirt(float waist, float hem, float hemRadius, float pleats, float inflate) {
    Mesh m;
    const int segs = 48, rows = 14;
    // Rings 0 to 14 form the skirt itself; 15 and 16 turn the cloth inwards and up at the hem so
    // that its edge has some thickness.
    for (int i = 0; i <= rows + 2; ++i) {
        const bool fold = i > rows;
        // Held at 1 for the two fold rings, which therefore start from the hem height and share v
        // = 0 with it.
        const float s = std::min(static_cast<float>(i) / rows, 1.0f);
        const float y = waist + (hem - waist) * s + (fold ? 0.008f * (i - rows) : 0.0f);
        // The last column repeats the first position with u = 1 instead of 0, so the texture can
        // wrap without running backwards across the final segment.
        for (int j = 0; j <= segs; ++j) {
            const float theta = kTwoPi * j / segs;
            // Follows the hips to their widest point, then falls away in a cone.
            const glm::vec3 onBody = TorsoPoint(theta, std::max(y, 0.87f), inflate);
            const glm::vec2 dir = glm::normalize(glm::vec2(onBody.x, onBody.z + 0.003f));
            const float bodyR = glm::length(glm::vec2(onBody.x, onBody.z));
            // The edges run from high to low, giving 0 at y = 0.9 and above and 1 at the hem. The
            // hem must stay below 0.9, since equal edges would divide by zero.
            const float below = glm::smoothstep(0.9f, hem, y);
            // Eases from the body radius to the hem radius. Halfway down, below = 0.5 gives a
            // weight of 0.275, so most of the flare comes near the hem. The hem is an oval, full
            // radius at the sides and 90% at front and back.
            float r = glm::mix(bodyR, hemRadius * (0.9f + 0.1f * std::abs(std::sin(theta))),
                               below * below * 0.9f + below * 0.1f);
            // Keeps a narrow hem radius from pulling the cloth inside the hips; the pleats are
            // added afterwards and swing to both sides of this radius.
            r = std::max(r, bodyR);
            // A whole number of waves, 18, makes the first and last columns meet. Scaling by below
            // leaves the waist smooth.
            r += pleats * std::sin(theta * 18.0f) * below;
            if (fold) r -= 0.01f * (i - rows);
            // The upward normal is a placeholder that ComputeSmoothNormals replaces once the quads
            // exist.
            m.AddVertex(glm::vec3(dir.x * r, y, dir.y * r), glm::vec3(0, 1, 0),
                        glm::vec2(static_cast<float>(j) / segs, 1.0f - s));
        }
    }
    const uint32_t stride = segs + 1;
    // The 17 rings have 16 strips between them, the fold included.
    for (uint32_t i = 0; i < static_cast<uint32_t>(rows + 2); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segs); ++j) {
            const uint32_t a = i * stride + j;
            // Rows run down here, so the winding is the torso band's mirrored.
            m.AddQuad(a, a + stride, a + stride + 1, a + 1);
        }
    m.ComputeSmoothNormals();
    for (size_t i = 0; i < m.VertexCount(); ++i)
        m.regions[i] = m.positions[i].y < 0.95f ? kRegionSkirt : kRegionHips;
    return m;
}

// Makes a band 0.024 high centred on y, with its own colour and regions. Append it after any
// SetColor on the garment, which would repaint it.
Mesh Waistband(float y, float inflate, const glm::vec4& color) {
    Mesh m =
        TorsoBand([y](float) { return y - 0.012f; }, [y](float) { return y + 0.012f; }, inflate, 0.0f, 48, 3);
    m.SetColor(color);
    TorsoRegions(m);
    return m;
}

PieceDesc Tee() {
    PieceDesc p = Cloth("top_tee_hearts", "ClothesTop");
    Mesh& m = p.meshes[0];
    m.Append(TopBody(0.95f, 1.322f, 0.045f, 0.012f));
    for (bool left : {true, false}) m.Append(Sleeve(left, 0.27f, 0.016f));
    // The heart is painted around u = 0 and 1, so the single uv (0.5, 0.1) given to the sleeves
    // below lands on plain ground.
    UseTexture(p, "HeartPrint", HeartPrint(0xFFF3F6, palette::kRoseDeep));
    // The sleeves take the ground colour of the print.
    for (size_t i = 0; i < m.VertexCount(); ++i)
        if (m.regions[i] == kRegionArmL || m.regions[i] == kRegionArmR) m.uvs[i] = glm::vec2(0.5f, 0.1f);
    return p;
}

PieceDesc Sweater() {
    PieceDesc p = Cloth("top_sweater_stripes", "ClothesTop");
    Mesh& m = p.meshes[0];
    m.Append(TopBody(0.93f, 1.335f, 0.02f, 0.016f));
    for (bool left : {true, false}) m.Append(Sleeve(left, 0.93f, 0.017f));
    // Ribbed collar.
    Mesh collar = Torus(0.062f, 0.009f, 32, 8);
    // The matrices apply from right to left: the ring is first squashed into an oval, then lifted
    // to the neck.
    collar.Transform(Translate({0.0f, 1.332f, -0.008f}) * Scale({1.05f, 1.0f, 0.95f}));
    collar.SetRegion(kRegionTorso);
    m.Append(collar);
    UseTexture(p, "Stripes", Stripes(palette::kSky, palette::kWhiteWarm, 8));
    // Taking v from height instead of from each part's own uvs keeps the stripes level and lined
    // up across body, sleeves and collar. The factor 4 repeats the image every 0.25 units, so its
    // 8 stripes come 0.03125 apart.
    for (size_t i = 0; i < m.VertexCount(); ++i) m.uvs[i] = glm::vec2(m.uvs[i].x, m.positions[i].y * 4.0f);
    return p;
}

PieceDesc Tank() {
    PieceDesc p = Cloth("top_tank_mint", "ClothesTop");
    Mesh& m = p.meshes[0];
    m.Append(TopBody(0.95f, 1.31f, 0.06f, 0.011f));
    // Colours the body before the bow is appended, so the bow keeps its own white.
    m.SetColor(ModelColor(palette::kMint));
    // A little bow at the neckline.
    for (float side : {-1.0f, 1.0f}) {
        Mesh loop = Ellipsoid({0.018f, 0.011f, 0.006f}, 12, 8);
        // The sign of side mirrors both the offset and the tilt, making the two loops a symmetric
        // pair.
        loop.Transform(Translate({side * 0.016f, 1.262f, 0.09f}) * RotateZ(side * 0.3f));
        loop.SetColor(ModelColor(palette::kWhiteWarm));
        loop.SetRegion(kRegionTorso);
        m.Append(loop);
    }
    return p;
}

PieceDesc Blouse() {
    PieceDesc p = Cloth("top_blouse_lilac", "ClothesTop");
    Mesh& m = p.meshes[0];
    m.Append(TopBody(0.94f, 1.33f, 0.03f, 0.013f));
    // Puffed short sleeves: the sleeve balloons then gathers.
    for (bool left : {true, false}) {
        // The large inflate of 0.03, against 0.013 for the body, gives the puff its volume over
        // the first 18% of the arm.
        Mesh puff = LimbTube(ArmKeys(left), 0.03f, 0.0f, 0.18f, true, false);
        puff.SetRegion(left ? kRegionArmL : kRegionArmR);
        m.Append(puff);
    }
    // Placed after the sleeves and before the collar flaps, so it covers the former and spares the
    // latter.
    m.SetColor(ModelColor(palette::kLilac));
    // Round collar flaps.
    for (float side : {-1.0f, 1.0f}) {
        Mesh flap = Ellipsoid({0.035f, 0.006f, 0.026f}, 14, 8);
        flap.Transform(Translate({side * 0.03f, 1.318f, 0.05f}) * RotateY(side * 0.5f) * RotateX(0.5f));
        flap.SetColor(ModelColor(palette::kWhiteWarm));
        flap.SetRegion(kRegionTorso);
        m.Append(flap);
    }
    return p;
}

PieceDesc SkirtPiece() {
    PieceDesc p = Cloth("bottom_skirt_rose", "ClothesBottom");
    Mesh& m = p.meshes[0];
    Mesh skirt = Skirt(1.02f, 0.64f, 0.25f, 0.004f, 0.008f);
    skirt.SetColor(ModelColor(palette::kRose));
    m.Append(skirt);
    // The band spans 1.003 to 1.027, reaching 0.007 above the skirt's top ring. It lies closer to
    // the skin than the skirt, which is inflated by 0.008.
    m.Append(Waistband(1.015f, kUnderTops, ModelColor(palette::kRoseDeep)));
    return p;
}

PieceDesc Trousers(const std::string& name, float length, uint32_t color) {
    PieceDesc p = Cloth(name, "ClothesBottom");
    Mesh& m = p.meshes[0];
    Mesh hips = TorsoBand([](float) { return kTorsoBottom + 0.002f; }, [](float) { return 1.02f; }, 0.006f,
                          0.0f, 48, 16);
    // Done while the mesh holds only the hips; the legs get their own regions below.
    TorsoRegions(hips);
    m.Append(hips);
    for (bool left : {true, false}) {
        // The length is a fraction of the leg, which lets one builder make both jeans (0.95) and
        // shorts (0.3).
        Mesh leg = LimbTube(LegKeys(left), 0.014f, 0.02f, length, true, false);
        leg.SetRegion(left ? kRegionLegL : kRegionLegR);
        m.Append(leg);
    }
    m.SetColor(ModelColor(color));
    // Every top hangs over the waist, so the waistband stays well inside the thinnest of them
    // (and carries no button, which would show through).
    m.Append(Waistband(1.01f, kUnderTops, ModelColor(color) * glm::vec4(0.85f, 0.85f, 0.9f, 1.0f)));
    return p;
}

PieceDesc Dress(const std::string& name, uint32_t color, bool dots, float hem, float hemRadius) {
    PieceDesc p = Cloth(name, "ClothesBoth");
    Mesh& m = p.meshes[0];
    // The bodice starts at 0.99, just under the skirt's top at 1.0, so the two overlap under the
    // ribbon. Its upper edge is 1.225 at front and back and 1.245 at the sides.
    Mesh bodice =
        TorsoBand([](float) { return 0.99f; }, [](float th) { return 1.235f - 0.01f * std::cos(th * 2.0f); },
                  0.012f, 0.01f, 48, 16);
    TorsoRegions(bodice);
    m.Append(bodice);
    m.Append(Skirt(1.0f, hem, hemRadius, 0.006f, 0.014f));
    // Shoulder straps, front to back over each shoulder.
    for (float side : {-1.0f, 1.0f}) {
        const float theta = side * 0.55f;
        std::vector<glm::vec3> path;
        for (int i = 0; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            // Runs from 0.6 to 2.6 radians, from near the front round to near the back, mirrored
            // by side.
            const float th = side * (0.6f + 2.0f * t);
            // Arches from 1.23 up to 1.31 midway. The torso is sampled no higher than 1.3, and the
            // remaining 0.01 is added as a plain lift.
            const float y = 1.23f + 0.08f * std::sin(t * kPi);
            path.push_back(TorsoPoint(th, std::min(y, 1.3f), 0.016f) +
                           glm::vec3(0, std::max(0.0f, y - 1.3f), 0));
        }
        (void)theta;
        Mesh strap = Tube(path, std::vector<float>(path.size(), 0.007f), 8, 0.5f, glm::vec3(0, 1, 0), true);
        strap.SetRegion(kRegionTorso);
        m.Append(strap);
    }
    if (dots) {
        UseTexture(p, "Dots", Dots(color, palette::kWhiteWarm));
        // Three repeats around the body, a whole number, so u = 0 and u = 3 meet on the same dots.
        // Using height for v keeps the rows level over bodice, skirt and straps.
        for (size_t i = 0; i < m.VertexCount(); ++i)
            m.uvs[i] = glm::vec2(m.uvs[i].x * 3.0f, m.positions[i].y * 3.0f);
    } else {
        m.SetColor(ModelColor(color));
    }
    // A satin ribbon at the waist.
    m.Append(Waistband(1.0f, 0.02f, ModelColor(palette::kWhiteWarm)));
    return p;
}

Mesh ShoeShell(bool left, float inflate, const glm::vec4& upper, const glm::vec4& sole) {
    Mesh m;
    Mesh shell = FootMesh(left, inflate);
    shell.SetColor(upper);
    m.Append(shell);
    const float s = left ? 1.0f : -1.0f;
    // The inflate counts once per side, hence twice in width and length: 0.012 gives a sole of
    // 0.112 by 0.244.
    Mesh base = RoundedBox({0.088f + 2 * inflate, 0.022f, 0.22f + 2 * inflate}, 0.01f, 3);
    // Half the sole's 0.022 thickness as height puts its underside at y = 0. The left foot is on
    // the +x side.
    base.Transform(Translate({0.088f * s, 0.011f, 0.042f}));
    base.SetColor(sole);
    m.Append(base);
    m.SetRegion(left ? kRegionFootL : kRegionFootR);
    return m;
}

PieceDesc Sneakers() {
    PieceDesc p = Cloth("shoes_sneakers", "Shoes");
    Mesh& m = p.meshes[0];
    for (bool left : {true, false}) {
        m.Append(ShoeShell(left, 0.012f, ModelColor(palette::kWhiteWarm), ModelColor(palette::kRose)));
        const float s = left ? 1.0f : -1.0f;
        for (int i = 0; i < 3; ++i) {
            Mesh lace = RoundedBox({0.05f, 0.006f, 0.008f}, 0.003f, 1);
            // Each lace sits 0.007 lower and 0.025 further forward than the one before, following
            // the slope of the foot.
            lace.Transform(Translate({0.088f * s, 0.07f - i * 0.007f, 0.06f + i * 0.025f}) * RotateX(0.5f));
            lace.SetColor(ModelColor(palette::kSkyDeep));
            lace.SetRegion(left ? kRegionFootL : kRegionFootR);
            m.Append(lace);
        }
    }
    return p;
}

PieceDesc Flats() {
    PieceDesc p = Cloth("shoes_flats_red", "Shoes");
    Mesh& m = p.meshes[0];
    for (bool left : {true, false}) {
        m.Append(ShoeShell(left, 0.006f, ModelColor(0xE5566E), ModelColor(0xC94158)));
        const float s = left ? 1.0f : -1.0f;
        Mesh bow = Ellipsoid({0.02f, 0.01f, 0.008f}, 12, 8);
        bow.Transform(Translate({0.088f * s, 0.062f, 0.115f}));
        bow.SetColor(ModelColor(palette::kWhiteWarm));
        bow.SetRegion(left ? kRegionFootL : kRegionFootR);
        m.Append(bow);
    }
    return p;
}

PieceDesc Boots() {
    PieceDesc p = Cloth("shoes_boots_tan", "Shoes");
    Mesh& m = p.meshes[0];
    for (bool left : {true, false}) {
        m.Append(ShoeShell(left, 0.012f, ModelColor(0xC98F62), ModelColor(0x8A5B3E)));
        // Covers the last 22% of the leg, down to its end, so the shaft meets the shoe shell.
        Mesh shaft = LimbTube(LegKeys(left), 0.016f, 0.78f, 1.0f, false, true);
        shaft.SetColor(ModelColor(0xC98F62));
        // Sets the foot region on the whole shaft first; the loop below then moves vertices above
        // y = 0.12 to the leg.
        shaft.SetRegion(left ? kRegionFootL : kRegionFootR);
        // The shaft follows the calf where it starts, the foot where it ends.
        for (size_t i = 0; i < shaft.VertexCount(); ++i)
            if (shaft.positions[i].y > 0.12f) shaft.regions[i] = left ? kRegionLegL : kRegionLegR;
        m.Append(shaft);
    }
    return p;
}

}  // namespace

// Builds the pieces afresh on each call and returns them in the order pushed here: tops, bottoms,
// dresses, then shoes.
std::vector<PieceDesc> BuildClothes() {
    std::vector<PieceDesc> all;
    all.push_back(Tee());
    all.push_back(Sweater());
    all.push_back(Tank());
    all.push_back(Blouse());
    all.push_back(SkirtPiece());
    all.push_back(Trousers("bottom_jeans_blue", 0.95f, 0x9CC3EA));
    all.push_back(Trousers("bottom_shorts_butter", 0.3f, palette::kButter));
    all.push_back(Dress("dress_sundress_dots", palette::kPeach, true, 0.6f, 0.27f));
    all.push_back(Dress("dress_party_lilac", palette::kLilacDeep, false, 0.66f, 0.32f));
    // The VIP guests' gala gown: gold, sparkling with light dots.
    all.push_back(Dress("dress_gala_gold", palette::kGold, true, 0.62f, 0.35f));
    all.push_back(Sneakers());
    all.push_back(Flats());
    all.push_back(Boots());
    return all;
}

}  // namespace kurlos::artgen
