#pragma once
// The bot's finger: a tap is a press on one frame and a release at the same point on the next,
// both through eng::Input, the path a real finger takes. A stroke keeps the finger down across
// frames while the bot moves it, as a finger tracing over the customer's head does.

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

namespace kurlos {

// What the finger does, and where (screen pixels, origin top-left).
enum class FingerAction { Down, Move, Up };

class BotFinger {
public:
    // Where the finger's presses go; by default straight into eng::Input. The browser's tests
    // take them instead and play them back as the browser's own touches.
    using Hand = std::function<void(FingerAction, glm::vec2)>;
    explicit BotFinger(Hand hand = {}) : hand(std::move(hand)) {}

    // False while an earlier tap or stroke is still down.
    bool Tap(glm::vec2 screenPoint);
    // Once a frame: lifts a tapping finger pressed on an earlier frame; a stroke stays down.
    void Frame();
    bool IsDown() const { return pressedAt.has_value(); }

    // A stroke: press, any number of moves, release. False when the finger is already down.
    bool Press(glm::vec2 screenPoint);
    // Moves a pressed stroke; nothing when no stroke is down.
    void MoveTo(glm::vec2 screenPoint);
    void Release();
    bool IsStroking() const { return stroking; }

private:
    void Send(FingerAction action, glm::vec2 screenPoint);

    Hand hand;
    std::optional<glm::vec2> pressedAt;
    bool pressedThisFrame = false;
    bool stroking = false;
};

}  // namespace kurlos
