#pragma once
// The running game world: the loaded scenes, time, the sequence scheduler, the tweens and the
// end-of-frame destroy queue. One world is current at a time (the app's, or a test's).
//
// A frame (Tick): clock -> Start for newly enabled components -> Update -> sequences -> tweens
// -> LateUpdate -> end-of-frame hooks (rendering) -> deferred destroys.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/core/scoped_current.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace eng {

// The world that is current is the most recently created live one (World::Current()), and the
// one being ticked during its frame.
class World : public ScopedCurrent<World> {
public:
    World();
    ~World();

    eng::Time& Time() { return time; }
    const eng::Time& Time() const { return time; }
    Scheduler& Sequences() { return scheduler; }
    TweenManager& Tweens() { return tweens; }

    // ---- scenes ----
    Scene& ActiveScene() { return *active; }
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene) { active = &scene; }
    // Destroys every object of the scene at once (its components get OnDisable/OnDestroy).
    void UnloadScene(Scene& scene);
    std::vector<Scene*> LoadedScenes() const;  // persistent scene last
    // Objects kept across scene loads live here.
    Scene& PersistentScene() { return *persistent; }
    void DontDestroyOnLoad(SceneObject& object);

    // A new root object in the active scene, or a child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    // ---- destruction ----
    void Destroy(SceneObject& object);  // at the end of the frame
    void Destroy(Component& component);
    // At once; for the few places that cannot wait. The memory is freed at the end of the frame,
    // so code further up the stack can still test the object's life.
    void DestroyImmediate(SceneObject& object);

    // ---- frame ----
    void Tick(float realDeltaSeconds);
    void SendApplicationFocus(bool focused);
    // Called during each frame after LateUpdate; the renderer hooks in here.
    VoidEvent OnEndOfFrame;
    // Runs the deferred destroys now (tests, shutdown).
    void FlushDestroyed();

    // ---- searches over loaded scenes ----
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : LoadedScenes())
            for (auto& root : scene->Roots())
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        for (Scene* scene : LoadedScenes())
            for (auto& root : scene->Roots()) {
                auto found = root->GetComponentsInChildren<T>(includeInactive);
                all.insert(all.end(), found.begin(), found.end());
            }
        return all;
    }

    // ---- per-world services of engine layers above core (physics scene, renderer, ...) ----
    template <class S>
    S* GetService() const {
        auto it = services.find(std::type_index(typeid(S)));
        return it == services.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S>
    S& SetService(std::unique_ptr<S> service) {
        S& ref = *service;
        // insert_or_assign: the map's value type has no default constructor for operator[].
        services.insert_or_assign(std::type_index(typeid(S)),
                                  std::unique_ptr<void, void (*)(void*)>(
                                      service.release(), [](void* p) { delete static_cast<S*>(p); }));
        return ref;
    }
    template <class S>
    S& GetOrAddService() {
        if (S* s = GetService<S>()) return *s;
        return SetService(std::make_unique<S>());
    }

private:
    friend class SceneObject;
    friend class Component;

    void CollectComponents(std::vector<Component*>& out) const;
    void DestroyNow(SceneObject& object);
    void UnloadSceneObjects(Scene& scene);
    void MarkDeadRecursive(SceneObject& object);
    static void RunDestroyCallbacks(SceneObject& object);

    eng::Time time;
    Scheduler scheduler;
    TweenManager tweens;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<std::unique_ptr<SceneObject>> graveyard;  // detached, freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard;
    std::vector<Component*> frameComponents;  // reused each frame
    std::unordered_map<std::type_index, std::unique_ptr<void, void (*)(void*)>> services;
};

}  // namespace eng
