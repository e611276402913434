#pragma once
// Marks a scene object to be destroyed when the next level is set up (per-level instances).

#include "engine/core/component.h"

namespace kurlos {

class LevelEndDestroyable : public eng::Component {
    KURLOS_COMPONENT(LevelEndDestroyable, eng::Component)
public:
    // Marks the component's scene object (once) and hands the component back.
    template <class T>
    static T* DestroyAtLevelEnd(T* component) {
        if (component) Mark(component->Owner());
        return component;
    }
    static void Mark(eng::SceneObject& object);
};

}  // namespace kurlos
