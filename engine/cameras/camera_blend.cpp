/*
 * Decides which blend applies to a camera change and how much of the new camera shows at a given
 * point of it. FindBlend does the first from a list and a fallback; Weight does the second,
 * handing Custom blends to CurveAt.
 */
#include "engine/cameras/camera_blend.h"

#include <algorithm>

namespace eng {

namespace {

float CurveAt(const std::vector<glm::vec2>& curve, float t) {
    if (curve.empty()) return t;
    if (t <= curve.front().x) return curve.front().y;
    for (size_t i = 1; i < curve.size(); ++i) {
        const glm::vec2 a = curve[i - 1];
        const glm::vec2 b = curve[i];
        // Between (0, 0) and (0.5, 0.8), t = 0.25 gives 0.8 * 0.25 / 0.5 = 0.4. Where two points
        // share an x, the earlier one answers at exactly that x.
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return curve.back().y;
}

}  // namespace

float CameraBlendDefinition::Weight(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (Style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            // The slope is zero at both ends, so the motion starts and stops softly: 0.25 gives
            // 0.15625.
            return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseOut:
            return t * (2.0f - t);
        case BlendStyle::Custom:
            return CurveAt(Curve, t);
    }
    return t;
}

namespace {

bool IsAny(const std::string& name) {
    return name.empty() || name == "*";
}

}  // namespace

const CameraBlendDefinition& FindBlend(const std::vector<CameraBlendOverride>& overrides,
                                       const CameraBlendDefinition& fallback, const std::string& from,
                                       const std::string& to) {
    // Partial matches wait here because an exact pair further down still wins; within each kind
    // the first entry counts. The result refers into `overrides` or to `fallback`, so it lives no
    // longer than they do.
    const CameraBlendDefinition* toOnly = nullptr;
    const CameraBlendDefinition* fromOnly = nullptr;
    for (const auto& entry : overrides) {
        const bool anyFrom = IsAny(entry.From);
        const bool anyTo = IsAny(entry.To);
        if (!anyFrom && !anyTo && entry.From == from && entry.To == to) return entry.Blend;
        if (anyFrom && !anyTo && entry.To == to && !toOnly) toOnly = &entry.Blend;
        if (!anyFrom && anyTo && entry.From == from && !fromOnly) fromOnly = &entry.Blend;
    }
    if (toOnly) return *toOnly;
    if (fromOnly) return *fromOnly;
    return fallback;
}

}  // namespace eng
