// Head accessories (bows, hats, headbands ...) and jewellery (earrings, necklaces, sunglasses).
// All are built on the shared skull and body so they fit every customer; each piece is rigid to
// the joint it sits on.

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/character/body_shape.h"
#include "tools/artgen/character/pieces.h"
#include "tools/artgen/character/skinning.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

// Builder functions each make one PieceDesc by generating small primitive meshes, placing them
// with a matrix and merging them into the piece's mesh list. Accessory opens a piece with material
// 0 and mesh 0; AddMetal and Sunglasses append further pairs, and both lists must grow together
// because the index given to Put stands for a material and its mesh. Placement comes from the
// skull through SkullFrame, SkullToward and EarLobe, or from the torso through NecklacePath. Theta
// 0 faces +z and grows towards +x; phi is 0 at the crown and grows downwards. BuildAccessories and
// BuildJewellery run the builders in a fixed order.
constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

// Room above the skin that the hairstyles take; accessories on the hair sit this far out.
constexpr float kOverHair = 0.036f;

// A local frame on the skull: x along increasing theta, y towards the crown, z out of the skin.
glm::mat4 SkullFrame(const HeadShape& head, float theta, float phi, float offset) {
    const glm::vec3 p = head.Point(theta, phi, offset);
    const glm::vec3 n = head.Normal(theta, phi);
    // The tangent is a central difference between two surface points 0.02 radians apart at the
    // same phi, taken at the same offset as the origin.
    glm::vec3 east = head.Point(theta + 0.01f, phi, offset) - head.Point(theta - 0.01f, phi, offset);
    // At the crown (phi 0) theta no longer moves the point, so the difference shrinks to nothing
    // and normalizing it would divide by zero. The x axis stands in there.
    if (glm::length(east) < 1e-6f) east = glm::vec3(1, 0, 0);
    // Removing the part along the normal makes x square to z. With n of unit length the cross
    // product below is then a unit y and the axes are right-handed, so the frame neither scales
    // nor mirrors what it places.
    east = glm::normalize(east - n * glm::dot(east, n));
    const glm::vec3 up = glm::cross(n, east);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(east, 0.0f);
    m[1] = glm::vec4(up, 0.0f);
    m[2] = glm::vec4(n, 0.0f);
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

// The skull point in a given direction from the head's centre.
glm::vec3 SkullToward(const HeadShape& head, glm::vec3 dir, float offset) {
    // The direction may have any length except zero, which cannot be normalized.
    dir = glm::normalize(dir);
    // Rounding can leave y a hair beyond 1, where acos gives NaN, hence the clamp. Direction (0,
    // 1, 0) gives phi 0, the crown; (1, 0, 0) gives theta and phi of a quarter turn each, the +x
    // side.
    return head.Point(std::atan2(dir.x, dir.z), std::acos(std::clamp(dir.y, -1.0f, 1.0f)), offset);
}

// Starts a piece with one glossy material and its empty mesh, both at index 0. No base colour is
// set here: the colour of parts put at index 0 travels in their vertices.
PieceDesc Accessory(const std::string& name, const std::string& kind) {
    PieceDesc p;
    p.name = name;
    p.kind = kind;
    PieceMaterial main;
    main.desc.name = "Accessory";
    main.desc.roughness = 0.4f;
    main.desc.extras = {{"_HighlightStrength", 0.12f}};
    p.materials.push_back(main);
    p.meshes.emplace_back();
    return p;
}

// Appends a metal material and its mesh and returns their common index, which is 1 right after
// Accessory. The colour sits in the material, so callers put metal parts with white vertices.
int AddMetal(PieceDesc& p, const char* name, uint32_t color) {
    PieceMaterial m;
    m.desc.name = name;
    m.desc.baseColor = ModelColor(color);
    m.desc.metallic = 0.8f;
    m.desc.roughness = 0.25f;
    m.desc.extras = {{"_HighlightStrength", 0.3f}, {"_ShadowColor", {0.8f, 0.7f, 0.6f, 1.0f}}};
    p.materials.push_back(m);
    p.meshes.emplace_back();
    return static_cast<int>(p.meshes.size() - 1);
}

// The mesh is taken by value, so colouring and tagging it leaves the caller's copy alone. One
// colour and one region go on the whole mesh, and the index must belong to a mesh already added,
// as it is not checked.
void Put(PieceDesc& p, int material, Mesh mesh, const glm::mat4& xf, const glm::vec4& color, Region region) {
    mesh.SetColor(color);
    mesh.SetRegion(region);
    p.meshes[static_cast<size_t>(material)].Append(mesh, xf);
}

// A ribbon bow in its own frame: loops along x, facing +z.
Mesh Bow(float size) {
    Mesh bow;
    for (float side : {-1.0f, 1.0f}) {
        Mesh loop = Ellipsoid({size * 0.55f, size * 0.36f, size * 0.16f}, 18, 12);
        // Both the offset and the tilt change sign with side, which makes the two halves mirror
        // images.
        bow.Append(loop, Translate({side * size * 0.52f, size * 0.05f, 0.0f}) * RotateZ(side * 0.25f));
        Mesh inner = Ellipsoid({size * 0.3f, size * 0.18f, size * 0.05f}, 14, 8);
        inner.SetColor(glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
        bow.Append(inner,
                   Translate({side * size * 0.55f, size * 0.05f, size * 0.13f}) * RotateZ(side * 0.25f));
        Mesh tail = RoundedBox({size * 0.22f, size * 0.62f, size * 0.08f}, size * 0.04f, 2);
        bow.Append(tail,
                   Translate({side * size * 0.22f, -size * 0.42f, -size * 0.02f}) * RotateZ(side * 0.45f));
    }
    // The knot sits slightly forward of the centre and covers the place where the loops and tails
    // meet.
    bow.Append(Sphere(size * 0.2f, 14, 10), Translate({0, size * 0.03f, size * 0.06f}));
    return bow;
}

// Builds a five-petal flower in the xy plane facing +z. It carries its own petal and heart
// colours, so it must not go through Put, which gives a mesh a single colour.
Mesh Flower(float size, const glm::vec4& petal, const glm::vec4& heart) {
    Mesh f;
    for (int i = 0; i < 5; ++i) {
        const float a = kTwoPi * i / 5.0f;
        Mesh p = Ellipsoid({size * 0.42f, size * 0.28f, size * 0.1f}, 14, 8);
        p.SetColor(petal);
        // Read from the right: the petal is tipped, pushed out along x, then swung round the
        // centre in steps of 72 degrees. Turning before the push would leave all five on the same
        // spot.
        f.Append(p, RotateZ(a) * Translate({size * 0.45f, 0, 0}) * RotateY(-0.2f));
    }
    Mesh c = Sphere(size * 0.24f, 12, 8);
    c.SetColor(heart);
    f.Append(c, Translate({0, 0, size * 0.08f}));
    return f;
}

// A closed tube around a flat outline in a frame's xy plane.
Mesh Rim(const std::vector<glm::vec2>& outline, float radius) {
    std::vector<glm::vec3> path;
    for (const auto& p : outline) path.push_back(glm::vec3(p, 0.0f));
    // Repeating the first point closes the loop, and repeating the second carries the tube over
    // the seam in the direction it started. The outline itself must therefore not end on a copy of
    // its first point, and must not be empty.
    path.push_back(path.front());
    path.push_back(path[1]);
    return Tube(path, std::vector<float>(path.size(), radius), 8, 1.0f, glm::vec3(0, 0, 1), false);
}

// Fills an outline with a two-sided fan of triangles at height z. Every edge must be visible from
// the average of the points, or triangles would overlap; the outline needs at least three points.
Mesh FlatShape(std::vector<glm::vec2> outline, float z) {
    // Counter-clockwise seen from +z, so the front faces +z whatever order the outline came in.
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Shoelace sum: twice the signed area, negative when the points run clockwise. Only its
        // sign is used.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    Mesh m;
    glm::vec2 c(0.0f);
    for (const auto& p : outline) c += p;
    c /= static_cast<float>(outline.size());
    const uint32_t center = m.AddVertex({c, z}, {0, 0, 1}, {0.5f, 0.5f});
    for (const auto& p : outline) m.AddVertex({p, z}, {0, 0, 1}, {0.5f, 0.5f});
    const uint32_t n = static_cast<uint32_t>(outline.size());
    // The centre is vertex 0 and the outline starts at 1, which holds because the mesh began
    // empty. The modulo joins the last point to the first: with n = 40, i = 39 uses vertices 0, 40
    // and 1.
    for (uint32_t i = 0; i < n; ++i) m.AddTriangle(center, 1 + i, 1 + (i + 1) % n);
    // The copy has to be taken before appending, so that it holds the front only. Flipped, it
    // makes the shape visible from behind as well.
    Mesh back = m;
    back.FlipWinding();
    m.Append(back);
    return m;
}

// Samples a heart curve at 40 points, clockwise from the notch at the top. FlatShape turns the
// order round for itself.
std::vector<glm::vec2> HeartOutline(float size) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 40; ++i) {
        const float t = kTwoPi * i / 40.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The raw curve spans 16 to each side and about -17 to 12 in height; adding 2 roughly
        // centres it. Dividing by 17 makes size a little more than the half width: 0.028 gives
        // about 0.026.
        pts.push_back(glm::vec2(x, y + 2.0f) * (size / 17.0f));
    }
    return pts;
}

