#pragma once
// Single-instance bases.
//  - SingletonComponent<T>: a component of which the first one created wins; later ones destroy
//    themselves. Services create themselves at start-up under "[Singletons]" (bound to the scene)
//    or "[PersistentSingletons]" (kept across scene loads).
//  - Singleton<T>: a plain object made on first use and never destroyed.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace kurlos {

inline constexpr const char* SingletonsRootObject = "[Singletons]";
inline constexpr const char* PersistentSingletonsRootObject = "[PersistentSingletons]";

// Finds or makes the root object that holds single-instance services.
eng::SceneObject& SingletonsRoot(bool isPersistent);

template <class T, class Base = eng::Component>
class SingletonComponent : public Base {
public:
    // The live instance; searched for in the loaded scenes (inactive objects too) when unset.
    static T* Instance() {
        if (!instance) {
            if (eng::World* world = eng::World::Current()) instance = world->FindObjectOfType<T>(true);
        }
        return instance.Get();
    }
    static bool HasInstance() { return Instance() != nullptr; }

    static T* CreateIfDoesntExist(bool isPersistent) {
        if (T* existing = Instance()) return existing;
        eng::SceneObject& root = SingletonsRoot(isPersistent);
        eng::SceneObject& holder = root.CreateChild("[" + T::StaticType().shortName + "]");
        return &holder.template AddComponent<T>();
    }

protected:
    // Subclasses extend this and call it first; when it returns having found another instance,
    // this one is being destroyed and IsDuplicate() is true.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            duplicate = true;
            this->Destroy();
            return;
        }
        instance = self;
    }
    bool IsDuplicate() const { return duplicate; }

private:
    static inline eng::Ref<T> instance;
    bool duplicate = false;
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();  // never destroyed, as callers may run during shutdown
        return *instance;
    }
};

}  // namespace kurlos
