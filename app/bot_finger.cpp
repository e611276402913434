/*
 * Turns taps and strokes into down, move and up events for pointer 0, sent to the hand if one is
 * set and otherwise to the current eng::Input. pressedAt holds the last point sent and also marks
 * the finger as down.
 */
#include "app/bot_finger.h"

#include "engine/input/input.h"

namespace kurlos {

bool BotFinger::Tap(glm::vec2 screenPoint) {
    if (!Press(screenPoint)) return false;
    // Press has just marked this as a stroke, and Frame would not lift it while that mark stands.
    stroking = false;
    pressedThisFrame = true;
    return true;
}

void BotFinger::Frame() {
    if (stroking) return;
    // The first call after Tap only clears the mark; the second one releases.
    if (pressedThisFrame) {
        pressedThisFrame = false;
        return;
    }
    Release();
}

void BotFinger::Send(FingerAction action, glm::vec2 screenPoint) {
    if (hand) {
        hand(action, screenPoint);
        return;
    }
    eng::Input* input = eng::Input::Current();
    if (!input) return;
    if (action == FingerAction::Down) input->PointerDown(0, screenPoint);
    if (action == FingerAction::Move) input->PointerMove(0, screenPoint);
    if (action == FingerAction::Up) input->PointerUp(0, screenPoint);
}

bool BotFinger::Press(glm::vec2 screenPoint) {
    if ((!hand && !eng::Input::Current()) || pressedAt) return false;
    Send(FingerAction::Down, screenPoint);
    pressedAt = screenPoint;
    stroking = true;
    return true;
}

void BotFinger::MoveTo(glm::vec2 screenPoint) {
    if (!stroking || !pressedAt || *pressedAt == screenPoint) return;
    Send(FingerAction::Move, screenPoint);
    pressedAt = screenPoint;
}

void BotFinger::Release() {
    if (!pressedAt) return;
    Send(FingerAction::Up, *pressedAt);
    pressedAt.reset();
    stroking = false;
    pressedThisFrame = false;
}

}  // namespace kurlos