// Points run counter-clockwise from +x, and the first is not repeated at the end, as Rim and
// FlatShape expect.
std::vector<glm::vec2> Ellipse(float rx, float ry, int n = 32) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float t = kTwoPi * i / n;
        pts.push_back({rx * std::cos(t), ry * std::sin(t)});
    }
    return pts;
}

// An ellipse with its +x, +y corner drawn out. The outer side is +x, so the caller has to mirror
// it for the other eye.
std::vector<glm::vec2> CatEye(float rx, float ry) {
    std::vector<glm::vec2> pts = Ellipse(rx, ry, 36);
    for (auto& p : pts) {
        // Lift the outer upper corner into a wing.
        const float wing = std::max(0.0f, p.x / rx) * std::max(0.0f, p.y / ry);
        // The weight is zero outside the upper right quadrant and peaks at 0.5 halfway through it.
        // Squared, that is 0.25, so the largest shift is about 0.06 rx outwards and 0.14 ry
        // upwards, fading smoothly into the rest.
        p += glm::vec2(0.25f * rx, 0.55f * ry) * wing * wing;
    }
    return pts;
}

// The ear lobe of one side, where earrings hang.
glm::vec3 EarLobe(const HeadShape& head, float side) {
    // An angle of 1.63 is just behind the side of the head. The added offset is in model axes, not
    // the skull's: outwards, down and slightly forward, with only the outward part following side.
    return head.Point(side * 1.63f, HeadShape::kEarPhi, -0.005f) + glm::vec3(side * 0.012f, -0.026f, 0.002f);
}

