#pragma once
// Layout groups place their active children in a row or a column inside their own rectangle,
// minus Padding, Spacing apart, as a block aligned by ChildAlignment. A child keeps its own size
// unless the group controls that size: along the row/column the controlled children share the
// room equally; across it they fill it. Children are pinned to the group's top-left corner, so a
// group switched off later leaves them where it put them. FitContent grows or shrinks the group
// along the row/column to hold its children exactly (the content of a scroll view).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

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
    virtual void Arrange(const Rect& own);
    // Arranges inside this object's current canvas rectangle.
    void Arrange();
    // With FitContent, sets this object's size along the row/column to what its children need,
    // `parent` being the parent's rectangle; the canvas calls it before working out this frame.
    virtual void Fit(const Rect& parent);

    static void Describe(Fields<LayoutGroup>& f);

protected:
    explicit LayoutGroup(bool vertical = false) : vertical(vertical) {}
    // The children that take part, in order.
    std::vector<class RectTransform*> Items() const;

private:
    bool vertical;
};

// A grid of equal cells, filled row by row from the top-left: ConstraintCount columns, or as many as
// fit across when it is 0. The block of cells is aligned by ChildAlignment; FitContent sets the
// height to the rows needed. Spacing and the Control flags of the row/column groups do not apply.
class GridLayoutGroup : public LayoutGroup {
    KURLOS_COMPONENT(GridLayoutGroup, LayoutGroup)

public:
    glm::vec2 CellSize{100.0f};
    glm::vec2 CellSpacing{0.0f};
    int ConstraintCount = 0;

    // Columns for a rectangle this wide.
    int Columns(float width) const;
    using LayoutGroup::Arrange;
    void Arrange(const Rect& own) override;
    void Fit(const Rect& parent) override;

    static void Describe(Fields<GridLayoutGroup>& f);
};

class HorizontalLayoutGroup : public LayoutGroup {
    KURLOS_COMPONENT(HorizontalLayoutGroup, LayoutGroup)

public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
    KURLOS_COMPONENT(VerticalLayoutGroup, LayoutGroup)

public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace eng::ui
