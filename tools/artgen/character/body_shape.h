#pragma once
// The customer's body as surfaces that can be inflated: the skin is the surface at offset 0,
// clothes are the same surfaces pushed out a little and cut to their outline, so they fit and
// bend with the body.

#include <functional>
#include <vector>

#include "tools/artgen/mesh.h"

namespace kurlos::artgen {

// Torso surface point at angle theta (0 = front, +pi/2 = her left) and height y.
glm::vec3 TorsoPoint(float theta, float y, float inflate);
glm::vec3 TorsoNormal(float theta, float y);
constexpr float kTorsoBottom = 0.785f;
constexpr float kTorsoTop = 1.345f;

// A torso band between two height curves over theta; `bottom(theta)` < `top(theta)`.
// Open at both edges; `hemDepth` > 0 folds the edges inwards so the cloth shows a thickness.
Mesh TorsoBand(const std::function<float(float)>& bottom, const std::function<float(float)>& top,
               float inflate, float hemDepth, int segments = 48, int rows = 24);

// Limbs: points along the limb with radii, from the body outwards.
struct LimbKey {
    glm::vec3 position;
    float radius;
};
std::vector<LimbKey> ArmKeys(bool left);
std::vector<LimbKey> LegKeys(bool left);

// The limb tube between fractions t0..t1 of its length, radii inflated. Each end is a round cap or
// an open end whose edge folds inwards (a hem).
Mesh LimbTube(const std::vector<LimbKey>& keys, float inflate, float t0, float t1, bool capStart, bool capEnd,
              int segments = 16);
// The point of the limb's axis at fraction t of its length.
glm::vec3 LimbPoint(const std::vector<LimbKey>& keys, float t);
float LimbRadius(const std::vector<LimbKey>& keys, float t);

Mesh HandMesh(bool left);
Mesh FootMesh(bool left, float inflate);
Mesh NeckMesh(float inflate);

}  // namespace kurlos::artgen
