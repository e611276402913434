/*
 * Turns the bot's taps and strokes into events of pointer 0, with pressedAt holding where the
 * finger is while it is down. Tap builds on Press and leaves the lifting to Frame; a stroke lasts
 * until Release.
 */
#include "app/bot_finger.h"

#include "engine/input/input.h"

namespace kurlos {

bool BotFinger::Tap(glm::vec2 screenPoint) {
    if (!Press(screenPoint)) return false;
    stroking = false;
    pressedThisFrame = true;
    return true;
}

void BotFinger::Frame() {
    if (stroking) return;
    if (pressedThisFrame) {
        // The first call after a tap only clears the flag; the second lifts the finger.
        pressedThisFrame = false;
        return;
    }
    Release();
}

bool BotFinger::Press(glm::vec2 screenPoint) {
    eng::Input* input = eng::Input::Current();
    if (!input || pressedAt) return false;
    input->PointerDown(0, screenPoint);
    pressedAt = screenPoint;
    stroking = true;
    return true;
}

void BotFinger::MoveTo(glm::vec2 screenPoint) {
    if (!stroking || !pressedAt || *pressedAt == screenPoint) return;
    if (eng::Input* input = eng::Input::Current()) input->PointerMove(0, screenPoint);
    pressedAt = screenPoint;
}

void BotFinger::Release() {
    if (!pressedAt) return;
    if (eng::Input* input = eng::Input::Current()) input->PointerUp(0, *pressedAt);
    pressedAt.reset();
    stroking = false;
    pressedThisFrame = false;
}

}  // namespace kurlos
