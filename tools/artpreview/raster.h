#pragma once
// A depth-buffered triangle rasteriser with the game's soft toon lighting, for previews only.

#include <string>
#include <vector>

#include "tools/artpreview/scene.h"

namespace kurlos::artpreview {

struct Camera {
    glm::mat4 world{1.0f};  // looks down its -Z
    float yfov = 0.7f;
};

// Everything is in display (gamma) space, like the game's renderer.
struct Light {
    glm::vec3 direction{0.35f, -0.75f, -0.55f};  // travel direction
    glm::vec3 color{0.72f, 0.7f, 0.68f};
    glm::vec3 ambient{0.3f, 0.29f, 0.3f};
};

// Renders at `supersample` times the size and filters down; returns RGBA8.
std::vector<unsigned char> Render(const Scene& scene, const Camera& camera, const Light& light, int width,
                                  int height, int supersample);

}  // namespace kurlos::artpreview