// --- Head accessories -------------------------------------------------------------------------

PieceDesc BigBow(const HeadShape& head) {
    PieceDesc p = Accessory("acc_bow", "AccHead");
    Put(p, 0, Bow(0.07f), SkullFrame(head, 0.75f, 0.62f, kOverHair) * RotateZ(-0.35f),
        ModelColor(palette::kRoseDeep), kRegionHead);
    return p;
}

PieceDesc FlowerClip(const HeadShape& head) {
    PieceDesc p = Accessory("acc_flower", "AccHead");
    Mesh f = Flower(0.045f, ModelColor(palette::kWhiteWarm), ModelColor(palette::kButter));
    Mesh g = Flower(0.03f, ModelColor(palette::kRose), ModelColor(palette::kButter));
    f.Append(g, Translate({0.05f, -0.035f, -0.004f}));
    for (int i = 0; i < 2; ++i) {
        Mesh leaf = Leaf(0.05f, 0.028f, 0.01f, 5);
        leaf.SetColor(ModelColor(palette::kLeaf));
        f.Append(leaf, Translate({-0.02f, -0.02f, -0.01f}) * RotateZ(2.2f + i * 0.8f) * RotateX(-1.4f));
    }
    f.SetRegion(kRegionHead);
    // Appended directly because Put would give petals, hearts and leaves one colour. That is why
    // the region is set by hand just before.
    p.meshes[0].Append(f, SkullFrame(head, -1.2f, 1.15f, kOverHair - 0.006f));
    return p;
}

