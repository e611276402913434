/*
 * Looks through the loaded scenes for a root of the wanted name before creating one in the active
 * scene, so repeated calls share it.
 */
#include "toolkit/core/singleton.h"

namespace kurlos {

eng::SceneObject& SingletonsRoot(bool isPersistent) {
    // A current world must exist before this is called.
    eng::World& world = *eng::World::Current();
    const std::string name = isPersistent ? PersistentSingletonsRootObject : SingletonsRootObject;
    for (eng::Scene* scene : world.LoadedScenes())
        if (eng::SceneObject* root = scene->FindRoot(name)) return *root;
    eng::SceneObject& root = world.ActiveScene().CreateRoot(name);
    if (isPersistent) world.DontDestroyOnLoad(root);
    return root;
}

}  // namespace kurlos
