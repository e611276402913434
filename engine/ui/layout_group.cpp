/*
 * Lays out children by rewriting their RectTransforms. Fit changes the group's own SizeDelta, so
 * it has to run before Arrange, which pins the children inside the resulting rectangle. Both pick
 * children through the same filter, so measured and placed items agree. Rows and columns share one
 * routine that indexes vectors by axis, while the grid overrides both steps with its own cell
 * arithmetic.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {

// Looks at the child's own active flag, not its parents'. A disabled LayoutElement counts as
// absent, so its IgnoreLayout has no effect.
bool TakesPart(const SceneObject& child) {
    if (!child.ActiveSelf()) return false;
    const auto* element = child.GetComponent<LayoutElement>();
    return !element || !element->Enabled() || !element->IgnoreLayout;
}

}  // namespace

KURLOS_REGISTER(HorizontalLayoutGroup)
KURLOS_REGISTER(VerticalLayoutGroup)
KURLOS_REGISTER(GridLayoutGroup)

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (const auto& child : Owner().Children()) {
        if (!TakesPart(*child)) continue;
        // Children without a RectTransform are dropped here and leave no gap.
        if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    }
    if (ReverseArrangement) std::reverse(items.begin(), items.end());
    return items;
}

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& f) {
    f("CellSize", &GridLayoutGroup::CellSize);
    f("CellSpacing", &GridLayoutGroup::CellSpacing);
    f("ConstraintCount", &GridLayoutGroup::ConstraintCount);
}

// The result is at least 1, so callers can divide by it. A fixed ConstraintCount is used even when
// that many columns do not fit the width.
int GridLayoutGroup::Columns(float width) const {
    if (ConstraintCount > 0) return ConstraintCount;
    const float inner = width - Padding.x - Padding.z;
    const float step = CellSize.x + CellSpacing.x;
    if (step <= 0.0f) return 1;
    // n cells have n - 1 gaps, so one extra gap makes the width a whole number of steps: inner
    // 320, cell 100, spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a
    // column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + CellSpacing.x) / step + 1e-4f)));
}

void GridLayoutGroup::Arrange(const Rect& own) {
    const std::vector<RectTransform*> items = Items();
    if (items.empty()) return;
    const int columns = Columns(own.width);
    const int count = static_cast<int>(items.size());
    // A single part-filled row is aligned by the cells it has, not by the full column count.
    const int usedColumns = std::min(columns, count);
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block{usedColumns * CellSize.x + (usedColumns - 1) * CellSpacing.x,
                          rows * CellSize.y + (rows - 1) * CellSpacing.y};
    const glm::vec2 inner{own.width - Padding.x - Padding.z, own.height - Padding.y - Padding.w};
    const glm::vec2 align = AlignmentFactors(ChildAlignment);
    // A block larger than the inner area makes the difference negative, so a factor of 0.5 spreads
    // the overflow evenly over both sides.
    const glm::vec2 start = glm::vec2(own.x + Padding.x, own.y + Padding.y) + (inner - block) * align;
    for (int i = 0; i < count; ++i) {
        // With 3 columns, item 4 lands in column 1 of row 1, both counted from 0.
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        const glm::vec2 at = start + cell * (CellSize + CellSpacing);
        items[static_cast<size_t>(i)]->PinTopLeft(Rect{at.x, at.y, CellSize.x, CellSize.y}, own);
    }
}

// The current width fixes the column count and only the height changes. An empty grid has 0 rows
// and shrinks to its vertical padding.
void GridLayoutGroup::Fit(const Rect& parent) {
    auto* self = Owner().GetComponent<RectTransform>();
    if (!FitContent || !self) return;
    const Rect own = self->PlaceIn(parent);
    const int count = static_cast<int>(Items().size());
    const int columns = Columns(own.width);
    const int rows = (count + columns - 1) / columns;
    const float needed =
        Padding.y + Padding.w + (rows > 0 ? rows * CellSize.y + (rows - 1) * CellSpacing.y : 0.0f);
    // Adding the difference, rather than assigning the height, also works with stretched anchors,
    // where SizeDelta is only the part beyond the anchor box.
    self->SizeDelta.y += needed - own.height;
}

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f("Padding", &LayoutGroup::Padding);
    f("Spacing", &LayoutGroup::Spacing);
    f("ChildAlignment", &LayoutGroup::ChildAlignment);
    f("ControlChildWidth", &LayoutGroup::ControlChildWidth);
    f("ControlChildHeight", &LayoutGroup::ControlChildHeight);
    f("ReverseArrangement", &LayoutGroup::ReverseArrangement);
    f("FitContent", &LayoutGroup::FitContent);
}

// Does nothing when the group controls the children's main size: they then share the group's
// length, so they give no length to fit to. Otherwise children of 40 and 60 with Spacing 10 and
// padding 5 + 5 need 120.
void LayoutGroup::Fit(const Rect& parent) {
    auto* self = Owner().GetComponent<RectTransform>();
    const bool controlMain = vertical ? ControlChildHeight : ControlChildWidth;
    if (!FitContent || !self || controlMain) return;
    const int m = vertical ? 1 : 0;
    const Rect own = self->PlaceIn(parent);
    float needed = vertical ? Padding.y + Padding.w : Padding.x + Padding.z;
    int count = 0;
    for (const auto& child : Owner().Children()) {
        if (!TakesPart(*child)) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect natural = RectTransform::Place(own, rt->AnchorMin, rt->AnchorMax, rt->Pivot,
                                                  rt->AnchoredPosition, rt->SizeDelta);
        needed += vertical ? natural.height : natural.width;
        ++count;
    }
    if (count > 1) needed += Spacing * static_cast<float>(count - 1);
    const float current = vertical ? own.height : own.width;
    self->SizeDelta[m] += needed - current;
}

// The call goes through the virtual overload, so a grid runs its own version. Without a
// RectTransform the children are laid out in an empty rectangle.
void LayoutGroup::Arrange() {
    Arrange(Owner().GetComponent<RectTransform>() ? Owner().GetComponent<RectTransform>()->CanvasRect()
                                                  : Rect{});
}

void LayoutGroup::Arrange(const Rect& own) {
    const std::vector<RectTransform*> items = Items();
    // Needed before the gap count below, since size() - 1 is unsigned and would wrap round for an
    // empty list.
    if (items.empty()) return;

    // Work in (main, cross) axes so one routine serves rows and columns.
    const int m = vertical ? 1 : 0, c = 1 - m;
    const glm::vec2 innerMin{own.x + Padding.x, own.y + Padding.y};
    // Padding wider than the rectangle gives 0, so controlled children never get a negative size.
    const glm::vec2 innerSize{std::max(0.0f, own.width - Padding.x - Padding.z),
                              std::max(0.0f, own.height - Padding.y - Padding.w)};
    const bool controlMain = vertical ? ControlChildHeight : ControlChildWidth;
    const bool controlCross = vertical ? ControlChildWidth : ControlChildHeight;
    const glm::vec2 align = AlignmentFactors(ChildAlignment);
    const float gaps = Spacing * static_cast<float>(items.size() - 1);
    // Inner 320 with 3 items and Spacing 10 leaves (320 - 20) / 3 = 100 each.
    const float shared = std::max(0.0f, (innerSize[m] - gaps) / static_cast<float>(items.size()));

    std::vector<glm::vec2> sizes;
    sizes.reserve(items.size());
    float total = gaps;
    for (RectTransform* rt : items) {
        // A stretched child is measured against the group here, but pinning then collapses its
        // anchors, so later passes see a fixed size unless the group controls it.
        const Rect natural = RectTransform::Place(own, rt->AnchorMin, rt->AnchorMax, rt->Pivot,
                                                  rt->AnchoredPosition, rt->SizeDelta);
        glm::vec2 size{natural.width, natural.height};
        if (controlMain) size[m] = shared;
        if (controlCross) size[c] = innerSize[c];
        sizes.push_back(size);
        total += size[m];
    }

    // Inner 300, total 220 and factor 0.5 start the block 40 in.
    float along = innerMin[m] + (innerSize[m] - total) * align[m];
    for (size_t i = 0; i < items.size(); ++i) {
        glm::vec2 at;
        at[m] = along;
        // Across the row or column each child is aligned by its own size, not as a block.
        at[c] = innerMin[c] + (innerSize[c] - sizes[i][c]) * align[c];
        items[i]->PinTopLeft(Rect{at.x, at.y, sizes[i].x, sizes[i].y}, own);
        along += sizes[i][m] + Spacing;
    }
}

}  // namespace eng::ui