PieceDesc Headband(const HeadShape& head, const std::string& name, uint32_t color, bool pearls) {
    PieceDesc p = Accessory(name, "AccHead");
    std::vector<glm::vec3> path;
    // Over the crown from ear to ear, tipped a little forward.
    for (int i = 0; i <= 24; ++i) {
        // The sweep runs from -82 to 82 degrees in 25 points. At the middle, i = 12, the direction
        // is (0, 0.94, 0.34), about 20 degrees forward of the crown.
        const float b = glm::radians(-82.0f + 164.0f * i / 24.0f);
        const glm::vec3 d(std::sin(b), std::cos(b) * 0.94f, std::cos(b) * 0.34f);
        path.push_back(SkullToward(head, d, kOverHair - 0.008f));
    }
    Mesh band = Tube(path, std::vector<float>(path.size(), 0.009f), 10, 0.45f, glm::vec3(0, 1, 0), true);
    Put(p, 0, band, glm::mat4(1.0f), ModelColor(color), kRegionHead);
    if (pearls) {
        // Every second point from 2 to 22 gets a pearl, eleven in all, which leaves the ends near
        // the ears bare. Each is pushed 0.008 away from the head's centre to sit on top of the
        // band.
        for (size_t i = 2; i + 2 < path.size(); i += 2) {
            Put(p, 0, Sphere(0.0075f, 10, 8),
                Translate(path[i] + glm::normalize(path[i] - HeadShape::Center()) * 0.008f),
                ModelColor(0xFFF8F2), kRegionHead);
        }
    } else {
        const glm::vec3 top = path[16];
        const glm::vec3 n = glm::normalize(top - HeadShape::Center());
        glm::mat4 xf = SkullFrame(head, 0.55f, 0.72f, kOverHair);
        (void)n;
        Put(p, 0, Bow(0.045f), xf * RotateZ(-0.6f), ModelColor(color) * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f),
            kRegionHead);
    }
    return p;
}

PieceDesc Tiara(const HeadShape& head) {
    PieceDesc p = Accessory("acc_tiara", "AccHead");
    const int gold = AddMetal(p, "Gold", palette::kGold);
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 20; ++i) {
        const float th = -0.95f + 1.9f * i / 20.0f;
        // Phi grows with the square of theta, so the band is highest in front and drops to the
        // sides: 0.78 at the middle, about 0.94 at the ends. The spikes below repeat this formula
        // and must change with it.
        path.push_back(head.Point(th, 0.78f + 0.18f * th * th, kOverHair - 0.01f));
    }
    Put(p, gold, Tube(path, std::vector<float>(path.size(), 0.006f), 8, 1.0f, glm::vec3(0, 1, 0), true),
        glm::mat4(1.0f), glm::vec4(1.0f), kRegionHead);
    const uint32_t gems[] = {palette::kSkyDeep, palette::kRoseDeep, 0xB48CF0};
    for (int i = 0; i < 5; ++i) {
        const float th = -0.7f + 0.35f * i;
        // The middle spike is the tallest at 0.05, its neighbours are 0.032 and the outer two
        // 0.024.
        const float h = i == 2 ? 0.05f : (i % 2 ? 0.032f : 0.024f);
        const glm::mat4 f = SkullFrame(head, th, 0.78f + 0.18f * th * th, kOverHair - 0.008f);
        // A spike leaning back with the skull, a gem on top.
        Put(p, gold, Capsule(0.005f, h, 8, 3), f * RotateX(-1.2f) * Translate({0, h * 0.5f, 0}),
            glm::vec4(1.0f), kRegionHead);
        Put(p, 0, Sphere(i == 2 ? 0.013f : 0.009f, 12, 8), f * RotateX(-1.2f) * Translate({0, h + 0.006f, 0}),
            ModelColor(gems[i % 3]), kRegionHead);
    }
    return p;
}

