#pragma once
// Layout groups place their active children in a row or a column inside their own rectangle,
// minus Padding, Spacing apart, as a block aligned by ChildAlignment. A child keeps its own size
// unless the group controls that size: along the row/column the controlled children share the
// room equally; across it they fill it. Children are pinned to the group's top-left corner, so a
// group switched off later leaves them where it put them. FitContent grows or shrinks the group
// along the row/column to hold its children exactly (the content of a scroll view).

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/sprite_batch.h"
#include "engine/ui/alignment.h"

namespace eng::ui {

class LayoutGroup : public Component {
    KURLOS_COMPONENT(LayoutGroup, Component)

public:
    glm::vec4 Padding{0.0f};  // left, top, right, bottom
    float Spacing = 0.0f;
    Alignment ChildAlignment = Alignment::UpperLeft;
    bool ControlChildWidth = false;
    bool ControlChildHeight = false;
    bool ReverseArrangement = false;
    bool FitContent = false;

    // Places the children inside `own` (this object's rectangle); the canvas calls it each time it
    // works out the frames.
    void Arrange(const Rect& own);
    // Arranges inside this object's current canvas rectangle.
    void Arrange();
    // With FitContent, sets this object's size along the row/column to what its children need,
    // `parent` being the parent's rectangle; the canvas calls it before working out this frame.
    void Fit(const Rect& parent);

    static void Describe(Fields<LayoutGroup>& f);

protected:
    explicit LayoutGroup(bool vertical = false) : vertical(vertical) {}

private:
    bool vertical;
};

class HorizontalLayoutGroup final : public LayoutGroup {
    KURLOS_COMPONENT(HorizontalLayoutGroup, LayoutGroup)

public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
    KURLOS_COMPONENT(VerticalLayoutGroup, LayoutGroup)

public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace eng::ui
