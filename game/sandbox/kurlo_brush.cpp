/*
 * Turns the tool's hit points into progress on the clusters. Listen ties the tool's events to the
 * previous point, and Stroke measures travel from it. Subscriptions are held only while the brush
 * is enabled, so a tool set earlier is picked up in OnEnable.
 */
#include "game/sandbox/kurlo_brush.h"

namespace kurlos {

KURLOS_REGISTER(KurloBrush)

void KurloBrush::SetTool(InteractionTool* value) {
    tool = value;
    if (IsActiveAndEnabled()) Listen();
}

void KurloBrush::OnEnable() {
    Listen();
}

void KurloBrush::OnDisable() {
    subscriptions.clear();
    previous.reset();
}

void KurloBrush::Listen() {
    subscriptions.clear();
    previous.reset();
    InteractionTool* t = tool.Get();
    if (!t) return;
    subscriptions.emplace_back(t->OnStartInteraction, [this] { previous = tool->InteractionHit().point; });
    subscriptions.emplace_back(t->OnInteract, [this] { Stroke(tool->InteractionHit().point); });
    subscriptions.emplace_back(t->OnStopInteraction, [this] { previous.reset(); });
}

void KurloBrush::Stroke(const glm::vec3& point) {
    const float distance = previous ? glm::distance(point, *previous) : 0.0f;
    previous = point;
    // The negated test also stops a NaN distance before it reaches the running total.
    if (!(distance > 0.0f)) return;
    travelled += distance;
    for (const eng::Ref<KurlosAnimation>& cluster : clusters) {
        KurlosAnimation* animation = cluster.Get();
        if (!animation || !animation->IsInRange(point, Radius)) continue;
        // A 0.02 m move on a 0.10 m goal line advances the cluster by 0.2.
        const float length = animation->Length();
        // A cluster with no goal line yet has nowhere to go.
        if (length > 0.0f) animation->Interact(point, Radius, distance / length);
    }
}

}  // namespace kurlos
