#pragma once
// A depth-buffered triangle rasteriser with soft two-band toon lighting, for previews only.

#include <string>
#include <vector>

#include "tools/artpreview/scene.h"

namespace kurlos::artpreview {

struct Camera {
    glm::mat4 world{1.0f};  // looks down its -Z
    float yfov = 0.7f;
};

struct Light {
    glm::vec3 direction{0.35f, -0.75f, -0.55f};  // travel direction
    glm::vec3 color{1.0f, 0.96f, 0.92f};
    glm::vec3 skyAmbient{0.62f, 0.58f, 0.6f};
    glm::vec3 groundAmbient{0.45f, 0.4f, 0.38f};
};

// Renders at `supersample` times the size and filters down; returns sRGB RGBA8.
std::vector<unsigned char> Render(const Scene& scene, const Camera& camera, const Light& light, int width,
                                  int height, int supersample);

}  // namespace kurlos::artpreview
