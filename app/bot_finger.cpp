#include "app/bot_finger.h"

#include "engine/input/input.h"

namespace kurlos {

bool BotFinger::Tap(glm::vec2 screenPoint) {
    eng::Input* input = eng::Input::Current();
    if (!input || pressedAt) return false;
    input->PointerDown(0, screenPoint);
    pressedAt = screenPoint;
    pressedThisFrame = true;
    return true;
}

void BotFinger::Frame() {
    if (pressedThisFrame) {
        pressedThisFrame = false;
        return;
    }
    if (!pressedAt) return;
    if (eng::Input* input = eng::Input::Current()) input->PointerUp(0, *pressedAt);
    pressedAt.reset();
}

}  // namespace kurlos
