#pragma once
// A scene: an ordered list of root objects. The world holds the loaded scenes; one is active.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace eng {

class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    World& GetWorld() const { return world; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    SceneObject& CreateRoot(std::string objectName);
    // The first root object with this name; null when none.
    SceneObject* FindRoot(const std::string& objectName) const;
    // "Root/Child" path from the scene's roots.
    SceneObject* Find(const std::string& path) const;

    // Every component of kind T under the roots, inactive ones included, in depth-first
    // hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> all;
        for (auto& root : roots) {
            auto found = root->GetComponentsInChildren<T>(true);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }

private:
    friend class SceneObject;
    friend class World;
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);

    World& world;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace eng
