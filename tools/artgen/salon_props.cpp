/*
 * Models the salon's walls, furniture, plants and fittings from simple shapes, with each Build
 * function returning a Prop ready to be placed. The room's shell uses room coordinates, which the
 * corner shading relies on; the other props are built around a local origin, in metres, and those
 * meant for a wall have it at z = 0 with their front towards +Z. Shared helpers make wall grids,
 * flat outlines, frames, bottles and pots. Colour mostly lives in the vertices, so a mesh is
 * tinted first and shaded afterwards. Shelves and plants take their variation from a seeded Rng.
 */
#include "tools/artgen/salon_props.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/image.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

using namespace palette;

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kHalfPi = glm::half_pi<float>();

glm::vec4 L(uint32_t hex) {
    return ModelColor(hex);
}

// A grid on a wall: `right` and `up` span it from its lower-left corner; v grows downwards so
// textures appear upright.
Mesh WallQuad(glm::vec3 origin, glm::vec3 right, glm::vec3 up, float w, float h, float tile, int nx, int ny,
              float uOffset = 0.0f) {
    Mesh m;
    // The grid faces along right x up, so callers choose `right` to turn it towards the room: on
    // the left wall, -Z x +Y gives +X. Both vectors must have unit length, because `w` and `h`
    // alone supply the size.
    const glm::vec3 n = glm::normalize(glm::cross(right, up));
    for (int i = 0; i <= ny; ++i) {
        for (int j = 0; j <= nx; ++j) {
            // The float product comes before the division, so the integer counts do not truncate.
            // Dividing by `tile` counts repeats: with a tile of 0.5, x = 1.5 gives u = 3. Since v
            // is 0 at the top edge, a partial repeat ends up at the bottom.
            const float x = w * j / nx, y = h * i / ny;
            m.AddVertex(origin + right * x + up * y, n, glm::vec2((x + uOffset) / tile, (h - y) / tile));
        }
    }
    // A row has one vertex more than it has cells. Starting at a cell's lower-left vertex, the
    // order below runs counter-clockwise as seen from the side the normal points to.
    const uint32_t stride = static_cast<uint32_t>(nx + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(ny); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(nx); ++j) {
            const uint32_t a = i * stride + j;
            m.AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return m;
}

// Soft darkening towards floor, ceiling and room corners: baked ambient occlusion. `ownAxis` is
// the axis the surface itself lies across (0: side wall, 1: floor, 2: back wall), which does not
// shade itself.
void ShadeRoomCorners(Mesh& m, float strength, int ownAxis) {
    // Gives 1 on the neighbouring surface and 0 from `range` onwards; squaring lets the shade fade
    // out without a visible edge.
    auto falloff = [](float d, float range) {
        const float t = std::clamp(d / range, 0.0f, 1.0f);
        return (1.0f - t) * (1.0f - t);
    };
    // Positions are read as room coordinates, so this has to run before a mesh is moved. It
    // multiplies the colour already there, so a tint set afterwards would wipe the shading out.
    // The front edge at +Z gets no shade, because the room is open there.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        float occ = 0.0f;
        if (ownAxis != 1) occ += falloff(p.y, 0.5f) * 0.8f + falloff(kWallHeight - p.y, 0.35f) * 0.5f;
        if (ownAxis != 0) occ += falloff(kRoomHalf - std::abs(p.x), 0.6f) * 0.7f;
        if (ownAxis != 2) occ += falloff(p.z + kRoomHalf, 0.6f) * 0.7f;
        // Where floor and corner meet, the terms reach 0.8 + 0.7 = 1.5, and the cap limits the
        // loss to `strength`. On a wall 0.25 above the floor and far from corners, occ is 0.25 *
        // 0.8 = 0.2, so strength 0.3 keeps 0.94 of the colour.
        const float k = 1.0f - strength * std::min(occ, 1.0f);
        m.colors[i] = glm::vec4(glm::vec3(m.colors[i]) * k, m.colors[i].a);
    }
}

// A flat polygon facing +Z at depth z, fanned from its centroid, UVs spanning its bounds.
Mesh Fan(const std::vector<glm::vec2>& outline, float z) {
    // The outline must run counter-clockwise to face +Z, and the average of its points must see
    // each edge directly, as it does in a convex shape. An empty outline, or one without width or
    // height, would divide by zero.
    Mesh m;
    glm::vec2 lo(1e9f), hi(-1e9f), centroid(0.0f);
    for (const auto& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        centroid += p;
    }
    centroid /= static_cast<float>(outline.size());
    auto uv = [&](glm::vec2 p) {
        // Flipping v puts the top of the texture at the top of the shape, matching WallQuad.
        return glm::vec2((p.x - lo.x) / (hi.x - lo.x), 1.0f - (p.y - lo.y) / (hi.y - lo.y));
    };
    // The centre goes in first and becomes vertex 0, so outline point i is vertex 1 + i. The
    // modulo joins the last point to the first, so the outline must not repeat its starting point.
    const uint32_t c = m.AddVertex(glm::vec3(centroid, z), {0, 0, 1}, uv(centroid));
    for (const auto& p : outline) m.AddVertex(glm::vec3(p, z), {0, 0, 1}, uv(p));
    const uint32_t n = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i < n; ++i) m.AddTriangle(c, 1 + i, 1 + (i + 1) % n);
    return m;
}

