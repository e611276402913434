#pragma once
// The bot's finger: a tap is a press on one frame and a release at the same point on the next,
// both through eng::Input, the path a real finger takes.

#include <glm/vec2.hpp>
#include <optional>

namespace kurlos {

class BotFinger {
public:
    // False while an earlier tap is still down.
    bool Tap(glm::vec2 screenPoint);
    // Once a frame: lifts a finger pressed on an earlier frame.
    void Frame();
    bool IsDown() const { return pressedAt.has_value(); }

private:
    std::optional<glm::vec2> pressedAt;
    bool pressedThisFrame = false;
};

}  // namespace kurlos
