#pragma once
// How the camera brain moves from one virtual camera to the next: a style and a duration, with a
// default for every change and overrides for particular pairs of cameras (named by their objects'
// names, "*" or empty for any), so that a scene can make one hand-over slow and the rest quick.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

enum class BlendStyle { Cut, EaseInOut, Linear, EaseIn, EaseOut, Custom };

struct CameraBlendDefinition {
    BlendStyle Style = BlendStyle::EaseInOut;
    float Duration = 1.0f;  // seconds; a cut ignores it
    // Custom: (time, weight) points, both 0..1, in time order; straight lines between them, the
    // first and last weights held outside. Without points a custom blend is linear.
    std::vector<glm::vec2> Curve;

    // A cut, or a duration too short to see, changes the picture at once.
    bool IsCut() const { return Style == BlendStyle::Cut || Duration <= 0.0f; }
    // The share of the new camera at `t` (0..1) of the blend.
    float Weight(float t) const;

    static void Describe(Fields<CameraBlendDefinition>& f) {
        f("Style", &CameraBlendDefinition::Style);
        f("Duration", &CameraBlendDefinition::Duration);
        f("Curve", &CameraBlendDefinition::Curve);
    }
};

struct CameraBlendOverride {
    std::string From;  // "*" or empty: any camera
    std::string To;
    CameraBlendDefinition Blend;

    static void Describe(Fields<CameraBlendOverride>& f) {
        f("From", &CameraBlendOverride::From);
        f("To", &CameraBlendOverride::To);
        f("Blend", &CameraBlendOverride::Blend);
    }
};

// The blend for a change from `from` to `to`: an override naming both wins, then one naming only
// the destination, then one naming only the source, then the default.
const CameraBlendDefinition& FindBlend(const std::vector<CameraBlendOverride>& overrides,
                                       const CameraBlendDefinition& fallback, const std::string& from,
                                       const std::string& to);

}  // namespace eng

KURLOS_ENUM_NAMES(eng::BlendStyle, {"Cut", eng::BlendStyle::Cut}, {"EaseInOut", eng::BlendStyle::EaseInOut},
                  {"Linear", eng::BlendStyle::Linear}, {"EaseIn", eng::BlendStyle::EaseIn},
                  {"EaseOut", eng::BlendStyle::EaseOut}, {"Custom", eng::BlendStyle::Custom})
