#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the cameras by the renderer.
//
// Scaling: the canvas is laid out in units of its ReferenceResolution (a 1080x1920 portrait phone by
// default) and scaled onto the screen by one factor that mixes, in log space, the width ratio
// (MatchWidthOrHeight 0) and the height ratio (1). The canvas rectangle is the screen divided by
// that factor, so anchors reach the real screen edges on any aspect.
//
// Sorting: canvases draw lowest SortOrder first (equal orders in the order they were enabled) and
// the last drawn is the first to be hit. A canvas inside another canvas is part of it, unless it
// overrides sorting: then it draws in its own place by its own order (pop-ups over screens).
// Disabling the Canvas component hides the whole tree and takes it out of hit tests.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_frame.h"

namespace eng::ui {

class Canvas final : public Component {
    KURLOS_COMPONENT(Canvas, Component)

public:
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;

    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool on);

    // Draws in a place of its own rather than as part of an enclosing canvas.
    bool IsSeparate() const;
    // The outermost canvas this one sits in (itself when it is outermost).
    const Canvas& RootCanvas() const;
    // Active, enabled, and so is every canvas it sits in.
    bool IsShown() const;

    static float ScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
    // Screen pixels per canvas unit, and the canvas size, for a screen of this many pixels (the
    // outermost canvas decides).
    float ScaleFor(glm::vec2 screen) const;
    glm::vec2 SizeFor(glm::vec2 screen) const;

    // This canvas's objects in draw order with their frames, worked out now (layout groups arrange
    // their children on the way). Nested separate canvases are left to themselves.
    const std::vector<UiNode>& BuildNodes(glm::vec2 screen);

    // Draws into the screen now (the renderer's overlay calls this).
    void Draw();

    // The separate, shown canvases of a world, bottom first.
    static std::vector<Canvas*> InDrawOrder(World& world);

    static void Describe(Fields<Canvas>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();

    int sortOrder = 0;
    bool overrideSorting = false;
    int overlay = 0;
    std::vector<UiNode> nodes;
};

// Screen pixels (origin top-left, the input's screen) to the canvas units of the object's canvas.
glm::vec2 ScreenToCanvas(const SceneObject& object, glm::vec2 screen);
// The object's rectangle on the screen (the box around it when scaled or turned), in pixels.
Rect ScreenRectOf(const SceneObject& object);
// Whether a screen point lies on the object's rectangle (through its scale and rotation).
bool RectContainsScreenPoint(const SceneObject& object, glm::vec2 screen);

}  // namespace eng::ui
