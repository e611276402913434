#pragma once
// Where the customer stands in the salon. CustomerScene's holder is her spot while she arrives,
// waits for the player and leaves; GameplayScene's is the styling chair, where the styling phases
// seat her. Both are published in the blackboard, so phases find them by type.

#include "engine/core/scene_object.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class CustomerScene : public StoredBehaviour {
    KURLOS_COMPONENT(CustomerScene, StoredBehaviour)
public:
    eng::Ref<eng::SceneObject> CharacterHolder;

    static void Describe(eng::Fields<CustomerScene>& f) {
        f("CharacterHolder", &CustomerScene::CharacterHolder);
    }
};

class GameplayScene : public StoredBehaviour {
    KURLOS_COMPONENT(GameplayScene, StoredBehaviour)
public:
    eng::Ref<eng::SceneObject> CharacterHolder;

    static void Describe(eng::Fields<GameplayScene>& f) {
        f("CharacterHolder", &GameplayScene::CharacterHolder);
    }
};

}  // namespace kurlos