// Two barrettes clipped above the right temple, one above the other, each with a pearl.
PieceDesc HairClips(const HeadShape& head) {
    PieceDesc p = Accessory("acc_clips", "AccHead");
    const uint32_t colors[] = {palette::kRoseDeep, palette::kLilacDeep};
    for (int i = 0; i < 2; ++i) {
        // The second clip has the larger phi, so it lies lower and slightly further round the
        // head.
        const glm::mat4 f = SkullFrame(head, 1.0f + 0.1f * i, 0.92f + 0.24f * i, kOverHair - 0.006f);
        Mesh bar = Capsule(0.008f, 0.06f, 10, 3);
        bar.Transform(Scale({1.0f, 1.0f, 0.55f}));
        // The bar is modelled upright; turning it by about 73 degrees lays it nearly level, with a
        // slight slant.
        Put(p, 0, bar, f * RotateZ(kPi * 0.5f - 0.3f), ModelColor(colors[i]), kRegionHead);
        Put(p, 0, Sphere(0.0085f, 10, 8), f * Translate({0.0f, 0.0f, 0.006f}),
            ModelColor(palette::kWhiteWarm), kRegionHead);
    }
    return p;
}

PieceDesc CatEars(const HeadShape& head) {
    PieceDesc p = Accessory("acc_cat_ears", "AccHead");
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 f = SkullFrame(head, side * 0.8f, 0.62f, kOverHair - 0.004f);
        // The profile starts at the tip on the axis and runs down to the base, then back to the
        // axis to close the bottom.
        std::vector<glm::vec2> prof = {{0.0f, 0.085f}};
        AppendArc(prof, {0.014f, 0.064f}, 0.014f, kPi * 0.5f, 0.0f, 3);
        prof.push_back({0.045f, 0.0f});
        prof.push_back({0.0f, 0.0f});
        Mesh ear = Lathe(prof, 18);
        ear.Transform(Scale({1.0f, 1.0f, 0.45f}));
        // The ear is modelled along y, which in the skull frame lies flat towards the crown. The
        // turn of about 72 degrees stands it up out of the skin.
        Put(p, 0, ear, f * RotateX(1.25f), ModelColor(palette::kWhiteWarm), kRegionHead);
        Mesh inner = Lathe(prof, 14);
        inner.Transform(Scale({0.6f, 0.75f, 0.3f}));
        // The inner ear is thinner but moved forward. At the base it reaches 0.045 * 0.3 + 0.013 =
        // 0.0265 against 0.020 for the ear, so it shows in front while its back stays inside.
        Put(p, 0, inner, f * RotateX(1.25f) * Translate({0, 0.004f, 0.013f}), ModelColor(palette::kRose),
            kRegionHead);
    }
    return p;
}

PieceDesc SunHat(const HeadShape& head) {
    PieceDesc p = Accessory("acc_hat", "AccHat");
    const glm::vec3 top = head.Point(0.0f, 0.0f, 0.0f);
    std::vector<glm::vec2> crown = {{0.0f, 0.12f}};
    AppendArc(crown, {0.1f, 0.06f}, 0.06f, kPi * 0.5f, 0.0f, 6);
    crown.push_back({0.168f, 0.0f});
    crown.push_back({0.17f, -0.01f});
    // The brim: out and gently down, with a rolled edge.
    std::vector<glm::vec2> brim = {{0.16f, 0.004f}, {0.22f, -0.002f}, {0.27f, -0.014f}};
    // The half circle from top to bottom rolls the edge, and the points after it return
    // underneath, giving the brim thickness. Its inner radius of 0.16 lies inside the crown's
    // wall, which hides the join.
    AppendArc(brim, {0.27f, -0.02f}, 0.007f, kPi * 0.5f, -kPi * 0.5f, 4);
    brim.push_back({0.22f, -0.015f});
    brim.push_back({0.16f, -0.01f});
    // The hat's origin is at its opening, so it is lowered over the head. Before tilting, the
    // crown's top ends 0.12 - 0.075 = 0.045 above the skin, which clears the 0.036 kept for hair.
    const glm::mat4 place =
        Translate(top + glm::vec3(0.0f, -0.075f, -0.012f)) * RotateX(-0.18f) * RotateZ(0.08f);
    Put(p, 0, Lathe(crown, 40), place, ModelColor(0xF7E3B5), kRegionHead);
    Put(p, 0, Lathe(brim, 48), place, ModelColor(0xF3D9A0), kRegionHead);
    // Slightly wider than the crown's largest radius of 0.17, so the ribbon does not flicker
    // against the straw.
    Mesh ribbon = RoundedCylinder(0.171f, 0.03f, 0.008f, 40);
    Put(p, 0, ribbon, place * Translate({0, 0.0f, 0}), ModelColor(palette::kRose), kRegionHead);
    // The offset (0.12, 0.12) is about 0.17 from the axis, right at the ribbon, and the turn of
    // about 45 degrees faces the bow outwards there.
    Put(p, 0, Bow(0.04f), place * Translate({0.12f, 0.02f, 0.12f}) * RotateY(0.78f),
        ModelColor(palette::kRoseDeep), kRegionHead);
    return p;
}