// Outline of an arch-topped rectangle, counter-clockwise, starting bottom left.
std::vector<glm::vec2> ArchOutline(float width, float bottom, float springLine, float cornerRadius) {
    std::vector<glm::vec2> pts;
    const float hw = width * 0.5f;
    // Both ends of an arc are included, and the straight sides arise simply from joining one arc's
    // end to the next one's start.
    auto arc = [&](glm::vec2 c, float r, float a0, float a1, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + (a1 - a0) * i / steps;
            pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    // Lower left turns from pointing left to pointing down, lower right from down to right, then
    // the half circle goes over the top. That makes 5 + 5 + 29 = 39 points. The top lies half a
    // width above `springLine`: 1.95 + 0.6 = 2.55 for the mirror. `springLine` has to stay above
    // `bottom` + `cornerRadius`, or the outline crosses itself.
    arc({-hw + cornerRadius, bottom + cornerRadius}, cornerRadius, kPi, 1.5f * kPi, 4);
    arc({hw - cornerRadius, bottom + cornerRadius}, cornerRadius, 1.5f * kPi, 2.0f * kPi, 4);
    arc({0.0f, springLine}, hw, 0.0f, kPi, 28);
    return pts;
}

// Centred on the origin and counter-clockwise, 20 points in all. `r` must not exceed half of the
// shorter side.
std::vector<glm::vec2> RoundRectOutline(float w, float h, float r) {
    std::vector<glm::vec2> pts;
    const glm::vec2 corners[] = {{w * 0.5f - r, -h * 0.5f + r},
                                 {w * 0.5f - r, h * 0.5f - r},
                                 {-w * 0.5f + r, h * 0.5f - r},
                                 {-w * 0.5f + r, -h * 0.5f + r}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 4; ++i) {
            // Each corner covers a quarter turn, starting at -90 degrees for the lower right. The
            // order of `corners` has to follow these angles, or the outline would cross itself.
            const float a = (c - 1) * kHalfPi + kHalfPi * i / 4.0f;
            pts.push_back(corners[c] + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return pts;
}

// Sweeps a tube around an outline that does not repeat its first point, and which must not be
// empty. The path gets two extra points, so the mirror's 39 become 41.
Mesh ClosedTube(const std::vector<glm::vec2>& outline, float z, float radius, float flatten) {
    std::vector<glm::vec3> path;
    for (const auto& p : outline) path.push_back(glm::vec3(p, z));
    path.push_back(path.front());
    path.push_back(path[1]);  // overlap one segment so the seam closes smoothly
    std::vector<float> radii(path.size(), radius);
    return Tube(path, radii, 10, flatten, glm::vec3(0, 0, 1), false);
}

// Bottles for shelves and the vanity: a revolved body with a cap.
Prop Bottle(int kind, float height, const glm::vec4& body, const glm::vec4& cap) {
    // The sizes are fractions of `height`, so a bottle keeps its proportions at any scale. It
    // stands on y = 0, which lets callers place it straight on a surface.
    Prop p;
    std::vector<glm::vec2> prof;
    if (kind == 0) {  // shampoo: rounded shoulders, short neck
        const float r = height * 0.28f;
        // The profile runs from the top centre, out and down, to the bottom centre. The shoulder
        // arc ends at radius r and the base arc starts there, so the line joining them is the
        // upright side wall. The cap begins at 0.78 of the height, slightly below the neck's top
        // at 0.8, and hides it.
        prof = {{0, height * 0.8f}, {r * 0.35f, height * 0.8f}, {r * 0.38f, height * 0.74f}};
        AppendArc(prof, {r * 0.6f, height * 0.62f}, r * 0.4f, kHalfPi, 0.0f, 5);
        AppendArc(prof, {r * 0.8f, r * 0.2f}, r * 0.2f, 0.0f, -kHalfPi, 3);
        prof.push_back({0, 0});
        p.Add(mat::kGloss, Lathe(prof, 8), glm::mat4(1.0f), body);
        p.Add(mat::kPaint, RoundedCylinder(r * 0.42f, height * 0.2f, r * 0.12f, 6),
              Translate({0, height * 0.78f, 0}), cap);
    } else if (kind == 1) {  // pump bottle
        // Body, collar and stem overlap a little in height so that no gap shows between them. The
        // nozzle is shifted along +Z, which makes that the side the pump points to.
        const float r = height * 0.22f;
        p.Add(mat::kGloss, RoundedCylinder(r, height * 0.72f, r * 0.35f, 8), glm::mat4(1.0f), body);
        p.Add(mat::kPaint, RoundedCylinder(r * 0.45f, height * 0.12f, r * 0.1f, 6),
              Translate({0, height * 0.7f, 0}), cap);
        p.Add(mat::kPaint, RoundedCylinder(r * 0.12f, height * 0.14f, r * 0.05f, 8),
              Translate({0, height * 0.8f, 0}), cap);
        p.Add(mat::kPaint, RoundedBox({r * 0.3f, r * 0.25f, r * 1.1f}, r * 0.1f, 2),
              Translate({0, height * 0.95f, r * 0.35f}), cap);
    } else {  // jar with a wide lid
        // At a radius of 0.45 the jar is almost as wide as it is tall, so callers pass a smaller
        // height than for a bottle. The lid is 4 percent wider than the body and overhangs it.
        const float r = height * 0.45f;
        p.Add(mat::kGloss, RoundedCylinder(r, height * 0.78f, r * 0.25f, 10), glm::mat4(1.0f), body);
        p.Add(mat::kPaint, RoundedCylinder(r * 1.04f, height * 0.25f, r * 0.12f, 10),
              Translate({0, height * 0.75f, 0}), cap);
    }
    return p;
}

Prop RolledTowel(const glm::vec4& color) {
    Prop p;
    // The cylinder is laid along Z and raised by its own radius, so the towel rests on y = 0 and
    // reaches from z = 0.12 back to -0.12. The ring sits 1 mm in front of the +Z end.
    const Mesh roll = RoundedCylinder(0.055f, 0.24f, 0.02f, 18);
    p.Add(mat::kFabric, roll, Translate({0, 0.055f, 0.12f}) * RotateX(-kHalfPi), color);
    // The visible spiral at the end, as a darker ring.
    p.Add(mat::kFabric, Torus(0.03f, 0.006f, 16, 6), Translate({0, 0.055f, 0.121f}) * RotateX(kHalfPi),
          color * glm::vec4(0.85f, 0.85f, 0.85f, 1));
    return p;
}

Prop Pot(float radiusTop, float height, const glm::vec4& color) {
    Prop p;
    // The profile starts inside the pot, climbs over the rounded rim and comes down the outside to
    // the base.
    std::vector<glm::vec2> prof = {{0, height - 0.03f}, {radiusTop * 0.9f, height - 0.03f}};
    AppendArc(prof, {radiusTop - 0.02f, height - 0.02f}, 0.02f, kPi, 0.0f, 4);
    prof.push_back({radiusTop * 0.98f, height - 0.08f});
    AppendArc(prof, {radiusTop * 0.72f, 0.05f}, 0.05f, 0.0f, -kHalfPi, 4);
    prof.push_back({0, 0});
    // The inner lip (radius shrinks again after the rim) makes the profile fold back; Lathe
    // handles it since the profile is just a curve.
    p.Add(mat::kGloss, Lathe(prof, 28), glm::mat4(1.0f), color);
    p.Add(mat::kPaint, RoundedCylinder(radiusTop * 0.9f, 0.02f, 0.008f, 24),
          Translate({0, height - 0.06f, 0}), L(kSoil));
    // Shading here, before the pot is returned, means stems and leaves added by the plant builders
    // are not darkened with it. The shade covers the lower 60 percent of the pot and takes off up
    // to a quarter of the colour.
    p.ShadeTowardsFloor(0.0f, height * 0.6f, 0.25f);
    return p;
}

}  // namespace

// The floor is divided into 12 by 12 cells because the corner shading is stored per vertex and
// needs points to fade across. The slab's top lies 2 mm below the floor, which avoids flicker
// between the two. It reaches 0.2 beyond the floor at the sides and the back, under the walls, and
// ends flush with it at the open front.
Prop BuildFloor() {
    Prop p;
    Mesh floor = Plane(2 * kRoomHalf, 2 * kRoomHalf, 12, 12, glm::vec2(kRoomHalf));
    ShadeRoomCorners(floor, 0.22f, 1);
    p.Add(mat::kFloor, floor);
    // The slab under the floor gives the open front a clean, toy-like edge.
    p.Add(mat::kPaint, RoundedBox({2 * kRoomHalf + 0.4f, 0.3f, 2 * kRoomHalf + 0.2f}, 0.06f, 3),
          Translate({0, -0.152f, -0.1f}), L(0xE2B992));
    return p;
}

Prop BuildBackWall() {
    Prop p;
    const float w = 2 * kRoomHalf;
    const glm::vec3 o(-kRoomHalf, 0, -kRoomHalf);
    // Paper and painted panel are separate grids that meet at the wainscot height, where the chair
    // rail covers the seam. Both are shaded while still in room coordinates.
    Mesh paper = WallQuad(o + glm::vec3(0, kWainscotHeight, 0), {1, 0, 0}, {0, 1, 0}, w,
                          kWallHeight - kWainscotHeight, 0.5f, 12, 4);
    ShadeRoomCorners(paper, 0.3f, 2);
    p.Add(mat::kWallpaper, paper);
    Mesh panel = WallQuad(o, {1, 0, 0}, {0, 1, 0}, w, kWainscotHeight, 1.0f, 12, 2);
    panel.SetColor(L(kMint));
    ShadeRoomCorners(panel, 0.3f, 2);
    p.Add(mat::kPaint, panel);
    // Raised panels of the wainscot, a chair rail and a baseboard.
    for (int i = 0; i < 8; ++i) {
        // Eight panels at a pitch of 0.75 cover 6 m, starting half a pitch from the corner. Count
        // and pitch have to be adjusted together if the room's width changes. Each panel is 0.58
        // wide, which leaves gaps of 0.17.
        const float x = -kRoomHalf + 0.375f + i * 0.75f;
        p.Add(mat::kPaint, RoundedBox({0.58f, 0.62f, 0.03f}, 0.012f, 2),
              Translate({x, 0.55f, -kRoomHalf + 0.01f}), L(0xCDEEE1));
    }
    p.Add(mat::kPaint, RoundedBox({w, 0.07f, 0.05f}, 0.02f, 3),
          Translate({0, kWainscotHeight, -kRoomHalf + 0.02f}), L(kCream));
    // The trims are centred boxes, so half of their height is added at the floor and taken off at
    // the ceiling: 0.065 for the 0.13 baseboard and 0.045 for the 0.09 moulding.
    p.Add(mat::kPaint, RoundedBox({w, 0.13f, 0.03f}, 0.01f, 2), Translate({0, 0.065f, -kRoomHalf + 0.012f}),
          L(kWhiteWarm));
    p.Add(mat::kPaint, RoundedBox({w, 0.09f, 0.09f}, 0.03f, 3),
          Translate({0, kWallHeight - 0.045f, -kRoomHalf + 0.04f}), L(kCream));
    // The wall's body, seen at the cut edges from the shop camera.
    p.Add(mat::kPaint, RoundedBox({w + 0.4f, kWallHeight + 0.05f, 0.2f}, 0.04f, 2),
          Translate({0, kWallHeight * 0.5f - 0.02f, -kRoomHalf - 0.105f}), L(kCream));
    return p;
}

// Mirrors the back wall's build-up onto either side. `inward` is the x direction into the room:
// trims are shifted along it, while the wall's body moves the opposite way.
Prop BuildSideWall(bool left) {
    Prop p;
    const float x = left ? -kRoomHalf : kRoomHalf;
    const float depth = 2 * kRoomHalf;
    // Seen from inside the room: the left wall runs from the front (+Z) to the back, the right
    // wall from the back to the front, so both face the room.
    const glm::vec3 right = left ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
    // The origin has to be the lower corner from which `right` runs along the wall, so it changes
    // ends together with the direction. Changing just one of them would put the wall outside the
    // room.
    const glm::vec3 o = left ? glm::vec3(x, 0, kRoomHalf) : glm::vec3(x, 0, -kRoomHalf);
    Mesh paper = WallQuad(o + glm::vec3(0, kWainscotHeight, 0), right, {0, 1, 0}, depth,
                          kWallHeight - kWainscotHeight, 0.5f, 12, 4);
    ShadeRoomCorners(paper, 0.3f, 0);
    p.Add(mat::kWallpaper, paper);
    Mesh panel = WallQuad(o, right, {0, 1, 0}, depth, kWainscotHeight, 1.0f, 12, 2);
    panel.SetColor(L(kMint));
    ShadeRoomCorners(panel, 0.3f, 0);
    p.Add(mat::kPaint, panel);
    const float inward = left ? 1.0f : -1.0f;
    for (int i = 0; i < 8; ++i) {
        const float z = -kRoomHalf + 0.375f + i * 0.75f;
        p.Add(mat::kPaint, RoundedBox({0.03f, 0.62f, 0.58f}, 0.012f, 2),
              Translate({x + inward * 0.01f, 0.55f, z}), L(0xCDEEE1));
    }
    p.Add(mat::kPaint, RoundedBox({0.05f, 0.07f, depth}, 0.02f, 3),
          Translate({x + inward * 0.02f, kWainscotHeight, 0}), L(kCream));
    p.Add(mat::kPaint, RoundedBox({0.03f, 0.13f, depth}, 0.01f, 2),
          Translate({x + inward * 0.012f, 0.065f, 0}), L(kWhiteWarm));
    p.Add(mat::kPaint, RoundedBox({0.09f, 0.09f, depth}, 0.03f, 3),
          Translate({x + inward * 0.04f, kWallHeight - 0.045f, 0}), L(kCream));
    // The body starts 5 mm behind the visible surface. Being 0.2 longer than the room and shifted
    // by 0.1, it begins at the back wall and extends 0.2 past the open front.
    p.Add(mat::kPaint, RoundedBox({0.2f, kWallHeight + 0.05f, depth + 0.2f}, 0.04f, 2),
          Translate({x - inward * 0.105f, kWallHeight * 0.5f - 0.02f, 0.1f}), L(kCream));
    return p;
}

Prop BuildCeiling() {
    Prop p;
    Mesh ceiling = Plane(2 * kRoomHalf, 2 * kRoomHalf, 6, 6);
    // The plane is turned over so that it is seen from below; the paint material is single-sided.
    // Flipping comes before the mesh is copied into the prop.
    ceiling.FlipWinding();
    ceiling.SetColor(L(kWhiteWarm));
    p.Add(mat::kPaint, ceiling, Translate({0, kWallHeight, 0}));
    return p;
}

// Faces +Z, with the pedestal standing on y = 0 at the origin. Neighbouring parts run slightly
// into each other, such as the column ending at 0.4 inside the seat that starts at 0.38, so that
// no gaps show.
Prop BuildStylingChair() {
    Prop p;
    const glm::vec4 seat = L(kRose), seatDeep = L(kRoseDeep);
    // Chrome pedestal.
    p.Add(mat::kChrome, RoundedCylinder(0.3f, 0.05f, 0.02f, 32));
    p.Add(mat::kChrome, RoundedCylinder(0.05f, 0.36f, 0.01f, 16), Translate({0, 0.04f, 0}));
    p.Add(mat::kChrome, RoundedCylinder(0.1f, 0.05f, 0.02f, 20), Translate({0, 0.34f, 0}));
    // Cushioned seat, back and arms.
    p.Add(mat::kPaint, RoundedBox({0.56f, 0.12f, 0.52f}, 0.055f, 4), Translate({0, 0.44f, 0.0f}), seat);
    p.Add(mat::kPaint, RoundedBox({0.6f, 0.05f, 0.54f}, 0.02f, 3), Translate({0, 0.385f, 0.0f}), L(kCream));
    p.Add(mat::kPaint, RoundedBox({0.54f, 0.66f, 0.12f}, 0.055f, 4),
          Translate({0, 0.82f, -0.25f}) * RotateX(-0.12f), seat);
    // Tufting buttons on the back.
    for (int r = 0; r < 2; ++r) {
        for (int c = -1; c <= 1; ++c) {
            const float y = 0.72f + r * 0.22f, x = c * 0.15f + (r ? 0.075f : 0.0f);
            // The upper row is shifted by half a spacing and drops its last button: three at
            // -0.15, 0 and 0.15, then two at -0.075 and 0.075, centred between them.
            if (r && c == 1) continue;
            p.Add(mat::kPaint, Sphere(0.014f, 10, 6), Translate({x, y, -0.184f + (y - 0.82f) * 0.12f}),
                  seatDeep);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        p.Add(mat::kPaint, RoundedBox({0.09f, 0.07f, 0.46f}, 0.03f, 3),
              Translate({side * 0.32f, 0.66f, 0.0f}), seat);
        // The posts rise from 0.44, beside the seat, to 0.64, just inside the armrest whose
        // underside is at 0.625.
        p.Add(mat::kChrome, RoundedCylinder(0.018f, 0.2f, 0.006f, 10),
              Translate({side * 0.32f, 0.44f, 0.12f}));
        p.Add(mat::kChrome, RoundedCylinder(0.018f, 0.2f, 0.006f, 10),
              Translate({side * 0.32f, 0.44f, -0.14f}));
    }
    // Footrest.
    p.Add(mat::kChrome, RoundedBox({0.4f, 0.03f, 0.14f}, 0.012f, 2), Translate({0, 0.14f, 0.36f}));
    p.Add(mat::kChrome, RoundedBox({0.04f, 0.03f, 0.3f}, 0.012f, 2),
          Translate({0, 0.2f, 0.2f}) * RotateX(0.45f));
    // Only the lowest 0.3 is shaded, which covers the pedestal's foot and the footrest; the seat
    // starts higher and keeps its full colour. It comes last because it works on the parts already
    // added.
    p.ShadeTowardsFloor(0.0f, 0.3f, 0.25f);
    return p;
}

Prop BuildMirror() {
    Prop p;
    // One outline drives glass, frame and backing board, so they stay aligned when the size
    // changes. The layers are stacked outwards from the wall: board at 0.012, glass at 0.03, frame
    // centred at 0.045.
    const std::vector<glm::vec2> outline = ArchOutline(1.2f, 0.95f, 1.95f, 0.1f);
    p.Add(mat::kGlass, Fan(outline, 0.03f));
    p.Add(mat::kGold, ClosedTube(outline, 0.045f, 0.055f, 0.55f));
    // Backing board peeking out around the frame.
    std::vector<glm::vec2> outer;
    glm::vec2 centroid(0.0f);
    for (const auto& v : outline) centroid += v;
    centroid /= static_cast<float>(outline.size());
    // Pushes each point 0.06 straight away from the centre, so the visible border is narrower
    // wherever the edge runs at a slant to that direction.
    for (const auto& v : outline) outer.push_back(v + glm::normalize(v - centroid) * 0.06f);
    Mesh back = Fan(outer, 0.012f);
    back.SetColor(L(kLilac));
    p.Add(mat::kPaint, back);
    // Vanity bulbs along the arch, warm and a little theatrical.
    for (int i = 0; i < 9; ++i) {
        // Nine bulbs spread evenly from about 11 to 169 degrees, which puts the middle one at the
        // very top: 0.06 + 0.88 * 4 / 8 = 0.5 of a half turn. Their circle shares the arch's
        // centre at 1.95 and must move with it; its radius of 0.7 is 0.1 more than the glass.
        const float a = kPi * (0.06f + 0.88f * i / 8.0f);
        const glm::vec2 b = glm::vec2(0.0f, 1.95f) + 0.7f * glm::vec2(std::cos(a), std::sin(a));
        p.Add(mat::kGlow, Sphere(0.035f, 12, 8), Translate({b.x, b.y, 0.06f}));
        p.Add(mat::kGold, RoundedCylinder(0.018f, 0.03f, 0.006f, 10),
              Translate({b.x, b.y, 0.02f}) * RotateX(kHalfPi));
    }
    return p;
}

Prop BuildVanity() {
    Prop p;
    // Depth of the centre line from the wall. The 0.42 deep top then spans 0.01 to 0.43, leaving a
    // small gap behind it.
    const float z = 0.22f;
    p.Add(mat::kPaint, RoundedBox({1.5f, 0.05f, 0.42f}, 0.02f, 3), Translate({0, 0.86f, z}), L(kWhiteWarm));
    p.Add(mat::kPaint, RoundedBox({1.4f, 0.2f, 0.38f}, 0.03f, 3), Translate({0, 0.74f, z}), L(kMint));
    for (float x : {-0.35f, 0.35f}) {
        p.Add(mat::kPaint, RoundedBox({0.62f, 0.14f, 0.02f}, 0.01f, 2), Translate({x, 0.74f, z + 0.19f}),
              L(0xD3F0E4));
        p.Add(mat::kGold, Sphere(0.018f, 10, 6), Translate({x, 0.74f, z + 0.21f}));
    }
    for (float x : {-0.64f, 0.64f}) {
        for (float dz : {-0.14f, 0.14f}) {
            // Legs reach up to 0.65, 1 cm into the cabinet that begins at 0.64. The arc rounds the
            // foot and ends on the axis at y = 0, which closes the profile.
            std::vector<glm::vec2> leg = {{0, 0.65f}, {0.022f, 0.65f}, {0.016f, 0.05f}};
            AppendArc(leg, {0.0f, 0.02f}, 0.02f, 0.0f, -kHalfPi, 3);
            p.Add(mat::kGold, Lathe(leg, 12), Translate({x, 0.0f, z + dz}));
        }
    }
    // Things on top: spray bottle, a jar of combs, a round brush, a hand mirror.
    Prop spray = Bottle(1, 0.2f, L(kSky), L(kWhiteWarm));
    // 0.885 is the surface of the top, 0.86 plus half of its 0.05 thickness; objects standing on
    // it use this height.
    p.Append(spray, Translate({-0.55f, 0.885f, z}));
    Prop jar = Bottle(2, 0.12f, L(kLilac), L(kLilacDeep));
    p.Append(jar, Translate({0.5f, 0.885f, z - 0.02f}));
    p.Add(mat::kPaint, RoundedCylinder(0.05f, 0.14f, 0.015f, 18), Translate({-0.3f, 0.885f, z - 0.05f}),
          L(kWallPinkStripe));
    for (int i = 0; i < 3; ++i) {
        // The combs lean by -0.3, 0 and 0.3 radians, crossing inside the cup and fanning out above
        // it. The upright one ends at 1.04, 1.5 cm over the rim.
        const float a = -0.3f + 0.3f * i;
        p.Add(mat::kPaint, RoundedBox({0.03f, 0.16f, 0.006f}, 0.003f, 1),
              Translate({-0.3f, 0.96f, z - 0.05f}) * RotateZ(a), L(i == 1 ? kButter : kRose));
    }
    // Round brush lying down.
    p.Add(mat::kPaint, Capsule(0.012f, 0.12f, 10, 3),
          Translate({0.18f, 0.9f, z + 0.08f}) * RotateZ(kHalfPi) * RotateX(0.4f), L(kRoseDeep));
    // The head uses the handle's rotations to stay in line with it. RotateX acts first and tips
    // the upright capsule towards +Z, then RotateZ lays it down, giving an axis of about (-0.92,
    // 0, 0.39): flat, but at an angle. In the opposite order RotateX would only spin the capsule
    // around its length.
    p.Add(mat::kPaint, Capsule(0.028f, 0.08f, 14, 4),
          Translate({0.28f, 0.91f, z + 0.04f}) * RotateZ(kHalfPi) * RotateX(0.4f), L(kCream));
    // The lowest 0.25 contains nothing but the legs, so the cabinet keeps its colour.
    p.ShadeTowardsFloor(0.0f, 0.25f, 0.2f);
    return p;
}

// Fills three boards from left to right with random items. The seed decides the mix, so two
// shelves with different seeds look different. An extra draw anywhere changes everything placed
// after it.
Prop BuildShelf(uint32_t seed) {
    Prop p;
    Rng rng(seed);
    const glm::vec4 colors[] = {L(kSky), L(kRose), L(kMint), L(kButter), L(kLilac), L(kPeach)};
    const glm::vec4 caps[] = {L(kWhiteWarm), L(kRoseDeep), L(kLilacDeep), L(kMintDeep)};
    for (int s = 0; s < 3; ++s) {
        // Boards lie at 1.3, 1.72 and 2.14. Items are placed at y + 0.02, the upper face of a
        // board 0.04 thick.
        const float y = 1.3f + s * 0.42f;
        p.Add(mat::kPaint, RoundedBox({0.95f, 0.04f, 0.26f}, 0.015f, 3), Translate({0, y, 0.14f}),
              L(kWhiteWarm));
        for (float x : {-0.36f, 0.36f}) {
            p.Add(mat::kGold, RoundedBox({0.025f, 0.12f, 0.025f}, 0.01f, 2),
                  Translate({x, y - 0.07f, 0.03f}));
            p.Add(mat::kGold, RoundedBox({0.025f, 0.025f, 0.2f}, 0.01f, 2),
                  Translate({x, y - 0.032f, 0.12f}));
        }
        float x = -0.42f;
        // `x` is the left edge of the next item. Both branches advance it, so the loop ends once
        // it passes 0.38.
        while (x < 0.38f) {
            // Five outcomes serve three bottle kinds: 3 wraps to 0, and 4 wraps to 1 except on the
            // lowest board, where it means towels. Jars are therefore the rarer choice on the
            // upper boards, one in five against two in five for each of the others.
            const int kind = rng.Index(5);
            if (kind == 4 && s == 0) {  // towels stack on the lowest shelf
                const glm::vec4 c = colors[rng.Index(6)];
                const Prop towel = RolledTowel(c);
                // Two towels lie 0.12 apart, slightly more than their 0.11 diameter, with the
                // third on top midway between them. The group then takes up 0.28 of the board.
                p.Append(towel, Translate({x + 0.06f, y + 0.02f, 0.03f}));
                p.Append(towel, Translate({x + 0.18f, y + 0.02f, 0.03f}));
                p.Append(towel, Translate({x + 0.12f, y + 0.12f, 0.03f}));
                x += 0.28f;
                continue;
            }
            const float h = rng.Range(0.14f, 0.24f);
            const int bottleKind = kind % 3;
            const Prop bottle =
                Bottle(bottleKind, bottleKind == 2 ? h * 0.55f : h, colors[rng.Index(6)], caps[rng.Index(4)]);
            // Approximate footprint used for spacing. A jar is built at 0.55 of `h`, so both its
            // height and the room reserved for it shrink.
            const float width = bottleKind == 2 ? h * 0.55f : h * 0.5f;
            p.Append(bottle, Translate({x + width * 0.5f, y + 0.02f, 0.14f + rng.Range(-0.03f, 0.03f)}) *
                                 RotateY(rng.Range(-0.5f, 0.5f)));
            // Spaced out a little: both shelves are in the portrait view, inside the room's share
            // of the frame.
            x += width + rng.Range(0.07f, 0.12f);
        }
    }
    return p;
}

Prop BuildPlantTall(uint32_t seed) {
    Prop p = Pot(0.22f, 0.42f, L(kTerracotta));
    Rng rng(seed);
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        // Stems are spaced evenly around the pot with a shift of up to 0.3 of a step. Two
        // neighbours can close in by at most 0.6 of a step, so they keep their order and never
        // coincide.
        const float yaw = 2.0f * kPi * (i + rng.Range(-0.3f, 0.3f)) / count;
        const float height = rng.Range(0.65f, 1.25f);
        const float lean = rng.Range(0.15f, 0.45f);
        const glm::vec3 dir(std::sin(yaw), 0, std::cos(yaw));
        std::vector<glm::vec3> stem;
        for (int k = 0; k <= 5; ++k) {
            const float t = k / 5.0f;
            // The sideways offset grows with the square of t while the height grows evenly, so a
            // stem leaves the soil upright and bends outwards. At half height it has covered a
            // quarter of its lean. It starts at 0.38, below the 0.42 rim, which hides its end.
            stem.push_back(glm::vec3(0, 0.38f, 0) + dir * (lean * t * t * 0.6f) +
                           glm::vec3(0, height * t, 0));
        }
        p.Add(mat::kPaint, Tube(stem, std::vector<float>(stem.size(), 0.008f), 6), glm::mat4(1.0f),
              L(kLeafDeep));
        const glm::vec4 c = Mix(L(kLeaf), L(kLeafDeep), rng.Unit() * 0.6f);
        const float len = rng.Range(0.32f, 0.46f);
        // The leaf is tipped forward first and then turned by the stem's yaw, so that it droops in
        // the direction the stem leans. Turning first would tip all leaves towards the same side.
        // Its length sets its width, which keeps the shape at any size.
        p.Add(mat::kFabric, Leaf(len, len * 0.72f, 0.12f, 5),
              Translate(stem.back()) * RotateY(yaw) * RotateX(0.9f + rng.Range(0.0f, 0.5f)), c);
    }
    return p;
}

Prop BuildPlantBush(uint32_t seed) {
    Prop p = Pot(0.2f, 0.36f, L(kWhiteWarm));
    p.Add(mat::kGold, Torus(0.2f, 0.012f, 32, 6), Translate({0, 0.3f, 0}));
    Rng rng(seed);
    p.Add(mat::kPaint, RoundedCylinder(0.015f, 0.5f, 0.005f, 8), Translate({0, 0.3f, 0}), L(kWoodMid));
    // A clipped topiary ball, built from overlapping blobs so it reads as foliage.
    const glm::vec3 c(0, 0.98f, 0);
    for (int i = 0; i < 16; ++i) {
        // `b` is the height on a unit sphere and the square root is the matching horizontal
        // radius, so `d` has length 1: b = 0.6 gives 0.8. Drawing the height evenly also spreads
        // the points evenly over the sphere. `b` has to stay within -1 to 1 for the root to exist.
        const float a = rng.Range(0.0f, 2.0f * kPi), b = rng.Range(-1.0f, 1.0f);
        const glm::vec3 d(std::sqrt(1 - b * b) * std::sin(a), b, std::sqrt(1 - b * b) * std::cos(a));
        p.Add(mat::kPaint, Sphere(rng.Range(0.11f, 0.15f), 16, 10), Translate(c + d * 0.16f),
              Mix(L(kLeaf), L(kLeafDeep), rng.Unit() * 0.7f));
    }
    // The core closes gaps between the blobs and hides the trunk's end: it reaches down to 0.74,
    // while the trunk goes up to 0.8.
    p.Add(mat::kPaint, Sphere(0.24f, 20, 12), Translate(c), L(kLeafDeep));
    for (int i = 0; i < 9; ++i) {
        // The narrower range keeps blossoms away from the underside and the very top. At 0.29 with
        // a radius of 0.025 they reach 0.315, just beyond the largest blob's 0.16 + 0.15 = 0.31,
        // so none is buried completely.
        const float a = rng.Range(0.0f, 2.0f * kPi), b = rng.Range(-0.6f, 0.9f);
        const glm::vec3 d(std::sqrt(1 - b * b) * std::sin(a), b, std::sqrt(1 - b * b) * std::cos(a));
        p.Add(mat::kGloss, Sphere(0.025f, 10, 6), Translate(c + d * 0.29f), L(i % 2 ? kRose : kWhiteWarm));
    }
    return p;
}

// A fixed seed makes every snake plant the same. Leaves start at 0.17, below the 0.2 rim, on a
// small circle around the middle, and lean slightly outwards along their yaw.
Prop BuildSnakePlant() {
    Prop p = Pot(0.11f, 0.2f, L(kLilac));
    Rng rng(7);
    for (int i = 0; i < 7; ++i) {
        const float yaw = 2.0f * kPi * i / 7.0f + rng.Range(-0.2f, 0.2f);
        const float h = rng.Range(0.22f, 0.36f);
        p.Add(
            mat::kFabric, Leaf(h, 0.06f, 0.02f, 5),
            Translate({std::sin(yaw) * 0.03f, 0.17f, std::cos(yaw) * 0.03f}) * RotateY(yaw) * RotateX(0.12f),
            Mix(L(kLeaf), L(kLeafDeep), rng.Unit()));
    }
    return p;
}

Prop BuildCounter() {
    Prop p;
    p.Add(mat::kPaint, RoundedBox({1.6f, 0.92f, 0.6f}, 0.05f, 4), Translate({0, 0.46f, 0}), L(kMint));
    // Fluted front.
    for (int i = 0; i < 11; ++i) {
        // Eleven ribs run from -0.7 to 0.7. Their centres lie 1 cm inside the front face at z =
        // 0.3, so with a radius of 0.035 they stand out by 2.5 cm and look half sunk.
        const float x = -0.7f + i * 0.14f;
        p.Add(mat::kPaint, Capsule(0.035f, 0.62f, 12, 3), Translate({x, 0.48f, 0.29f}), L(0xCDEEE1));
    }
    // The top's surface is at 0.95 + 0.03 = 0.98. The vase uses that height, and so do the
    // register and the small plant placed in WriteSalon, so all of them must follow a change.
    p.Add(mat::kPaint, RoundedBox({1.72f, 0.06f, 0.7f}, 0.025f, 3), Translate({0, 0.95f, 0}), L(kWhiteWarm));
    p.Add(mat::kPaint, RoundedBox({1.62f, 0.08f, 0.58f}, 0.03f, 3), Translate({0, 0.05f, 0}), L(kMintDeep));
    p.Add(mat::kGold, RoundedBox({1.64f, 0.02f, 0.62f}, 0.008f, 2), Translate({0, 0.915f, 0}));
    // A little vase of flowers at one end.
    p.Add(mat::kGloss, RoundedCylinder(0.05f, 0.16f, 0.02f, 18), Translate({-0.6f, 0.98f, -0.05f}), L(kRose));
    Rng rng(31);
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.3 radians place five stems almost once around the vase. They start at 1.1,
        // inside the vase that ends at 1.14.
        const float a = i * 1.3f;
        const glm::vec3 top(-0.6f + std::sin(a) * 0.06f, 1.28f + rng.Range(-0.04f, 0.04f),
                            -0.05f + std::cos(a) * 0.06f);
        p.Add(mat::kPaint, Tube({{-0.6f, 1.1f, -0.05f}, top}, {0.005f, 0.005f}, 5), glm::mat4(1.0f),
              L(kLeafDeep));
        p.Add(mat::kPaint, Sphere(0.035f, 12, 8), Translate(top), L(i % 2 ? kButter : kWhiteWarm));
        p.Add(mat::kPaint, Sphere(0.015f, 8, 6), Translate(top + glm::vec3(0, 0.028f, 0)), L(kPeach));
    }
    p.ShadeTowardsFloor(0.0f, 0.35f, 0.25f);
    return p;
}

Prop BuildCashRegister() {
    Prop p;
    p.Add(mat::kGloss, RoundedBox({0.42f, 0.12f, 0.34f}, 0.03f, 3), Translate({0, 0.06f, 0}), L(kLilac));
    p.Add(mat::kGloss, RoundedBox({0.36f, 0.05f, 0.08f}, 0.015f, 2), Translate({0, 0.03f, 0.15f}),
          L(kLilacDeep));
    p.Add(mat::kGold, Sphere(0.012f, 8, 6), Translate({0, 0.035f, 0.195f}));
    // Keypad wedge with little keys.
    p.Add(mat::kGloss, RoundedBox({0.3f, 0.06f, 0.16f}, 0.02f, 2),
          Translate({0, 0.14f, 0.06f}) * RotateX(0.35f), L(kWhiteWarm));
    // Each row moves 0.04 forward and 0.014 down, a slope of 0.35 that follows the wedge's tilt
    // closely enough to keep the keys on its surface. The last column gets the contrasting colour.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.Add(mat::kPaint, RoundedBox({0.045f, 0.015f, 0.03f}, 0.006f, 1),
                  Translate({-0.09f + c * 0.06f, 0.172f - r * 0.014f, 0.02f + r * 0.04f}) * RotateX(0.35f),
                  L(c == 3 ? kRose : kMint));
    // Screen on a neck.
    p.Add(mat::kGloss, RoundedBox({0.05f, 0.14f, 0.05f}, 0.015f, 2), Translate({0, 0.2f, -0.11f}),
          L(kLilacDeep));
    p.Add(mat::kGloss, RoundedBox({0.26f, 0.14f, 0.04f}, 0.02f, 2),
          Translate({0, 0.31f, -0.1f}) * RotateX(-0.2f), L(kLilac));
    // The display repeats the housing's tilt to stay parallel to it, and its centre is moved
    // forward so that it shows in front of the housing.
    p.Add(mat::kPaint, RoundedBox({0.22f, 0.1f, 0.01f}, 0.01f, 2),
          Translate({0, 0.31f, -0.078f}) * RotateX(-0.2f), L(0xDFF7EE));
    return p;
}

