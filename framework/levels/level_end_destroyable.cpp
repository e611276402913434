/*
 * Marks a scene object once, however many of its components ask for it.
 */
#include "framework/levels/level_end_destroyable.h"

namespace kurlos {

KURLOS_REGISTER(LevelEndDestroyable)

void LevelEndDestroyable::Mark(eng::SceneObject& object) {
    if (!object.GetComponent<LevelEndDestroyable>()) object.AddComponent<LevelEndDestroyable>();
}

}  // namespace kurlos
