#pragma once
// Single-instance bases.
//  - SingletonComponent<T>: a component of which the first one created wins; later ones are
//    switched off before any of their own steps run and destroy themselves. Services create themselves at
//    start-up under "[Singletons]" (bound to the scene) or "[PersistentSingletons]" (kept across scene
//    loads).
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
            if (eng::World* world = eng::World::Current())
                for (T* found : world->FindObjectsOfType<T>(true))
                    if (!found->IsDuplicate()) {
                        instance = found;
                        break;
                    }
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

    // A second instance, switched off and on its way out.
    bool IsDuplicate() const { return duplicate; }

protected:
    // The creation step of the one instance; subclasses extend it and call their base's first. A
    // duplicate never gets here, nor to any other step of its own: it is switched off at once, so
    // it gets no OnEnable, Start or Update, and destroyed at the end of the frame.
    virtual void AwakeInstance() {}
    // OnDestroy of the one instance; a duplicate's end runs nothing.
    virtual void OnInstanceDestroy() {}

private:
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            duplicate = true;
            this->SetEnabled(false);
            this->Destroy();
            return;
        }
        instance = self;
        AwakeInstance();
    }
    void OnDestroy() final {
        if (!duplicate) OnInstanceDestroy();
    }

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