// The origin is the point on the ceiling, and everything hangs below it. A longer cord lowers
// shade and bulb together, and WriteSalon has to use the same length for the light.
Prop BuildPendantLamp(float cordLength) {
    Prop p;
    p.Add(mat::kGold, RoundedCylinder(0.07f, 0.03f, 0.012f, 16), Translate({0, -0.03f, 0}));
    p.Add(mat::kPaint, RoundedCylinder(0.006f, cordLength, 0.002f, 6), Translate({0, -cordLength, 0}),
          L(kInk));
    // Dome shade with thickness: out along the top, back in along the underside.
    std::vector<glm::vec2> prof = {{0.0f, 0.0f}, {0.03f, 0.0f}};
    for (int i = 1; i <= 10; ++i) {
        const float t = i / 10.0f;
        // The outside of the dome ends at radius 0.22 and depth 0.22, where the small arc rounds
        // the rim. The way back follows a similar curve that is slightly narrower and 0.015 lower,
        // which gives the shade its thickness.
        prof.push_back(
            {0.03f + 0.19f * std::sin(t * kHalfPi), -0.2f * (1.0f - std::cos(t * kHalfPi)) - 0.02f * t});
    }
    AppendArc(prof, {0.21f, -0.22f}, 0.012f, kPi * 0.5f, -kPi * 0.5f, 4);
    for (int i = 10; i >= 1; --i) {
        const float t = i / 10.0f;
        prof.push_back({0.02f + 0.18f * std::sin(t * kHalfPi),
                        -0.2f * (1.0f - std::cos(t * kHalfPi)) - 0.02f * t - 0.015f});
    }
    prof.push_back({0.0f, -0.015f});
    p.Add(mat::kGloss, Lathe(prof, 32), Translate({0, -cordLength, 0}), L(kWallPinkStripe));
    // The bulb spans 0.05 to 0.17 below the cord's end, so it stays inside the 0.22 deep shade.
    p.Add(mat::kGlow, Sphere(0.06f, 14, 10), Translate({0, -cordLength - 0.11f, 0}));
    return p;
}

