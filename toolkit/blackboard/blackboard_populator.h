#pragma once
// Refills a blackboard before every level: the scene's object map, the settings list, then every
// stored object of the scene (captured once, when the populator is created).

#include <vector>

#include "engine/core/scene.h"
#include "toolkit/blackboard/blackboard.h"
#include "toolkit/blackboard/scene_objects_blackboard.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class BlackboardPopulator : public SingletonComponent<BlackboardPopulator> {
    KURLOS_COMPONENT(BlackboardPopulator, eng::Component)
public:
    eng::Ref<SceneObjectsBlackboard> sceneObjectsBlackboard;

    void InitializeBlackboard(Blackboard& blackboard);
    void PopulateBlackboardFromScene(Blackboard& blackboard, const eng::Scene& scene);

    static void Describe(eng::Fields<BlackboardPopulator>& f) {
        f("sceneObjectsBlackboard", &BlackboardPopulator::sceneObjectsBlackboard);
    }

protected:
    void AwakeInstance() override;

private:
    struct Captured {
        std::vector<eng::Ref<StoredBehaviour>> behaviours;
        std::vector<eng::Ref<StoredComponent>> components;
    };
    static Captured Capture(const eng::Scene& scene);
    static void PopulateStoredObjects(Blackboard& blackboard, const Captured& stored);

    Captured captured;
};

}  // namespace kurlos
