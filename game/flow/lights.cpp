/*
 * Keeps one flat list of lights, each tagged with its set, and switches sets by activating
 * objects. Awake fills the list from the children of the three holders and ends with the gameplay
 * set on. A child added to a holder later is not in the list.
 */
#include "game/flow/lights.h"

#include <algorithm>

namespace kurlos {

KURLOS_REGISTER(Lights)

void Lights::Awake() {
    lights.clear();
    MapHolder(GameplayLightsHolder, LightsType::Gameplay);
    MapHolder(VIPCustomerLightsHolder, LightsType::VIPCustomer);
    MapHolder(ShopLightsHolder, LightsType::Shop);
    TurnOn(LightsType::Gameplay);
}

void Lights::MapHolder(const eng::Ref<eng::SceneObject>& holder, LightsType type) {
    if (eng::SceneObject* h = holder.Get())
        for (const auto& child : h->Children()) lights.emplace_back(child.get(), type);
}

void Lights::TurnOn(LightsType type) {
    for (auto& [light, lightType] : lights)
        if (eng::SceneObject* l = light.Get()) l->SetActive(lightType == type);
}

// One inactive light makes the whole set read as off, and so does a set with no living lights.
bool Lights::IsOn(LightsType type) const {
    bool any = false;
    for (const auto& [light, lightType] : lights) {
        eng::SceneObject* l = light.Get();
        if (!l || lightType != type) continue;
        if (!l->ActiveSelf()) return false;
        any = true;
    }
    return any;
}

}  // namespace kurlos
