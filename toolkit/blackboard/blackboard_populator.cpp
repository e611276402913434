/*
 * Gathers a level's objects from several sources into one blackboard. InitializeBlackboard clears
 * it first and ends with the handles captured in AwakeInstance, while PopulateBlackboardFromScene
 * captures the given scene afresh and adds to what is already there. When two sources publish
 * under the same type, the later one replaces the earlier.
 */
#include "toolkit/blackboard/blackboard_populator.h"

#include "toolkit/blackboard/assets_blackboard_settings.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(SceneObjectsBlackboard)
KURLOS_REGISTER(AssetsBlackboardSettings)
KURLOS_REGISTER(BlackboardPopulator)
KURLOS_STARTUP_SERVICE(BlackboardPopulator, StartupScope::Persistent, 0)

void BlackboardPopulator::AwakeInstance() {
    SingletonComponent::AwakeInstance();
    // Stored objects that join the scene after this point are not in the captured lists.
    captured = Capture(GetWorld().ActiveScene());
}

BlackboardPopulator::Captured BlackboardPopulator::Capture(const eng::Scene& scene) {
    Captured c;
    for (auto* s : scene.FindObjectsOfTypeAll<StoredBehaviour>()) c.behaviours.emplace_back(s);
    for (auto* s : scene.FindObjectsOfTypeAll<StoredComponent>()) c.components.emplace_back(s);
    return c;
}

void BlackboardPopulator::PopulateStoredObjects(Blackboard& blackboard, const Captured& stored) {
    // The handles are weak, so objects destroyed since the capture read as null and are skipped.
    for (auto& s : stored.behaviours)
        if (s) s->SaveToBlackboard(blackboard);
    for (auto& s : stored.components)
        if (s) s->SaveToBlackboard(blackboard);
}

void BlackboardPopulator::InitializeBlackboard(Blackboard& blackboard) {
    blackboard.ResetBlackboard();
    if (SceneObjectsBlackboard* map = sceneObjectsBlackboard.Get()) {
        for (auto& entry : map->sceneObjects) {
            const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(entry.type);
            eng::SceneObject* object = entry.object.Get();
            eng::Component* component = (type && object) ? object->GetComponent(*type) : nullptr;
            if (component) {
                // The key is the component's own run-time type, not the one named in the entry, so
                // Get must ask for exactly that type.
                blackboard.AddAs(&component->GetType(), component);
            } else {
                // An unknown type name, a missing object and an absent component all end here, and
                // the loop goes on with the next entry.
                std::string objectName = object ? object->Name() : std::string("null");
                eng::Log::Error("You are trying to add scene object '" + objectName +
                                    "' to storage as type '" + (type ? type->shortName : entry.type) +
                                    "', but it has no component of that type.",
                                map);
            }
        }
    }
    if (AssetsBlackboardSettings* assets = AssetsBlackboardSettings::GlobalInstance()) {
        for (auto& asset : assets->settingsAssets)
            if (asset) blackboard.Add<eng::Object>(asset.get());
    }
    PopulateStoredObjects(blackboard, captured);
}

void BlackboardPopulator::PopulateBlackboardFromScene(Blackboard& blackboard, const eng::Scene& scene) {
    PopulateStoredObjects(blackboard, Capture(scene));
}

}  // namespace kurlos
