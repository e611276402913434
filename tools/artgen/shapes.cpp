/*
 * Builds triangle meshes of rounded shapes by sampling curves or grids and joining neighbouring
 * samples into outward-facing triangles. Sphere, Capsule and RoundedCylinder only lay out a
 * (radius, y) profile and hand it to Lathe, Ellipsoid scales a Sphere, and Tube turns its path
 * into rings for Loft; the other shapes index their own grids. The one shared state is coarseEdge,
 * which a CoarseTessellation sets and Steps reads to lower segment counts. It matters only while a
 * shape is being built, and Plane and Leaf do not consult it.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kurlos::artgen {

namespace {
constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

float coarseEdge = 0.0f;  // 0: every shape as finely as asked

// Steps for a curve of `length` metres, given `asked`; `fewest` keeps silhouettes round.
int Steps(int asked, float length, int fewest) {
    if (coarseEdge <= 0.0f) return asked;
    const int wanted = static_cast<int>(std::ceil(length / coarseEdge));
    // The cap on `asked` comes last, so it wins over `fewest`. With asked 24, length 0.314 and
    // edge 0.02, wanted is 16 and 16 is returned; with asked 4 and fewest 6 the result stays 4.
    return std::min(asked, std::max(fewest, wanted));
}

int AroundSegments(int asked, float radius) {
    return Steps(asked, kTwoPi * radius, 6);
}
}  // namespace

CoarseTessellation::CoarseTessellation(float edge) {
    coarseEdge = edge;
}

// Goes back to full detail, not to an earlier value, so the end of an inner scope would end the
// coarse setting of an outer one too.
CoarseTessellation::~CoarseTessellation() {
    coarseEdge = 0.0f;
}

// Needs at least one profile point, since arc.back() is read. The top-to-bottom order matters: a
// normal is the direction of travel turned by 90 degrees, so going down (0, -1) gives (1, 0), away
// from the axis. The opposite order would turn normals and faces inwards.
Mesh Lathe(const std::vector<glm::vec2>& input, int segments) {
    // Each profile point gets a normal (-dy, dr) from its neighbours; at a sharp corner the point
    // is doubled so each side keeps its own normal instead of a smeared average.
    struct ProfilePoint {
        glm::vec2 p;
        glm::vec2 n;
    };
    auto normalOf = [](glm::vec2 t) {
        // Coinciding points have no direction to normalise; treating them as a step straight
        // outwards yields a normal of +Y.
        if (glm::length(t) < 1e-9f) t = glm::vec2(1, 0);
        t = glm::normalize(t);
        return glm::vec2(-t.y, t.x);
    };
    std::vector<ProfilePoint> profile;
    const size_t count = input.size();
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 prev = input[i == 0 ? 0 : i - 1];
        const glm::vec2 next = input[i + 1 < count ? i + 1 : count - 1];
        const glm::vec2 in = input[i] - prev, out = next - input[i];
        // The dot product is the cosine of the turn, so below 0.5 means a bend of more than 60
        // degrees: a right-angled rim gives 0 and is split, an arc step of 22.5 degrees gives 0.92
        // and stays smooth. The length tests must come first, because they keep normalize away
        // from zero vectors. End points are not split.
        const bool sharp = i > 0 && i + 1 < count && glm::length(in) > 1e-9f && glm::length(out) > 1e-9f &&
                           glm::dot(glm::normalize(in), glm::normalize(out)) < 0.5f;
        if (sharp) {
            profile.push_back({input[i], normalOf(in)});
            profile.push_back({input[i], normalOf(out)});
        } else {
            // At either end prev or next is the point itself, so the normal there follows the
            // single segment that exists.
            profile.push_back({input[i], normalOf(next - prev)});
        }
    }
    Mesh mesh;
    const size_t n = profile.size();
    std::vector<float> arc(n, 0.0f);
    // The two halves of a corner are zero apart, so they share the same v.
    for (size_t i = 1; i < n; ++i) arc[i] = arc[i - 1] + glm::length(profile[i].p - profile[i - 1].p);
    const float total = arc.back() > 0.0f ? arc.back() : 1.0f;
    float widest = 0.0f;
    for (const auto& point : profile) widest = std::max(widest, point.p.x);
    // One count, taken at the widest point, serves the whole mesh: the strips below need the same
    // number of vertices in each ring.
    segments = AroundSegments(segments, widest);

    for (size_t i = 0; i < n; ++i) {
        // The last column repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float a = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            const float s = std::sin(a), c = std::cos(a);
            const glm::vec3 p(profile[i].p.x * s, profile[i].p.y, profile[i].p.x * c);
            const glm::vec3 nn(profile[i].n.x * s, profile[i].n.y, profile[i].n.x * c);
            mesh.AddVertex(p, nn, glm::vec2(static_cast<float>(j) / segments, arc[i] / total));
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < n; ++i) {
        if (glm::length(profile[i + 1].p - profile[i].p) < 1e-9f) continue;  // the two halves of a corner
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // Rings go down and columns go from +Z towards +X, which makes tl, bl, br
            // counter-clockwise seen from outside.
            const uint32_t tl = i * stride + j, tr = tl + 1, bl = tl + stride, br = bl + 1;
            // Skip the degenerate triangles at a pole.
            const bool topPole = profile[i].p.x < 1e-7f;
            const bool bottomPole = profile[i + 1].p.x < 1e-7f;
            if (topPole && bottomPole) continue;
            // At a pole two corners of the quad share one position, so a single triangle remains.
            // The pole still has a vertex per column, each with its own u.
            if (topPole) {
                mesh.AddTriangle(tl, bl, br);
            } else if (bottomPole) {
                mesh.AddTriangle(tl, bl, tr);
            } else {
                mesh.AddQuad(tl, bl, br, tr);
            }
        }
    }
    return mesh;
}

// Needs at least one ring, with side and front as perpendicular unit vectors if the radii are to
// hold as lengths. v follows the distance between centres, so rings around the same centre share a
// v whatever their radii.
Mesh Loft(const std::vector<LoftRing>& rings, int segments) {
    Mesh mesh;
    const size_t n = rings.size();
    std::vector<float> arc(n, 0.0f);
    for (size_t i = 1; i < n; ++i) arc[i] = arc[i - 1] + glm::length(rings[i].center - rings[i - 1].center);
    const float total = arc.back() > 0.0f ? arc.back() : 1.0f;
    float widest = 0.0f;
    for (const LoftRing& r : rings) widest = std::max({widest, r.sideRadius, r.frontRadius});
    segments = AroundSegments(segments, widest);
    for (size_t i = 0; i < n; ++i) {
        const LoftRing& r = rings[i];
        for (int j = 0; j <= segments; ++j) {
            const float a = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 p =
                r.center + r.side * (r.sideRadius * std::sin(a)) + r.front * (r.frontRadius * std::cos(a));
            // The normal is a placeholder; ComputeSmoothNormals replaces it once the triangles
            // exist.
            mesh.AddVertex(p, glm::vec3(0, 1, 0),
                           glm::vec2(static_cast<float>(j) / segments, arc[i] / total));
        }
    }
    // Orientation: with rings advancing along cross(side, front) the lathe winding faces out.
    glm::vec3 dir = n > 1 ? rings[n - 1].center - rings[0].center : glm::vec3(0, -1, 0);
    if (glm::length(dir) < 1e-9f) dir = glm::vec3(0, -1, 0);
    // A lathe's ring has side +X and front +Z, whose cross product is -Y, the way its rings
    // advance. Only the first ring's axes and the line from first to last centre are tested, so
    // the rings must keep the same handedness throughout.
    const bool flip = glm::dot(glm::cross(rings[0].side, rings[0].front), dir) < 0.0f;
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < n; ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t tl = i * stride + j, tr = tl + 1, bl = tl + stride, br = bl + 1;
            const bool topPole = rings[i].sideRadius < 1e-7f && rings[i].frontRadius < 1e-7f;
            const bool bottomPole = rings[i + 1].sideRadius < 1e-7f && rings[i + 1].frontRadius < 1e-7f;
            if (topPole && bottomPole) continue;
            if (flip) {
                // The quad is cut so that each triangle can be dropped on its own: tl and tr meet
                // at a top pole, which empties the first, and bl and br meet at a bottom pole,
                // which empties the second. The other branch uses the opposite diagonal for the
                // same effect.
                if (!topPole) mesh.AddTriangle(tl, tr, br);
                if (!bottomPole) mesh.AddTriangle(tl, br, bl);
            } else {
                if (!topPole) mesh.AddTriangle(tl, bl, tr);
                if (!bottomPole) mesh.AddTriangle(tr, bl, br);
            }
        }
    }
    mesh.ComputeSmoothNormals();
    return mesh;
}

// Lays rings along the path and leaves the skinning to Loft. It needs at least two points and a
// radius for each, and the neighbours on either side of a point must differ, because each tangent
// is a normalised difference.
Mesh Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments, float flatten,
          const glm::vec3& referenceNormal, bool caps) {
    const size_t n = path.size();
    std::vector<glm::vec3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 a = path[i == 0 ? 0 : i - 1];
        const glm::vec3 b = path[i + 1 < n ? i + 1 : n - 1];
        // An inner point takes the direction from its previous to its next neighbour, so the ring
        // at a bend leans between both segments; an end point uses its one segment.
        tangents[i] = glm::normalize(b - a);
    }
    // Parallel transport keeps the cross-section from twisting along bends.
    glm::vec3 front = referenceNormal - tangents[0] * glm::dot(referenceNormal, tangents[0]);
    // A reference normal that runs along the path leaves nothing after the projection. Another
    // axis then takes over: +Y, or +X where the path starts close to vertical.
    if (glm::length(front) < 1e-5f) {
        front = glm::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        front -= tangents[0] * glm::dot(front, tangents[0]);
    }
    front = glm::normalize(front);

    std::vector<LoftRing> rings;
    auto ringAt = [&](const glm::vec3& c, const glm::vec3& t, const glm::vec3& f, float r) {
        // This operand order makes cross(side, front) point along the tangent, the direction the
        // rings advance in, which is what Loft tests to choose its winding.
        const glm::vec3 side = glm::normalize(glm::cross(f, t));
        return LoftRing{c, side, f, r, r * flatten};
    };
    const int capRings = caps ? 4 : 0;
    if (caps) {
        // Runs from the tip back to the path. With radius 0.1, k = 4 lies 0.1 before the first
        // point with radius 0, and k = 1 lies 0.038 before it with radius 0.092.
        for (int k = capRings; k >= 1; --k) {
            const float a = kPi * 0.5f * static_cast<float>(k) / capRings;
            rings.push_back(ringAt(path[0] - tangents[0] * (radii[0] * std::sin(a)), tangents[0], front,
                                   radii[0] * std::cos(a)));
        }
        // The cosine of a float pi/2 is not exactly zero, so the tip is set by hand to close in a
        // point and pass Loft's pole test.
        rings.front().sideRadius = rings.front().frontRadius = 0.0f;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            // `front` carries over from ring to ring. Removing only its part along the new tangent
            // turns it no more than the bend requires, and the end cap reuses the last value.
            front -= tangents[i] * glm::dot(front, tangents[i]);
            front = glm::normalize(front);
        }
        rings.push_back(ringAt(path[i], tangents[i], front, radii[i]));
    }
    if (caps) {
        for (int k = 1; k <= capRings; ++k) {
            const float a = kPi * 0.5f * static_cast<float>(k) / capRings;
            rings.push_back(ringAt(path[n - 1] + tangents[n - 1] * (radii[n - 1] * std::sin(a)),
                                   tangents[n - 1], front, radii[n - 1] * std::cos(a)));
        }
        rings.back().sideRadius = rings.back().frontRadius = 0.0f;
    }
    return Loft(rings, segments);
}

// Adds both end points and accepts a0 above a1, which lets a top-to-bottom profile sweep
// downwards. An arc that starts where the profile already ends repeats that point; Lathe copes
// with repeats.
void AppendArc(std::vector<glm::vec2>& profile, glm::vec2 center, float radius, float a0, float a1,
               int steps) {
    steps = Steps(steps, std::abs(a1 - a0) * radius, 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        profile.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

Mesh Sphere(float radius, int segments, int rings) {
    // The profile is half a circle from pole to pole, hence pi * radius; the count around the axis
    // is left to Lathe.
    rings = Steps(rings, kPi * radius, 4);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / rings;
        profile.push_back(glm::vec2(radius * std::sin(a), radius * std::cos(a)));
    }
    // The sine of a float pi misses zero by a hair, and exact zeros put both ends on the axis.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Mesh Ellipsoid(const glm::vec3& radii, int segments, int rings) {
    Mesh m = Sphere(1.0f, segments, rings);
    m.Transform(Scale(radii));
    return m;
}

Mesh Capsule(float radius, float length, int segments, int capRings) {
    std::vector<glm::vec2> profile;
    const float h = length * 0.5f;
    AppendArc(profile, {0.0f, h}, radius, kPi * 0.5f, 0.0f, capRings);
    AppendArc(profile, {0.0f, -h}, radius, 0.0f, -kPi * 0.5f, capRings);
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Mesh RoundedCylinder(float radius, float height, float bevel, int segments) {
    // Keeps a little flat cap and a little straight wall, so the two arcs cannot cross. Radius
    // 0.05, height 0.02 and bevel 0.02 give a bevel of 0.00998.
    bevel = std::min({bevel, radius * 0.999f, height * 0.499f});
    std::vector<glm::vec2> profile;
    profile.push_back({0.0f, height});
    profile.push_back({(radius - bevel) * 0.5f, height});
    AppendArc(profile, {radius - bevel, height - bevel}, bevel, kPi * 0.5f, 0.0f, 4);
    AppendArc(profile, {radius - bevel, bevel}, bevel, 0.0f, -kPi * 0.5f, 4);
    profile.push_back({(radius - bevel) * 0.5f, 0.0f});
    profile.push_back({0.0f, 0.0f});
    return Lathe(profile, segments);
}

Mesh RoundedBox(const glm::vec3& size, float radius, int cornerSegments) {
    const glm::vec3 half = size * 0.5f;
    // Staying below half of the smallest side keeps `inner` positive, which the clamp below needs
    // for its lower bound to lie under its upper one.
    radius = std::min({radius, half.x * 0.999f, half.y * 0.999f, half.z * 0.999f});
    cornerSegments = Steps(cornerSegments, kPi * 0.5f * radius, 1);
    const glm::vec3 inner = half - glm::vec3(radius);
    // 1D samples along each axis: dense in the rounded bands, two in the flat middle.
    auto samples = [&](float h, float in) {
        std::vector<float> s;
        for (int k = 0; k <= cornerSegments; ++k) {
            const float a = kPi * 0.5f * static_cast<float>(k) / cornerSegments;
            // Runs from -h to -in, and the second loop from in to h, so the values ascend. With h
            // 0.05, in 0.04 and 4 corner segments this half is -0.05, -0.0492, -0.0471, -0.0438,
            // -0.04; both halves make 10 samples per axis.
            s.push_back(-in - (h - in) * std::cos(a));
        }
        for (int k = cornerSegments; k >= 0; --k) {
            const float a = kPi * 0.5f * static_cast<float>(k) / cornerSegments;
            s.push_back(in + (h - in) * std::cos(a));
        }
        return s;
    };
    const std::vector<float> sx = samples(half.x, inner.x), sy = samples(half.y, inner.y),
                             sz = samples(half.z, inner.z);
    Mesh mesh;
    // Each face: fixed axis, sign, and the two running axes ordered so the winding faces out.
    struct Face {
        int axis, a, b;
        float sign;
    };
    const Face faces[] = {{0, 2, 1, 1.0f},  {0, 1, 2, -1.0f}, {1, 0, 2, 1.0f},
                          {1, 2, 0, -1.0f}, {2, 1, 0, 1.0f},  {2, 0, 1, -1.0f}};
    const std::vector<float>* axisSamples[3] = {&sx, &sy, &sz};
    for (const Face& f : faces) {
        const auto& sa = *axisSamples[f.a];
        const auto& sb = *axisSamples[f.b];
        const uint32_t base = static_cast<uint32_t>(mesh.VertexCount());
        for (size_t i = 0; i < sb.size(); ++i) {
            for (size_t j = 0; j < sa.size(); ++j) {
                glm::vec3 p(0.0f);
                p[f.axis] = f.sign * half[f.axis];
                p[f.a] = sa[j];
                p[f.b] = sb[i];
                // The nearest point of the inner box is the centre of the rounding. Pushing out
                // from it by `radius` gives flat faces, round edges and ball corners with one
                // formula, and faces that share an edge compute the same positions along it.
                const glm::vec3 q = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - q;
                const float len = glm::length(d);
                glm::vec3 nrm(0.0f);
                nrm[f.axis] = f.sign;
                // With a radius of zero p and q coincide, and the plain face normal set above
                // remains.
                if (len > 1e-9f) nrm = d / len;
                const glm::vec3 pos = q + nrm * radius;
                // Taken from the unrounded box, so each face spans 0 to 1 on both axes.
                const glm::vec2 uv((sa[j] + half[f.a]) / size[f.a], (sb[i] + half[f.b]) / size[f.b]);
                mesh.AddVertex(pos, nrm, uv);
            }
        }
        const uint32_t w = static_cast<uint32_t>(sa.size());
        for (uint32_t i = 0; i + 1 < sb.size(); ++i) {
            for (uint32_t j = 0; j + 1 < w; ++j) {
                const uint32_t v00 = base + i * w + j, v01 = v00 + 1, v10 = v00 + w, v11 = v10 + 1;
                mesh.AddQuad(v00, v01, v11, v10);
            }
        }
    }
    // Orient each triangle by its face normal: cheaper than reasoning about every face's axes.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 nrm = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                              mesh.normals[mesh.indices[t + 2]];
        if (glm::dot(glm::cross(b - a, c - a), nrm) < 0.0f)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
    mesh.WeldNormals();
    return mesh;
}

// The ring's segment count is measured on the centre circle, not on the outer rim, and the tube
// keeps at least 4 sides under a CoarseTessellation unless fewer were asked for.
Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = AroundSegments(majorSegments, majorRadius);
    minorSegments = Steps(minorSegments, kTwoPi * minorRadius, 4);
    Mesh mesh;
    for (int i = 0; i <= majorSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / majorSegments;
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        for (int j = 0; j <= minorSegments; ++j) {
            const float b = kTwoPi * static_cast<float>(j) / minorSegments;
            const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, std::sin(b), 0);
            mesh.AddVertex(
                dir * majorRadius + n * minorRadius, n,
                glm::vec2(static_cast<float>(i) / majorSegments, static_cast<float>(j) / minorSegments));
        }
    }
    const uint32_t w = static_cast<uint32_t>(minorSegments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(majorSegments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(minorSegments); ++j) {
            const uint32_t a = i * w + j, b = a + w, c = b + 1, d = a + 1;
            mesh.AddQuad(a, d, c, b);
        }
    }
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        // Vertex normals come straight from the angles and point out of the tube, so they can
        // decide the winding: a triangle facing the other way has two corners swapped.
        if (glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[t]]) < 0.0f)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
    return mesh;
}

// nx and nz must be at least 1, since u and v divide by them. Rows advance along +Z and columns
// along +X, and the corner order below turns that into faces towards +Y.
Mesh Plane(float width, float depth, int nx, int nz, glm::vec2 uvScale) {
    Mesh mesh;
    for (int i = 0; i <= nz; ++i) {
        for (int j = 0; j <= nx; ++j) {
            const float u = static_cast<float>(j) / nx, v = static_cast<float>(i) / nz;
            mesh.AddVertex(glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), glm::vec3(0, 1, 0),
                           glm::vec2(u * uvScale.x, v * uvScale.y));
        }
    }
    const uint32_t w = static_cast<uint32_t>(nx + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(nz); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(nx); ++j) {
            const uint32_t a = i * w + j;
            mesh.AddQuad(a, a + w, a + w + 1, a + 1);
        }
    }
    return mesh;
}

Mesh Leaf(float length, float width, float bend, int rows) {
    Mesh front;
    for (int i = 0; i <= rows; ++i) {
        const float t = static_cast<float>(i) / rows;
        // Zero at both ends and widest where t^0.8 is 0.5, at about 42 percent of the length,
        // which puts the belly nearer the base. The 0.5 makes this a half width, so the blade is
        // `width` across there.
        const float w = width * std::sin(kPi * std::pow(t, 0.8f)) * 0.5f;
        const float y = length * t;
        const float z = bend * t * t;
        for (int k = 0; k < 3; ++k) {
            const float s = static_cast<float>(k - 1);
            // A slight fold along the midrib reads as a leaf instead of a card.
            const glm::vec3 p(s * w, y, z - std::abs(s) * w * 0.25f);
            front.AddVertex(p, glm::vec3(0, 0, 1), glm::vec2(0.5f + s * 0.5f, t));
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(rows); ++i) {
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t a = i * 3 + k;
            front.AddQuad(a, a + 1, a + 4, a + 3);
        }
    }
    // Must come before the copy, because the back takes over these normals and is shifted along
    // its own.
    front.ComputeSmoothNormals();
    Mesh back = front;
    back.FlipWinding();
    // Offset the back a hair so the two sides do not fight for depth.
    for (size_t i = 0; i < back.positions.size(); ++i) back.positions[i] -= back.normals[i] * -0.0005f;
    Mesh leaf = front;
    leaf.Append(back);
    return leaf;
}

}  // namespace kurlos::artgen