// --- Jewellery --------------------------------------------------------------------------------

PieceDesc Earrings(const HeadShape& head, const std::string& name, int style) {
    // Builds a matching pair; style 0 is pearls, 1 hoops, and any other value hearts. The gold
    // material is added for all styles, so with pearls its mesh stays empty.
    PieceDesc p = Accessory(name, "AccEarings");
    const int gold = AddMetal(p, "Gold", palette::kGold);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 lobe = EarLobe(head, side);
        if (style == 0) {  // pearl studs
            Put(p, 0, Sphere(0.0095f, 12, 8), Translate(lobe + glm::vec3(side * 0.005f, 0, 0)),
                ModelColor(0xFFF8F2), kRegionHead);
        } else if (style == 1) {  // gold hoops
            // The ring's centre hangs 0.014 below the lobe with a radius of 0.016, so its top
            // passes just above the lobe point.
            Mesh hoop = Torus(0.016f, 0.0025f, 28, 8);
            Put(p, gold, hoop,
                Translate(lobe + glm::vec3(side * 0.004f, -0.014f, 0)) * RotateZ(kPi * 0.5f) * RotateX(0.2f),
                glm::vec4(1.0f), kRegionHead);
        } else {  // heart drops
            Put(p, gold, Capsule(0.0018f, 0.012f, 6, 2),
                Translate(lobe + glm::vec3(side * 0.004f, -0.006f, 0)), glm::vec4(1.0f), kRegionHead);
            Mesh heart = FlatShape(HeartOutline(0.009f), 0.0f);
            heart.Append(Rim(HeartOutline(0.009f), 0.0025f));
            // The heart is drawn facing +z; a quarter turn signed by side makes each one face away
            // from the head.
            Put(p, 0, heart,
                Translate(lobe + glm::vec3(side * 0.005f, -0.022f, 0)) * RotateY(side * kPi * 0.5f),
                ModelColor(palette::kRoseDeep), kRegionHead);
        }
    }
    return p;
}

// A chain loop lying around the base of the neck and down onto the chest.
std::vector<glm::vec3> NecklacePath(float drop) {
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 48; ++i) {
        const float th = -kPi + kTwoPi * i / 48.0f;
        // Only the front half drops, since the cosine is cut off at zero behind. With a drop of
        // 0.07 the height goes from 1.318 at the back and sides to 1.248 in front, and squaring
        // eases the change at the sides.
        const float front = std::max(0.0f, std::cos(th));
        const float y = 1.318f - drop * front * front;
        // Out far enough to lie over a top's fabric.
        const glm::vec3 body = TorsoPoint(th, y, 0.02f);
        const float neck = 0.062f;
        glm::vec3 p(std::sin(th) * neck, y, std::cos(th) * neck - 0.008f);
        // Where the chest comes further out than the neck, lie on the chest.
        const float r = glm::length(glm::vec2(body.x, body.z + 0.008f));
        // The height test keeps the upper part on the neck circle even where the torso is wider.
        // With a drop of 0.07 the chest can take over only within about 60 degrees of the front.
        if (r > neck && y < 1.3f) p = body;
        path.push_back(p);
    }
    return path;
}

