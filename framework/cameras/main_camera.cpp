/*
 * Makes one pass over the world's cameras and returns null when no enabled camera draws to the
 * screen.
 */
#include "framework/cameras/main_camera.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace kurlos {

eng::Camera* FindMainCamera(eng::World& world) {
    eng::Camera* best = nullptr;
    for (eng::Camera* camera : world.FindObjectsOfType<eng::Camera>(true)) {
        if (!camera->Enabled() || camera->TargetTexture) continue;
        // The comparison is strict, so among equal depths the camera met first stays.
        if (!best || camera->Depth > best->Depth) best = camera;
    }
    return best;
}

}  // namespace kurlos