Prop BuildRug() {
    Prop p;
    Mesh rug = RoundedCylinder(1.15f, 0.014f, 0.007f, 64);
    for (size_t i = 0; i < rug.positions.size(); ++i) {
        // Replaces the cylinder's UVs with a projection from above, so the picture covers the disc
        // once. Dividing by the diameter of 2.3 maps x from -1.15 to 1.15 onto 0 to 1.
        rug.uvs[i] = glm::vec2(rug.positions[i].x, rug.positions[i].z) / 2.3f + glm::vec2(0.5f);
    }
    p.Add(mat::kRug, rug);
    return p;
}

Prop BuildWindow() {
    Prop p;
    const float w = 1.3f, h = 1.35f, y0 = 1.05f;
    Mesh sky = WallQuad({-w * 0.5f, y0, 0.015f}, {1, 0, 0}, {0, 1, 0}, w, h, 1.0f, 1, 1);
    // With a tile of 1 the UVs come out in metres, up to 1.3 and 1.35; dividing by the size
    // stretches the picture over the pane exactly once.
    for (auto& uv : sky.uvs) uv = glm::vec2(uv.x / w, uv.y / h);
    p.Add(mat::kSky, sky);
    const glm::vec4 frame = L(kWhiteWarm);
    p.Add(mat::kPaint, RoundedBox({w + 0.12f, 0.08f, 0.08f}, 0.025f, 3),
          Translate({0, y0 + h + 0.02f, 0.04f}), frame);
    p.Add(mat::kPaint, RoundedBox({w + 0.24f, 0.06f, 0.18f}, 0.025f, 3), Translate({0, y0 - 0.03f, 0.09f}),
          frame);
    for (float x : {-w * 0.5f - 0.02f, w * 0.5f + 0.02f})
        p.Add(mat::kPaint, RoundedBox({0.08f, h + 0.1f, 0.08f}, 0.025f, 3),
              Translate({x, y0 + h * 0.5f, 0.04f}), frame);
    p.Add(mat::kPaint, RoundedBox({0.04f, h, 0.05f}, 0.015f, 2), Translate({0, y0 + h * 0.5f, 0.03f}), frame);
    p.Add(mat::kPaint, RoundedBox({w, 0.04f, 0.05f}, 0.015f, 2), Translate({0, y0 + h * 0.55f, 0.03f}),
          frame);
    // Curtains: wavy cloth hanging from a rod, gathered at the sides.
    p.Add(mat::kGold, RoundedCylinder(0.015f, w + 0.8f, 0.006f, 10),
          Translate({-(w + 0.8f) * 0.5f, y0 + h + 0.18f, 0.14f}) * RotateZ(-kHalfPi));
    for (float x : {-(w + 0.8f) * 0.5f, (w + 0.8f) * 0.5f})
        p.Add(mat::kGold, Sphere(0.035f, 12, 8), Translate({x, y0 + h + 0.18f, 0.14f}));
    // Each curtain is a grid with t running down and s running from the outer edge towards the
    // window.
    for (float side : {-1.0f, 1.0f}) {
        Mesh cloth;
        const int cols = 24, rows = 12;
        const float top = y0 + h + 0.18f, bottom = 0.55f;
        for (int i = 0; i <= rows; ++i) {
            const float t = static_cast<float>(i) / rows;
            const float y = top + (bottom - top) * t;
            // Narrow in the middle where a tie holds it, flaring below.
            const float tie = 0.5f;
            // A bell curve around the tie: full width at the top and the hem, 0.55 of it at t =
            // 0.5. The outer edge stays at 1.0 while the inner edge moves from about 0.45 out to
            // 0.7, so the cloth is drawn away from the window.
            const float widthScale = 1.0f - 0.45f * std::exp(-std::pow((t - tie) * 5.0f, 2.0f));
            for (int j = 0; j <= cols; ++j) {
                const float s = static_cast<float>(j) / cols;
                const float x = side * (w * 0.5f + 0.35f - s * 0.55f * widthScale);
                // Six folds across the width, deepening from 1.8 cm at the rod to 3 cm at the hem.
                const float z = 0.14f + 0.03f * std::sin(s * 6.0f * 2.0f * kPi) * (0.6f + 0.4f * t);
                cloth.AddVertex({x, y, z}, {0, 0, 1}, {s, t});
            }
        }
        const uint32_t stride = cols + 1;
        for (uint32_t i = 0; i < static_cast<uint32_t>(rows); ++i)
            for (uint32_t j = 0; j < static_cast<uint32_t>(cols); ++j) {
                const uint32_t a = i * stride + j;
                // With growing s, x falls on the right side but rises on the left, so the vertex
                // order is swapped to make both curtains face the same way.
                if (side > 0) {
                    cloth.AddQuad(a, a + stride, a + stride + 1, a + 1);
                } else {
                    cloth.AddQuad(a, a + 1, a + stride + 1, a + stride);
                }
            }
        // The vertices were given a flat placeholder normal. The real ones depend on the finished
        // quads, and without them the folds would hardly show in the light.
        cloth.ComputeSmoothNormals();
        p.Add(mat::kFabric, cloth, glm::mat4(1.0f), L(kRose));
        // The ring sits at the tie's height and at x = 0.85, the middle of the gathered cloth,
        // which spans about 0.7 to 1.0 there. It has to move along if the tie does.
        p.Add(mat::kPaint, Torus(0.05f, 0.012f, 16, 6),
              Translate({side * (w * 0.5f + 0.2f), top + (bottom - top) * 0.5f, 0.15f}) * RotateX(kHalfPi),
              L(kGold));
    }
    return p;
}