PieceDesc Necklace(const std::string& name, int style) {
    PieceDesc p = Accessory(name, "AccNecklace");
    const int gold = AddMetal(p, "Gold", palette::kGold);
    const std::vector<glm::vec3> path = NecklacePath(style == 2 ? 0.0f : 0.07f);
    if (style == 0) {  // pearls
        // The path's last point repeats its first, so it is skipped to avoid two pearls in one
        // place.
        for (size_t i = 0; i + 1 < path.size(); ++i)
            Put(p, 0, Sphere(0.0065f, 10, 6), Translate(path[i] + glm::vec3(0, 0, 0.002f)),
                ModelColor(0xFFF8F2), kRegionChest);
    } else if (style == 1) {  // gold chain with a heart
        Put(p, gold, Tube(path, std::vector<float>(path.size(), 0.0022f), 6, 1.0f, glm::vec3(0, 1, 0), false),
            glm::mat4(1.0f), glm::vec4(1.0f), kRegionChest);
        // Index 24 of the 49 points is theta 0, the front and lowest point of the chain. It must
        // follow any change to the point count in NecklacePath.
        const glm::vec3 low = path[24];
        Mesh heart = FlatShape(HeartOutline(0.016f), 0.0f);
        Put(p, 0, heart, Translate(low + glm::vec3(0, -0.018f, 0.006f)) * RotateX(-0.3f),
            ModelColor(palette::kRoseDeep), kRegionChest);
        Put(p, gold, Rim(HeartOutline(0.016f), 0.0025f),
            Translate(low + glm::vec3(0, -0.018f, 0.006f)) * RotateX(-0.3f), glm::vec4(1.0f), kRegionChest);
    } else {  // velvet choker with a gem
        std::vector<glm::vec3> ring;
        for (int i = 0; i <= 40; ++i) {
            const float th = kTwoPi * i / 40.0f;
            // This ring keeps one height and sits on the neck, so it is tagged for the neck
            // instead of the chest. Its front is at z = 0.05 - 0.007 = 0.043, and the gem and its
            // setting are placed just ahead of that.
            ring.push_back({std::sin(th) * 0.05f, 1.37f, std::cos(th) * 0.05f - 0.007f});
        }
        Put(p, 0, Tube(ring, std::vector<float>(ring.size(), 0.007f), 8, 0.5f, glm::vec3(0, 1, 0), false),
            glm::mat4(1.0f), ModelColor(0x6B4A8F), kRegionNeck);
        Put(p, 0, Sphere(0.008f, 12, 8), Translate({0.0f, 1.366f, 0.047f}), ModelColor(palette::kSkyDeep),
            kRegionNeck);
        Put(p, gold, Torus(0.009f, 0.002f, 16, 6), Translate({0.0f, 1.366f, 0.045f}) * RotateX(kPi * 0.5f),
            glm::vec4(1.0f), kRegionNeck);
    }
    return p;
}

