#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {

bool TakesPart(const SceneObject& child) {
    if (!child.ActiveSelf()) return false;
    const auto* element = child.GetComponent<LayoutElement>();
    return !element || !element->Enabled() || !element->IgnoreLayout;
}

}  // namespace

KURLOS_REGISTER(HorizontalLayoutGroup)
KURLOS_REGISTER(VerticalLayoutGroup)

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f("Padding", &LayoutGroup::Padding);
    f("Spacing", &LayoutGroup::Spacing);
    f("ChildAlignment", &LayoutGroup::ChildAlignment);
    f("ControlChildWidth", &LayoutGroup::ControlChildWidth);
    f("ControlChildHeight", &LayoutGroup::ControlChildHeight);
    f("ReverseArrangement", &LayoutGroup::ReverseArrangement);
    f("FitContent", &LayoutGroup::FitContent);
}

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

void LayoutGroup::Arrange() {
    Arrange(Owner().GetComponent<RectTransform>() ? Owner().GetComponent<RectTransform>()->CanvasRect()
                                                  : Rect{});
}

void LayoutGroup::Arrange(const Rect& own) {
    std::vector<RectTransform*> items;
    for (const auto& child : Owner().Children()) {
        if (!TakesPart(*child)) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    }
    if (items.empty()) return;
    if (ReverseArrangement) std::reverse(items.begin(), items.end());

    // Work in (main, cross) axes so one routine serves rows and columns.
    const int m = vertical ? 1 : 0, c = 1 - m;
    const glm::vec2 innerMin{own.x + Padding.x, own.y + Padding.y};
    const glm::vec2 innerSize{std::max(0.0f, own.width - Padding.x - Padding.z),
                              std::max(0.0f, own.height - Padding.y - Padding.w)};
    const bool controlMain = vertical ? ControlChildHeight : ControlChildWidth;
    const bool controlCross = vertical ? ControlChildWidth : ControlChildHeight;
    const glm::vec2 align = AlignmentFactors(ChildAlignment);
    const float gaps = Spacing * static_cast<float>(items.size() - 1);
    const float shared = std::max(0.0f, (innerSize[m] - gaps) / static_cast<float>(items.size()));

    std::vector<glm::vec2> sizes;
    sizes.reserve(items.size());
    float total = gaps;
    for (RectTransform* rt : items) {
        const Rect natural = RectTransform::Place(own, rt->AnchorMin, rt->AnchorMax, rt->Pivot,
                                                  rt->AnchoredPosition, rt->SizeDelta);
        glm::vec2 size{natural.width, natural.height};
        if (controlMain) size[m] = shared;
        if (controlCross) size[c] = innerSize[c];
        sizes.push_back(size);
        total += size[m];
    }

    float along = innerMin[m] + (innerSize[m] - total) * align[m];
    for (size_t i = 0; i < items.size(); ++i) {
        glm::vec2 at;
        at[m] = along;
        at[c] = innerMin[c] + (innerSize[c] - sizes[i][c]) * align[c];
        items[i]->PinTopLeft(Rect{at.x, at.y, sizes[i].x, sizes[i].y}, own);
        along += sizes[i][m] + Spacing;
    }
}

}  // namespace eng::ui
