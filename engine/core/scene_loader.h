#pragma once
// Builds scene objects from data. An object is written as
//   { "name": "Chair", "active": true, "position": [0, 0, 1], "rotation": [0, 90, 0],
//     "scale": [1, 1, 1], "components": [ { "type": "Lights", ...fields } ],
//     "children": [ ... ], "template": "templates/foo.json" }
// where "template" builds the named template first and then applies the rest on top.
// A scene file is { "objects": [ ... ] }. Objects are built inactive, fields applied and
// references resolved, and only then activated, so Awake sees a complete hierarchy.
// Keys an object does not know are noted like unknown fields; objects nest at most 100 levels,
// and templates that include each other fail the load.

#include <functional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/scene.h"

namespace eng {

class SceneLoader {
public:
    // Throw LoadError naming the field; the caller reports the file.
    // `beforeActivate` runs once the objects are built and before any of them is created
    // (start-up services hook in here).
    static void LoadScene(const Json& sceneJson, Scene& scene, LoadContext& ctx,
                          const std::function<void()>& beforeActivate = nullptr);
    static SceneObject& Instantiate(const Json& objectJson, SceneObject* parent, Scene& scene,
                                    LoadContext& ctx);
};

}  // namespace eng