// Style picks outline, frame colour and lens tint together: 0 hearts, 1 round, any other value
// cat-eye. The lens becomes index 1, and its see-through colour lives in the material, so lens
// vertices stay white.
PieceDesc Sunglasses(const HeadShape& head, const std::string& name, int style) {
    PieceDesc p = Accessory(name, "AccGlasses");
    p.materials[0].desc.name = "Frame";
    PieceMaterial lens;
    lens.desc.name = "Lens";
    lens.desc.baseColor = style == 0   ? ModelColor(0xE96A8F, 0.75f)
                          : style == 1 ? ModelColor(0x5B4A63, 0.8f)
                                       : ModelColor(0x8E6FD6, 0.7f);
    lens.desc.blend = true;
    lens.desc.roughness = 0.1f;
    p.materials.push_back(lens);
    p.meshes.emplace_back();
    const glm::vec4 frame = style == 0   ? ModelColor(palette::kRoseDeep)
                            : style == 1 ? ModelColor(palette::kGold)
                                         : ModelColor(palette::kWhiteWarm);
    std::vector<glm::vec2> outline = style == 0   ? HeartOutline(0.028f)
                                     : style == 1 ? Ellipse(0.025f, 0.025f)
                                                  : CatEye(0.029f, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 f = SkullFrame(head, side * HeadShape::kEyeTheta, HeadShape::kEyePhi, 0.022f);
        std::vector<glm::vec2> o = outline;
        if (side < 0) {
            // The outline has its outer side at +x, while at the other eye outwards is -x.
            // Mirroring also reverses the winding, so the order is turned back afterwards.
            for (auto& q : o) q.x = -q.x;
            std::reverse(o.begin(), o.end());
        }
        Put(p, 0, Rim(o, 0.003f), f, frame, kRegionHead);
        Put(p, 1, FlatShape(o, 0.0f), f, glm::vec4(1.0f), kRegionHead);
        // Temple arm: from the outer edge of the frame back along the side of the head.
        const glm::vec3 hinge = glm::vec3(f * glm::vec4(side * 0.03f, 0.004f, 0.0f, 1.0f));
        std::vector<glm::vec3> arm = {hinge};
        for (int i = 1; i <= 6; ++i) {
            const float th = side * (HeadShape::kEyeTheta + 0.3f + 1.0f * i / 6.0f);
            // The arm moves away from the eye towards the ear while its clearance shrinks from
            // 0.015 to 0.01, so it closes in on the head.
            arm.push_back(head.Point(th, HeadShape::kEyePhi - 0.08f, 0.01f + 0.006f * (6 - i) / 6.0f));
        }
        Put(p, 0, Tube(arm, std::vector<float>(arm.size(), 0.0028f), 6, 1.0f, glm::vec3(0, 1, 0), true),
            glm::mat4(1.0f), frame, kRegionHead);
    }
    // The bridge over the nose.
    const glm::vec3 a = head.Point(0.16f, HeadShape::kEyePhi - 0.05f, 0.02f);
    const glm::vec3 b = head.Point(-0.16f, HeadShape::kEyePhi - 0.05f, 0.02f);
    // The middle has a smaller phi than the ends, so it lies higher and the bridge arches.
    const glm::vec3 mid = head.Point(0.0f, HeadShape::kEyePhi - 0.08f, 0.022f);
    Put(p, 0, Tube({a, mid, b}, {0.003f, 0.003f, 0.003f}, 6, 1.0f, glm::vec3(0, 1, 0), true), glm::mat4(1.0f),
        frame, kRegionHead);
    return p;
}

}  // namespace

// Each call returns freshly built pieces, all shaped on the same default skull.
std::vector<PieceDesc> BuildAccessories() {
    const HeadShape head;
    std::vector<PieceDesc> all;
    all.push_back(BigBow(head));
    all.push_back(FlowerClip(head));
    all.push_back(Tiara(head));
    all.push_back(CatEars(head));
    all.push_back(HairClips(head));
    all.push_back(SunHat(head));
    return all;
}

// The kind comes from the builder, not from this list: the headbands are AccHead like most pieces
// above. Necklaces take no head because they follow the torso.
std::vector<PieceDesc> BuildJewellery() {
    const HeadShape head;
    std::vector<PieceDesc> all;
    all.push_back(Headband(head, "headband_pearls", palette::kLilacDeep, true));
    all.push_back(Headband(head, "headband_satin_bow", palette::kSkyDeep, false));
    all.push_back(Earrings(head, "earrings_pearl", 0));
    all.push_back(Earrings(head, "earrings_hoops", 1));
    all.push_back(Earrings(head, "earrings_hearts", 2));
    all.push_back(Necklace("necklace_pearls", 0));
    all.push_back(Necklace("necklace_heart", 1));
    all.push_back(Necklace("necklace_choker", 2));
    all.push_back(Sunglasses(head, "glasses_hearts", 0));
    all.push_back(Sunglasses(head, "glasses_round", 1));
    all.push_back(Sunglasses(head, "glasses_cateye", 2));
    return all;
}

}  // namespace kurlos::artgen