// Stands on y = 0 with its back against the wall at z = 0; the welcome mat lies in front of it and
// belongs to the same prop.
Prop BuildDoor() {
    Prop p;
    const float w = 0.95f, h = 2.15f;
    const glm::vec4 frame = L(kWhiteWarm), door = L(kSky);
    p.Add(mat::kPaint, RoundedBox({w, h, 0.05f}, 0.02f, 3), Translate({0, h * 0.5f, 0.025f}), door);
    p.Add(mat::kPaint, RoundedBox({w - 0.24f, 0.7f, 0.02f}, 0.01f, 2), Translate({0, 0.6f, 0.055f}),
          L(0xD3ECF9));
    // Porthole window.
    p.Add(mat::kSky,
          Fan(
              [&] {
                  std::vector<glm::vec2> c;
                  for (int i = 0; i < 32; ++i) {
                      // 32 points counter-clockwise, without repeating the first, as Fan expects.
                      // Fan scales UVs to the outline's bounds, so the porthole shows the entire
                      // sky picture. The disc lies 2 mm in front of the door's face at 0.05, and
                      // the gold ring covers its edge.
                      const float a = 2.0f * kPi * i / 32.0f;
                      c.push_back(glm::vec2(0.0f, 1.55f) + 0.2f * glm::vec2(std::cos(a), std::sin(a)));
                  }
                  return c;
              }(),
              0.052f));
    p.Add(mat::kGold, Torus(0.2f, 0.025f, 32, 8), Translate({0, 1.55f, 0.055f}) * RotateX(kHalfPi));
    p.Add(mat::kGold, Sphere(0.035f, 12, 8), Translate({w * 0.38f, 1.0f, 0.08f}));
    p.Add(mat::kGold, RoundedBox({0.05f, 0.14f, 0.02f}, 0.008f, 2), Translate({w * 0.38f, 1.0f, 0.055f}));
    p.Add(mat::kPaint, RoundedBox({w + 0.18f, 0.1f, 0.08f}, 0.025f, 3), Translate({0, h + 0.05f, 0.04f}),
          frame);
    for (float x : {-w * 0.5f - 0.05f, w * 0.5f + 0.05f})
        p.Add(mat::kPaint, RoundedBox({0.1f, h + 0.05f, 0.08f}, 0.025f, 3), Translate({x, h * 0.5f, 0.04f}),
              frame);
    // Welcome mat.
    p.Add(mat::kPaint, RoundedBox({0.9f, 0.015f, 0.55f}, 0.007f, 2), Translate({0, 0.008f, 0.4f}), L(kPeach));
    return p;
}

