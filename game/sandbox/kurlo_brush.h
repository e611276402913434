#pragma once
// Combs kurlo clusters with the interaction tool. While the tool interacts, the brush travels each
// frame from its last hit point to the new one; every cluster within reach of the new point moves
// on by that travel, measured in lengths of the cluster's goal line, so a stroke along a whole
// cluster finishes it whatever its size.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "game/character/kurlos/kurlos_animation.h"

namespace kurlos {

class KurloBrush : public eng::Component {
    KURLOS_COMPONENT(KurloBrush, eng::Component)

public:
    float Radius = 0.03f;  // metres around the hit point

    void SetTool(InteractionTool* tool);
    void SetClusters(std::vector<eng::Ref<KurlosAnimation>> list) { clusters = std::move(list); }
    const std::vector<eng::Ref<KurlosAnimation>>& Clusters() const { return clusters; }
    // Metres the brush has travelled over the hair since it was made.
    float Travelled() const { return travelled; }

    static void Describe(eng::Fields<KurloBrush>& f) { f("Radius", &KurloBrush::Radius); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void Stroke(const glm::vec3& point);

    eng::Ref<InteractionTool> tool;
    std::vector<eng::Ref<KurlosAnimation>> clusters;
    std::vector<eng::Subscription> subscriptions;
    std::optional<glm::vec3> previous;  // where the brush was last frame; empty between strokes
    float travelled = 0.0f;
};

}  // namespace kurlos
