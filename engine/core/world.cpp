/*
 * Runs the objects of all scenes through each frame and through destruction. Tick takes one
 * snapshot of the enabled components, drives the frame's phases from it and then flushes the
 * destroy queues. Destroy only queues a handle, while DestroyImmediate and scene unloading go
 * straight to DestroyNow; either way the callbacks run first and the detached object is then
 * parked in a graveyard. FlushDestroyed empties the graveyards, so raw pointers held further up
 * the stack last until then.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace eng {

World::World() : ScopedCurrent("world") {
    persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    active = &CreateScene("Main");
}

// Sequences and tweens stop before the objects they act on go away. The second StopAll catches
// sequences started by destroy callbacks, and services are released last so those callbacks can
// still reach them.
World::~World() {
    scheduler.StopAll();
    tweens.KillAll();
    for (auto& scene : scenes) UnloadSceneObjects(*scene);
    UnloadSceneObjects(*persistent);
    FlushDestroyed();
    scheduler.StopAll();
    scenes.clear();
    persistent.reset();
    services.clear();
}

Scene& World::CreateScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes.back();
}

// Depends on DestroyNow removing the root from scene.roots on every pass. Rereading the list also
// catches roots that callbacks add meanwhile.
void World::UnloadSceneObjects(Scene& scene) {
    while (!scene.roots.empty()) DestroyNow(*scene.roots.back());
}

void World::UnloadScene(Scene& scene) {
    UnloadSceneObjects(scene);
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() == &scene) {
            // The scene may be on the stack of its own objects' callbacks; free it later.
            sceneGraveyard.push_back(std::move(*it));
            scenes.erase(it);
            break;
        }
    }
    // ActiveScene dereferences this pointer, so it must never be left null or on the unloaded
    // scene.
    if (active == &scene) active = scenes.empty() ? &CreateScene("Main") : scenes.front().get();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> all;
    for (auto& s : scenes) all.push_back(s.get());
    all.push_back(persistent.get());
    return all;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects", &object);
        return;
    }
    if (object.scene == persistent.get()) return;
    auto self = object.scene->ReleaseRoot(object);
    if (self) persistent->AdoptRoot(std::move(self));
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    return active->CreateRoot(std::move(name));
}

void World::Destroy(SceneObject& object) {
    if (object.destroyQueued || !object.IsAlive()) return;
    destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyQueued || !component.IsAlive()) return;
    component.destroyQueued = true;
    componentDestroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
    if (!object.IsAlive()) return;
    DestroyNow(object);
}

// Runs an object's own components before its children. The loops use indices and reread the size
// because a callback may add components or children, which would invalidate iterators.
void World::RunDestroyCallbacks(SceneObject& object) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c->IsAlive()) c->RunDestroy();
    }
    for (size_t i = 0; i < object.Children().size(); ++i) RunDestroyCallbacks(*object.Children()[i]);
}

void World::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) {
        // Already dead but still attached (destroyed twice in one callback chain): just detach.
        if (auto self = object.DetachFromParent()) graveyard.push_back(std::move(self));
        return;
    }
    object.destroyQueued = true;
    // Disable first (the whole subtree), then destroy callbacks, then the handles go null.
    object.UpdateActiveInHierarchy(false);
    RunDestroyCallbacks(object);
    MarkDeadRecursive(object);
    if (auto self = object.DetachFromParent()) graveyard.push_back(std::move(self));
}

void World::MarkDeadRecursive(SceneObject& object) {
    object.MarkDead();
    for (auto& child : object.children) MarkDeadRecursive(*child);
}

void World::FlushDestroyed() {
    // Callbacks can queue further destroys, and each round handles those of the previous one.
    // After 64 rounds the rest stays queued for the next flush, so objects that keep spawning and
    // destroying others cannot hang the frame.
    for (int guard = 0; guard < 64 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++guard) {
        auto objects = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            c->RunDestroy();
            auto& list = c->owner->components;
            // Searched only after RunDestroy, since the callback may have changed the list.
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    componentGraveyard.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
            }
        }
    }
    graveyard.clear();
    componentGraveyard.clear();
    sceneGraveyard.clear();
}

// Depth-first in hierarchy order, persistent scene first. Pushing in reverse makes the stack pop
// in order: roots A and B, with A1 under A, give A, A1, B. An inactive object hides its whole
// subtree.
void World::CollectComponents(std::vector<Component*>& out) const {
    out.clear();
    std::vector<const SceneObject*> stack;
    auto visit = [&](const Scene& scene) {
        for (auto it = scene.Roots().rbegin(); it != scene.Roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            const SceneObject* node = stack.back();
            stack.pop_back();
            if (!node->ActiveInHierarchy()) continue;
            for (auto& c : node->Components())
                if (c->IsAlive() && c->Enabled()) out.push_back(c.get());
            for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it)
                stack.push_back(it->get());
        }
    };
    visit(*persistent);
    for (auto& s : scenes) visit(*s);
}

void World::Tick(float realDeltaSeconds) {
    // The world being ticked is current for its frame, whichever was made last.
    const auto lease = LendCurrent();
    time.Advance(realDeltaSeconds);
    scheduler.SetClock(time.frameCount, time.time, time.unscaledTime);

    // Components added or enabled after this point wait for the next frame's snapshot.
    CollectComponents(frameComponents);
    for (Component* c : frameComponents) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && !c->started) {
            c->started = true;
            c->Start();
        }
    }
    // State is checked again in each phase because earlier callbacks may destroy or disable a
    // component. One disabled before its Start and enabled again later is still not started, so it
    // gets no Update this frame.
    for (Component* c : frameComponents)
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->started) c->Update();
    scheduler.Tick();
    tweens.Tick(time.deltaTime, time.unscaledDeltaTime);
    // Runs after sequences and tweens, so it sees the values they set this frame.
    for (Component* c : frameComponents)
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->started) c->LateUpdate();
    OnEndOfFrame.Invoke();
    // Cleared before the flush, which frees components these raw pointers may refer to.
    frameComponents.clear();
    FlushDestroyed();
}

void World::SendApplicationFocus(bool focused) {
    // A local list, because frameComponents may be in use if a callback inside Tick calls this.
    // Components that have not had Start yet are notified too.
    std::vector<Component*> all;
    CollectComponents(all);
    for (Component* c : all)
        if (c->IsAlive() && c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace eng