Prop BuildSofa() {
    Prop p;
    const glm::vec4 body = L(kLilac), cushion = L(0xE6DAF7);
    p.Add(mat::kPaint, RoundedBox({1.5f, 0.28f, 0.72f}, 0.08f, 4), Translate({0, 0.3f, 0}), body);
    p.Add(mat::kPaint, RoundedBox({1.5f, 0.5f, 0.2f}, 0.09f, 4),
          Translate({0, 0.65f, -0.28f}) * RotateX(-0.1f), body);
    // Each cushion is 0.68 wide, so centres at 0.36 leave a visible 4 cm gap between them.
    for (float x : {-0.36f, 0.36f}) {
        p.Add(mat::kPaint, RoundedBox({0.68f, 0.14f, 0.56f}, 0.06f, 4), Translate({x, 0.49f, 0.06f}),
              cushion);
    }
    for (float x : {-0.8f, 0.8f}) {
        // A capsule stands upright by default; the quarter turn lays it from back to front to form
        // a rounded arm.
        p.Add(mat::kPaint, Capsule(0.12f, 0.5f, 20, 6), Translate({x, 0.5f, 0.0f}) * RotateX(kHalfPi), body);
    }
    for (float x : {-0.65f, 0.65f})
        for (float z : {-0.26f, 0.26f}) {
            // The legs end at 0.17, 1 cm inside the body that starts at 0.16, so no light shows
            // between them.
            std::vector<glm::vec2> leg = {{0, 0.17f}, {0.025f, 0.17f}, {0.015f, 0.02f}};
            AppendArc(leg, {0.0f, 0.015f}, 0.015f, 0.0f, -kHalfPi, 3);
            p.Add(mat::kGold, Lathe(leg, 12), Translate({x, 0.0f, z}));
        }
    // A heart-pink throw pillow.
    p.Add(mat::kFabric, RoundedBox({0.34f, 0.3f, 0.1f}, 0.05f, 4),
          Translate({0.45f, 0.72f, -0.12f}) * RotateX(-0.25f) * RotateZ(0.2f), L(kRose));
    // The shading reaches the legs and the lower part of the body, while cushions and pillow lie
    // above 0.25.
    p.ShadeTowardsFloor(0.0f, 0.25f, 0.25f);
    return p;
}

