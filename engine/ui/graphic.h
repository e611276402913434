#pragma once
// Something a canvas draws on an object's rectangle (images, texts). A graphic that is a raycast
// target catches pointers, whatever its alpha, so a clear full-screen image can block touches.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_frame.h"

namespace eng::ui {

struct DrawContext {
    SpriteBatch& batch;
    const UiFrame& frame;
};

class Graphic : public Component {
    KURLOS_COMPONENT(Graphic, Component)

public:
    glm::vec4 Color{1.0f};
    bool RaycastTarget = true;

    // Set by a button's press feedback; multiplies Color. Not data.
    glm::vec4 StateTint{1.0f};

    // Color with the state tint and the frame's group alpha.
    glm::vec4 DrawColor(const UiFrame& frame) const;
    // The batch's transform is already the frame's matrix, and its clip the frame's clip.
    virtual void Draw(DrawContext& ctx) {}

    static void Describe(Fields<Graphic>& f) {
        f("Color", &Graphic::Color);
        f("RaycastTarget", &Graphic::RaycastTarget);
    }
};

}  // namespace eng::ui
