#pragma once
// The one skull every head shares: hair, hats and glasses are built on this surface, so any
// head can wear any of them. Faces differ by texture, skin and a few features below the
// hairline (nose, cheeks).
//
// Surface coordinates: theta turns around the vertical axis (0 = the front, +pi/2 = her left,
// +X), phi runs from the crown (0) to under the chin (pi).

#include <glm/glm.hpp>

namespace kurlos::artgen {

struct HeadFeatures {
    float nose = 1.0f;    // nose bump scale
    float cheeks = 1.0f;  // cheek fullness scale
    float jaw = 1.0f;     // jaw narrowing scale (1 = default, below 1 rounder)
};

class HeadShape {
public:
    explicit HeadShape(HeadFeatures features = {}) : f(features) {}

    static glm::vec3 Center() { return {0.0f, 1.515f, 0.004f}; }

    // A point on the skin, pushed out along the surface normal by `offset` metres.
    glm::vec3 Point(float theta, float phi, float offset = 0.0f) const;
    glm::vec3 Normal(float theta, float phi) const;
    // The skin's horizontal distance from the head's vertical axis at angle theta and height y,
    // or 0 below the chin.
    float RadiusAt(float theta, float y) const;

    // Where the painted eyes sit (left eye; the right one mirrors theta).
    static constexpr float kEyeTheta = 0.37f;
    static constexpr float kEyePhi = 1.65f;
    static constexpr float kBrowPhi = 1.38f;
    static constexpr float kMouthPhi = 2.06f;
    // The eyelid patch (see the head builder) and its joint sit at this height above the eye.
    static constexpr float kLidTopPhi = 1.44f;
    static constexpr float kEarPhi = 1.66f;

private:
    glm::vec3 Raw(float theta, float phi) const;
    HeadFeatures f;
};

// The head texture's UV layout: the front half of the head gets 80% of the width, so the painted
// face has about four times the resolution of the back (hidden under hair).
glm::vec2 HeadUv(float theta, float phi);

}  // namespace kurlos::artgen