Prop BuildSideTable() {
    Prop p;
    p.Add(mat::kPaint, RoundedCylinder(0.26f, 0.04f, 0.015f, 32), Translate({0, 0.55f, 0}), L(kWhiteWarm));
    p.Add(mat::kGold, RoundedCylinder(0.025f, 0.52f, 0.006f, 12), Translate({0, 0.03f, 0}));
    p.Add(mat::kGold, RoundedCylinder(0.16f, 0.03f, 0.01f, 24));
    const glm::vec4 mags[] = {L(kSky), L(kRose), L(kButter)};
    // Magazines are 0.012 thick and stacked 0.013 apart, so their faces do not coincide. The
    // lowest starts just over the table top at 0.59, and each is turned a further 0.25 radians to
    // look casually dropped.
    for (int i = 0; i < 3; ++i)
        p.Add(mat::kPaint, RoundedBox({0.2f, 0.012f, 0.27f}, 0.004f, 1),
              Translate({-0.04f, 0.597f + i * 0.013f, 0.0f}) * RotateY(0.25f * i - 0.2f), mags[i]);
    p.Add(mat::kGloss, RoundedCylinder(0.04f, 0.08f, 0.01f, 16), Translate({0.14f, 0.59f, 0.06f}), L(kMint));
    p.Add(mat::kGloss, Torus(0.025f, 0.007f, 12, 6), Translate({0.185f, 0.635f, 0.06f}) * RotateZ(kHalfPi),
          L(kMint));
    return p;
}

