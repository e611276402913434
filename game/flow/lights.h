#pragma once
// The salon's three sets of lights: gameplay, the VIP customer's and the shop's. Each light is a
// child object of its set's holder; exactly one set is on at a time.

#include <utility>
#include <vector>

#include "toolkit/blackboard/stored.h"

namespace kurlos {

enum class LightsType { Gameplay = 0, VIPCustomer = 1, Shop = 2 };

class Lights : public StoredBehaviour {
    KURLOS_COMPONENT(Lights, StoredBehaviour)
public:
    eng::Ref<eng::SceneObject> GameplayLightsHolder;
    eng::Ref<eng::SceneObject> VIPCustomerLightsHolder;
    eng::Ref<eng::SceneObject> ShopLightsHolder;

    // Switches on exactly the lights of `type` and off all others.
    void TurnOn(LightsType type);
    bool IsOn(LightsType type) const;

    static void Describe(eng::Fields<Lights>& f) {
        f("GameplayLightsHolder", &Lights::GameplayLightsHolder);
        f("VIPCustomerLightsHolder", &Lights::VIPCustomerLightsHolder);
        f("ShopLightsHolder", &Lights::ShopLightsHolder);
    }

protected:
    void Awake() override;

private:
    void MapHolder(const eng::Ref<eng::SceneObject>& holder, LightsType type);

    std::vector<std::pair<eng::Ref<eng::SceneObject>, LightsType>> lights;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::LightsType, {"Gameplay", kurlos::LightsType::Gameplay},
                  {"VIPCustomer", kurlos::LightsType::VIPCustomer}, {"Shop", kurlos::LightsType::Shop})
