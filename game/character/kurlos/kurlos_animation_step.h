#pragma once
// One authored shape of a cluster: a spline laid on the reference head. From it come the node
// paths of every strand of the fan, each shifted sideways by the spline's own spacing and dropped
// onto the customer's actual head by a ray cast along the spline's up direction.

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/curves/spline.h"
#include "engine/physics/raycast_hit.h"
#include "game/character/kurlos/kurlo.h"

namespace kurlos {

class KurlosAnimationSettings;

// Where a node's ray meets the head. Empty: the world's physics; benchmarks hand in other casts to
// compare them on the same build.
using HeadCast =
    std::function<std::optional<eng::RaycastHit>(const glm::vec3& origin, const glm::vec3& direction)>;

class KurlosAnimationStep : public eng::Component {
    KURLOS_COMPONENT(KurlosAnimationStep, eng::Component)

public:
    eng::Ref<eng::Spline> Spline;  // the spline on this object when not set

    static void Describe(eng::Fields<KurlosAnimationStep>& f) { f("Spline", &KurlosAnimationStep::Spline); }

    eng::Spline* GetSpline();

    // `nodesCount` nodes of the strand `offset` places from the middle one, with a sideways spread
    // drawn from ±randomRange that grows from nothing at the root, and a lift drawn from
    // [0, verticalRandomRange] that grows towards the tip. With a start, the whole path is moved so
    // that its root sits on the start, turned so that its up matches the start's.
    KurloPath GetNodesForOffset(int offset, float randomRange, float verticalRandomRange,
                                const std::optional<eng::CurveSample>& start = std::nullopt);
    KurloPath GetNodesForOffset(const KurlosAnimationSettings& settings, int offset, float randomRange,
                                float verticalRandomRange, const std::optional<eng::CurveSample>& start,
                                const HeadCast& cast = {});
    // One node: the sample shifted sideways and laid on the head `headOffset` above the skin.
    eng::CurveSample GetOffsetPosition(const KurlosAnimationSettings& settings,
                                       const eng::CurveSample& sample, int offset, float time, float random,
                                       float verticalRandom, const HeadCast& cast = {}) const;
};

}  // namespace kurlos
