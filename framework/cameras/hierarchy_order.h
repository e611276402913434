#pragma once
// Depth-first hierarchy order across the loaded scenes (the persistent scene last), the order in
// which searches that include inactive objects meet objects. Used where "the first one" must not
// depend on when objects happened to be created or enabled.

namespace eng {
class SceneObject;
}

namespace kurlos {

bool ComesBeforeInHierarchy(const eng::SceneObject& a, const eng::SceneObject& b);

}  // namespace kurlos
