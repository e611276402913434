/*
 * Owns a scene's root objects and finds objects by slash-separated path. Roots enter through
 * CreateRoot or AdoptRoot; ReleaseRoot hands ownership to the caller and leaves the object's scene
 * pointer as it was.
 */
#include "engine/core/scene.h"

#include "engine/core/world.h"

namespace eng {

Scene::Scene(World& w, std::string n) : world(w), name(std::move(n)) {}

// Destroys the roots while the scene's other members still exist.
Scene::~Scene() { roots.clear(); }

SceneObject& Scene::CreateRoot(std::string objectName) {
    auto object = std::make_unique<SceneObject>();
    object->SetName(std::move(objectName));
    object->world = &world;
    object->scene = this;
    object->activeInHierarchy = true;
    SceneObject& ref = *object;
    roots.push_back(std::move(object));
    return ref;
}

SceneObject* Scene::FindRoot(const std::string& objectName) const {
    for (auto& root : roots)
        if (root->IsAlive() && root->Name() == objectName) return root.get();
    return nullptr;
}

// "A/B/C" looks up root "A", then asks it for "B/C"; without a slash the root itself is the
// result.
SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    SceneObject* root = FindRoot(slash == std::string::npos ? path : path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent = nullptr;
    object->SetSceneRecursive(this);
    roots.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &object) {
            // Ownership moves out first, because erasing the slot would otherwise destroy the
            // object.
            auto self = std::move(*it);
            roots.erase(it);
            return self;
        }
    }
    return nullptr;
}

}  // namespace eng
