#pragma once
// Where a UI object is this moment: its layout rectangle, the 2D transform that draws it, and what
// its canvas groups and masks make of it. Frames are worked out top-down from the canvas; the
// canvas, the event system and the bot's button finder all read the same frames, so what is hit
// is what is drawn.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/sprite_batch.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class Graphic;

struct UiFrame {
    Rect rect;                 // layout rectangle in canvas units
    glm::mat3 matrix{1.0f};    // rectangle coordinates -> canvas coordinates (scale, rotation)
    float alpha = 1.0f;        // product of the canvas groups above
    bool interactable = true;  // every canvas group above is interactable
    bool blocksRaycasts = true;
    bool clipped = false;  // masks above: drawing and hits stay inside `clip`
    Rect clip;             // canvas coordinates
};

struct UiNode {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;  // enabled graphic on the object, if any
    bool drawGraphic = false;    // a mask may hide its own graphic while still clipping
    UiFrame frame;
};

// The screen size the UI lays itself out for: the input's screen (drawable pixels), else the
// graphics context's, else the phone reference size.
glm::vec2 UiScreenSize();

// The frame of `child` inside its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const SceneObject& parentObject, const SceneObject& child);
// The frame of any object, worked out from its canvas down (screen pixels as given).
UiFrame FrameOf(const SceneObject& object, glm::vec2 screen);
inline UiFrame FrameOf(const SceneObject& object) {
    return FrameOf(object, UiScreenSize());
}

bool Contains(const Rect& r, glm::vec2 p);
Rect Intersect(const Rect& a, const Rect& b);
// Whether a canvas point lands on the frame's rectangle (inside its clip, through its transform).
bool HitsFrame(const UiFrame& frame, glm::vec2 canvasPoint);
// The axis-aligned box around the frame's rectangle in canvas coordinates.
Rect CanvasBounds(const UiFrame& frame);

}  // namespace eng::ui
