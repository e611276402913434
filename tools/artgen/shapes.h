#pragma once
// Rounded primitive shapes. Every shape has smooth normals and UVs; colours start white so
// callers tint them. Angles around an axis start at +Z (the front) and grow towards +X.

#include <vector>

#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

// Pieces seen from across a room need far fewer segments than ones seen from a hand's breadth.
// While one of these lives, round shapes get about one segment per `edge` metres of their
// circumference and bevel arcs one step per `edge` of arc (never more than asked for, never fewer
// than a round silhouette needs). The art generator runs on one thread; scopes do not nest.
class CoarseTessellation {
public:
    explicit CoarseTessellation(float edge);
    ~CoarseTessellation();
    CoarseTessellation(const CoarseTessellation&) = delete;
    CoarseTessellation& operator=(const CoarseTessellation&) = delete;
};

// Revolves a (radius, y) profile, ordered top to bottom, around the Y axis.
// u runs once around, v along the profile by arc length.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments);

// One cross-section of a loft: an ellipse around `center` spanned by `side` (at 90 degrees)
// and `front` (at 0 degrees).
struct LoftRing {
    glm::vec3 center;
    glm::vec3 side;
    glm::vec3 front;
    float sideRadius;
    float frontRadius;
};

// Skins a sequence of rings; the ends stay open unless a ring of zero radius closes them.
Mesh Loft(const std::vector<LoftRing>& rings, int segments);

// A tube along a polyline with a radius per point; the ends are closed with round caps.
// `flatten` squashes the cross-section along the path's reference normal (1 = round).
Mesh Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments,
          float flatten = 1.0f, const glm::vec3& referenceNormal = glm::vec3(0, 0, 1), bool caps = true);

Mesh Sphere(float radius, int segments = 24, int rings = 16);
Mesh Ellipsoid(const glm::vec3& radii, int segments = 24, int rings = 16);
// Along Y, centred on the origin; `length` is the straight part between the two hemispheres.
Mesh Capsule(float radius, float length, int segments = 20, int capRings = 6);
// Cylinder along Y from y=0 to y=height with rounded edges of radius `bevel`.
Mesh RoundedCylinder(float radius, float height, float bevel, int segments = 28);
// Box centred on the origin with every edge rounded by `radius`.
Mesh RoundedBox(const glm::vec3& size, float radius, int cornerSegments = 4);
// Ring around Y in the XZ plane.
Mesh Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);
// Flat rectangle facing +Y, centred on the origin, with UVs scaled by `uvScale`.
Mesh Plane(float width, float depth, int nx = 1, int nz = 1, glm::vec2 uvScale = glm::vec2(1.0f));
// A double-sided leaf: a curved, pointed blade along +Y, bending towards +Z.
Mesh Leaf(float length, float width, float bend, int rows = 6);

// Profile helpers for Lathe.
// A quarter circle from angle a0 to a1 (radians, 0 = +radius axis, pi/2 = +y) around (cr, cy).
void AppendArc(std::vector<glm::vec2>& profile, glm::vec2 center, float radius, float a0, float a1,
               int steps);

}  // namespace kurlos::artgen
