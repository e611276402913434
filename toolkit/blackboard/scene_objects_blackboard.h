#pragma once
// A scene's list of "publish the component of this type that sits on this scene object".
// Written in data as an ordered list: [{"type": "Character", "object": "Salon/Customer"}].

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace kurlos {

class SceneObjectsBlackboard : public eng::Component {
    KURLOS_COMPONENT(SceneObjectsBlackboard, eng::Component)
public:
    struct Entry {
        std::string type;  // a registered type's short name
        eng::Ref<eng::SceneObject> object;
        static void Describe(eng::Fields<Entry>& f) {
            f("type", &Entry::type);
            f("object", &Entry::object);
        }
    };
    std::vector<Entry> sceneObjects;

    static void Describe(eng::Fields<SceneObjectsBlackboard>& f) {
        f("sceneObjects", &SceneObjectsBlackboard::sceneObjects);
    }
};

}  // namespace kurlos
