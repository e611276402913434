/*
 * Turns an authored spline into the node path of one strand. GetNodesForOffset samples the spline
 * at even distances, moves the samples onto a given start if there is one, and passes each to
 * GetOffsetPosition. That shifts the node sideways in the spline's local space, goes to world
 * space for the ray cast against the head, and returns the result in local space. The random shift
 * and lift are drawn once per path and shared by its nodes.
 */
#include "game/character/kurlos/kurlos_animation_step.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/character/kurlos/kurlos_animation_settings.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(KurlosAnimationStep)

namespace {

// Turns one up direction onto another; no turn when either has no direction.
glm::quat TurnBetween(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = NormalizedOrZero(from), b = NormalizedOrZero(to);
    // The rotation below needs unit vectors, and a zero vector cannot be made one.
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(a, b);
}

}  // namespace

eng::Spline* KurlosAnimationStep::GetSpline() {
    if (!Spline) Spline = GetComponent<eng::Spline>();
    return Spline.Get();
}

KurloPath KurlosAnimationStep::GetNodesForOffset(int offset, float randomRange, float verticalRandomRange,
                                                 const std::optional<eng::CurveSample>& start) {
    return GetNodesForOffset(SettingsOrDefault(KurlosAnimationSettings::GlobalInstance()), offset,
                             randomRange, verticalRandomRange, start);
}

KurloPath KurlosAnimationStep::GetNodesForOffset(const KurlosAnimationSettings& settings, int offset,
                                                 float randomRange, float verticalRandomRange,
                                                 const std::optional<eng::CurveSample>& start,
                                                 const HeadCast& cast) {
    KurloPath path;
    eng::Spline* spline = GetSpline();
    const int count = settings.nodesCount;
    // No spline or no nodes gives an empty path, which callers must be ready for.
    if (!spline || count <= 0) return path;
    spline->RefreshCurves();
    // One draw for the whole strand makes it lean smoothly to one side; a draw per node would make
    // it zigzag.
    const float random = eng::Random::Range(-randomRange, randomRange);
    const float verticalRandom = eng::Random::Range(0.0f, verticalRandomRange);
    const float length = spline->Length();
    glm::vec3 delta(0.0f);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    path.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // A strand of one node is all root.
        const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
        // Five nodes on a spline of length 2 sit at 0, 0.5, 1, 1.5 and 2.
        eng::CurveSample sample = spline->GetSampleAtDistance(t * length);
        if (start) {
            if (k == 0) {
                // Measured at the root and then applied to every node, so the shape keeps its
                // form. The turn acts on the up directions alone, not on the locations.
                delta = start->location - sample.location;
                turn = TurnBetween(sample.up, start->up);
            }
            sample.location += delta;
            sample.tangent += delta;
            sample.up = turn * sample.up;
        }
        path.push_back(GetOffsetPosition(settings, sample, offset, t, random, verticalRandom, cast));
    }
    return path;
}

eng::CurveSample KurlosAnimationStep::GetOffsetPosition(const KurlosAnimationSettings& settings,
                                                        const eng::CurveSample& sample, int offset,
                                                        float time, float random, float verticalRandom,
                                                        const HeadCast& cast) const {
    const glm::vec3 side = NormalizedOrZero(glm::cross(sample.tangent, sample.up));
    // The random part grows from zero at the root, while the fan part depends on the sample's own
    // spacing: spacing 0.1, offset -2 and multiplier 1.5 give -0.3 along side.
    const glm::vec3 shift = side * (time * random) +
                            side * (sample.spacing * static_cast<float>(offset) * settings.spacingMultiplier);
    glm::vec3 local = sample.location + shift;

    const eng::SceneObject& frame = Owner();
    const glm::vec3 world = frame.TransformPoint(local);
    // The 3x3 part leaves out the translation, since up is a direction and not a point.
    const glm::vec3 up = NormalizedOrZero(glm::mat3(frame.LocalToWorld()) * sample.up);
    if (up != glm::vec3(0.0f)) {
        // The ray starts one unit out along up and points back, so it also finds skin lying up to
        // one unit above the authored node. Without a hit, or without an up, the node keeps its
        // sideways-shifted place.
        if (auto hit = cast ? cast(world + up, -up) : eng::Physics::Raycast(world + up, -up)) {
            // Lifted along the surface normal: headOffset 0.01, time 0.5 and verticalRandom 0.04
            // put the node 0.03 off the skin.
            const glm::vec3 lifted =
                hit->point + hit->normal * settings.headOffset + hit->normal * (time * verticalRandom);
            local = frame.InverseTransformPoint(lifted);
        }
    }

    // Thickness runs linearly from root to tip: 1 to 0.2 gives 0.6 halfway.
    const float size =
        settings.startSize + glm::clamp(time, 0.0f, 1.0f) * (settings.endSize - settings.startSize);
    eng::CurveSample node = sample;
    node.location = local;
    node.tangent = sample.tangent + shift;
    node.scale = sample.scale * size;
    node.timeInSpline = time;
    node.RefreshRotation();
    return node;
}

}  // namespace kurlos
