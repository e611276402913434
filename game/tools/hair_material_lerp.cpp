/*
 * Computes one step of a blend between two hair materials. LerpMaterial reads both ends afresh and
 * writes only the listed properties, so repeated calls build up no error.
 */
#include "game/tools/hair_material_lerp.h"

#include <algorithm>
#include <cmath>

namespace kurlos {

float HairMaterialLerp::LerpChannel(float from, float to, float progress) {
    auto step = [](float v) { return std::clamp(v, 0.0f, 1.0f) * 255.0f; };
    const float a = std::floor(step(from) + 0.5f);
    const float b = std::floor(step(to) + 0.5f);
    // Rounds down in both directions: 0 to 1 at 0.5 gives 127.5, so 127 / 255. Progress 0 and 1
    // land exactly on the rounded ends.
    return std::floor(a + (b - a) * progress) / 255.0f;
}

void HairMaterialLerp::LerpMaterial(eng::Material& current, const eng::Material& start,
                                    const eng::Material& end, float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    for (std::string_view name : colorFields) {
        const glm::vec4 from = start.GetColor(name), to = end.GetColor(name);
        current.SetColor(name, {LerpChannel(from.r, to.r, progress), LerpChannel(from.g, to.g, progress),
                                LerpChannel(from.b, to.b, progress), LerpChannel(from.a, to.a, progress)});
    }
    // Unlike the colours, these are neither clamped nor rounded to steps.
    for (std::string_view name : floatFields) {
        const float from = start.GetFloat(name);
        current.SetFloat(name, from + (end.GetFloat(name) - from) * progress);
    }
}

}  // namespace kurlos