Prop BuildHoodDryer() {
    Prop p;
    p.Add(mat::kChrome, RoundedCylinder(0.24f, 0.04f, 0.015f, 28));
    p.Add(mat::kChrome, RoundedCylinder(0.025f, 1.25f, 0.008f, 12), Translate({0, 0.03f, 0}));
    p.Add(mat::kChrome, RoundedBox({0.05f, 0.05f, 0.3f}, 0.02f, 2), Translate({0, 1.27f, 0.12f}));
    // Hood: a tilted, thick dome opening towards +Z and down.
    std::vector<glm::vec2> prof = {{0.0f, 0.0f}};
    for (int i = 1; i <= 10; ++i) {
        const float t = i / 10.0f;
        // The factor 1.1 takes the curve to 99 degrees, a little past the widest point, so the rim
        // tucks in slightly. The return path uses smaller radii, 0.2 and 0.16 instead of 0.22 and
        // 0.18, which makes the shell about 2 cm thick.
        prof.push_back({0.22f * std::sin(t * kHalfPi * 1.1f), 0.18f * std::cos(t * kHalfPi * 1.1f)});
    }
    AppendArc(prof, prof.back() + glm::vec2(-0.01f, -0.005f), 0.012f, 0.0f, -kPi, 4);
    for (int i = 10; i >= 1; --i) {
        const float t = i / 10.0f;
        prof.push_back({0.2f * std::sin(t * kHalfPi * 1.1f), 0.16f * std::cos(t * kHalfPi * 1.1f)});
    }
    prof.push_back({0.0f, 0.16f});
    p.Add(mat::kGloss, Lathe(prof, 32), Translate({0, 1.36f, 0.25f}) * RotateX(0.6f), L(kRose));
    // The ring takes the hood's position and tilt first and is then moved 0.045 along the tilted
    // axis. There the shell's radius is about 0.213, so the 0.21 ring hugs it. Shifting it before
    // the tilt would set it off centre.
    p.Add(mat::kChrome, Torus(0.21f, 0.015f, 32, 8),
          Translate({0, 1.36f, 0.25f}) * RotateX(0.6f) * Translate({0, 0.045f, 0}));
    return p;
}

// The origin is the centre of the sign on the wall, so the placement height is that of its middle.
Prop BuildSign() {
    Prop p;
    p.Add(mat::kPaint, RoundedBox({1.2f, 0.32f, 0.05f}, 0.02f, 3), Translate({0, 0, 0.025f}), L(kRoseDeep));
    // The lettered face floats 2 mm in front of the 0.05 thick board to avoid flicker. Being 0.3
    // high on a 0.32 board, it leaves a 1 cm border above and below.
    Mesh face = WallQuad({-0.6f, -0.15f, 0.052f}, {1, 0, 0}, {0, 1, 0}, 1.2f, 0.3f, 1.0f, 1, 1);
    for (auto& uv : face.uvs) uv = glm::vec2(uv.x / 1.2f, uv.y / 0.3f);
    p.Add(mat::kSign, face);
    return p;
}

// `material` selects the painting and has to be a key registered in SalonFile, or adding the node
// throws. The origin is the picture's centre.
Prop BuildPicture(const char* material) {
    Prop p;
    const float w = 0.5f, h = 0.62f;
    Mesh face = WallQuad({-w * 0.5f, -h * 0.5f, 0.025f}, {1, 0, 0}, {0, 1, 0}, w, h, 1.0f, 1, 1);
    for (auto& uv : face.uvs) uv = glm::vec2(uv.x / w, uv.y / h);
    p.Add(material, face);
    // The frame follows a rounded outline while the picture has square corners. Those stick out by
    // about 0.04 * 0.41 = 0.017, which the frame's tube is wide enough to cover.
    p.Add(mat::kGold, ClosedTube(RoundRectOutline(w, h, 0.04f), 0.025f, 0.03f, 0.7f));
    return p;
}

}  // namespace kurlos::artgen
