#include "framework/cameras/hierarchy_order.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace kurlos {
namespace {

// The object's place as a path of indices: its scene, its root, then a sibling index per level.
std::vector<size_t> PlaceOf(const eng::SceneObject& object) {
    std::vector<size_t> place;
    const eng::SceneObject* node = &object;
    for (; node->Parent(); node = node->Parent()) place.push_back(node->SiblingIndex());
    size_t rootIndex = 0;
    size_t sceneIndex = 0;
    if (eng::Scene* scene = node->GetScene()) {
        const auto& roots = scene->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == node) rootIndex = i;
        const auto scenes = node->GetWorld().LoadedScenes();
        auto it = std::find(scenes.begin(), scenes.end(), scene);
        sceneIndex = static_cast<size_t>(it - scenes.begin());
    }
    place.push_back(rootIndex);
    place.push_back(sceneIndex);
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

bool ComesBeforeInHierarchy(const eng::SceneObject& a, const eng::SceneObject& b) {
    // A parent comes before its children: a shorter path that is a prefix sorts first.
    return PlaceOf(a) < PlaceOf(b);
}

}  // namespace kurlos
