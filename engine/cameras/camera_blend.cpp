#include "engine/cameras/camera_blend.h"

#include <algorithm>

namespace eng {

float CameraBlendDefinition::Weight(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (Style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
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
