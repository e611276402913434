/*
 * Checks where row, column and grid layout groups put their children and what size they give them.
 * The fixture builds a group with numbered boxes, a test sets fields on the group and calls
 * Arrange, then compares the children's canvas rectangles with hand-worked numbers. The last test
 * goes through Canvas::BuildNodes instead, to show that the canvas triggers the same work.
 * Positions are in canvas units with y growing downwards, and the expected values include the
 * group's own corner at (100, 100).
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/case_name.h"

namespace eng::ui {
namespace {

class LayoutTest : public test::UiTest {
protected:
    // A 600x400 group at (100, 100) with children of the given sizes.
    template <class Group>
    Group& MakeGroup(std::vector<glm::vec2> sizes) {
        Canvas& canvas = MakeCanvas("Canvas");
        group = &Box(canvas.Owner(), "Group", 100, 100, 600, 400, false);
        for (size_t i = 0; i < sizes.size(); ++i) {
            children.push_back(&Box(*group, "Item" + std::to_string(i), 0, 0, sizes[i].x, sizes[i].y, false));
            // Pivots must not matter to where the group puts a child.
            children.back()->GetComponent<RectTransform>()->Pivot = {0.3f, 0.8f};
        }
        return group->AddComponent<Group>();
    }
    Rect At(size_t i) const { return children[i]->GetComponent<RectTransform>()->CanvasRect(); }

    SceneObject* group = nullptr;
    std::vector<SceneObject*> children;
};

struct RowCase {
    const char* what;
    Alignment alignment;
    bool vertical;
    std::vector<glm::vec2> expectedTopLefts;
};

class Rows : public LayoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Rows, PlacesChildrenBySpacingPaddingAndAlignment) {
    const RowCase& c = GetParam();
    LayoutGroup* layout = nullptr;
    if (c.vertical)
        layout = &MakeGroup<VerticalLayoutGroup>({{100, 50}, {200, 80}});
    else
        layout = &MakeGroup<HorizontalLayoutGroup>({{100, 50}, {200, 80}});
    // The order is left, top, right, bottom: 100 + 10 and 700 - 30 across, 100 + 20 and 500 - 40
    // down.
    layout->Padding = {10, 20, 30, 40};  // inner box: x 110..670, y 120..460
    layout->Spacing = 15;
    layout->ChildAlignment = c.alignment;
    layout->Arrange();
    for (size_t i = 0; i < c.expectedTopLefts.size(); ++i) {
        EXPECT_FLOAT_EQ(At(i).x, c.expectedTopLefts[i].x) << c.what << " child " << i;
        EXPECT_FLOAT_EQ(At(i).y, c.expectedTopLefts[i].y) << c.what << " child " << i;
    }
    EXPECT_FLOAT_EQ(At(1).width, 200.0f) << "sizes are kept";
}

// Along the group's direction the children move as one block: in the centred row the first starts
// at 110 + 245 / 2 = 232.5 and the next 100 + 15 further on. Across it each child is aligned
// alone: in 340 units a 50-high child starts at 120 + 145 = 265 and an 80-high one at 120 + 130 =
// 250.
INSTANTIATE_TEST_SUITE_P(
    Table, Rows,
    ::testing::Values(
        RowCase{"row, upper left", Alignment::UpperLeft, false, {{110, 120}, {225, 120}}},
        // block 315 wide in 560: 245 free; middle: 170 free in y for 50/80 high children
        RowCase{"row, middle centre", Alignment::MiddleCenter, false, {{232.5f, 265}, {347.5f, 250}}},
        RowCase{"row, lower right", Alignment::LowerRight, false, {{355, 410}, {470, 380}}},
        RowCase{"column, upper left", Alignment::UpperLeft, true, {{110, 120}, {110, 185}}},
        // block 145 high in 340: 195 free
        RowCase{"column, lower centre", Alignment::LowerCenter, true, {{340, 315}, {290, 380}}}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(LayoutTest, ControlledSizesShareTheRowAndFillTheCrossAxis) {
    // The unequal starting sizes must stop mattering once both Control flags are set.
    auto& layout = MakeGroup<HorizontalLayoutGroup>({{100, 50}, {200, 80}, {10, 10}});
    layout.Spacing = 30;
    layout.ControlChildWidth = true;
    layout.ControlChildHeight = true;
    layout.Arrange();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(At(i).width, 180.0f);  // (600 - 2 * 30) / 3
        EXPECT_FLOAT_EQ(At(i).height, 400.0f);
        EXPECT_FLOAT_EQ(At(i).x, 100.0f + 210.0f * static_cast<float>(i));
    }
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoRoomAndReverseFlipsTheOrder) {
    auto& layout = MakeGroup<VerticalLayoutGroup>({{100, 50}, {100, 60}, {100, 70}, {600, 400}});
    children[1]->SetActive(false);
    children[3]->AddComponent<LayoutElement>().IgnoreLayout = true;  // a background
    // Recorded before Arrange, because the pivot of (0.3, 0.8) already shifts this box to (-80,
    // -220), away from the group's corner.
    const Rect background = At(3);
    layout.ReverseArrangement = true;
    layout.Arrange();
    // Reversed, the 70-high child 2 comes first and child 0 follows at 100 + 70 = 170. Room kept
    // for the inactive child 1 would make that 230.
    EXPECT_FLOAT_EQ(At(2).y, 100.0f);
    EXPECT_FLOAT_EQ(At(0).y, 170.0f);
    EXPECT_FLOAT_EQ(At(3).x, background.x);
    EXPECT_FLOAT_EQ(At(3).y, background.y);
}

TEST_F(LayoutTest, GridsFillRowsFromTheTopLeftAndFitTheirRows) {
    auto& grid = MakeGroup<GridLayoutGroup>(std::vector<glm::vec2>(7, glm::vec2(30, 30)));
    grid.CellSize = {100, 50};
    grid.CellSpacing = {10, 10};
    grid.Arrange();  // five columns fit across 600
    // Five cells and their gaps take 540 units; a sixth would need 650. Index 6 is then row 1,
    // column 1, at (100 + 110, 100 + 60).
    EXPECT_EQ(grid.Columns(600), 5);
    EXPECT_FLOAT_EQ(At(4).x, 540.0f);
    EXPECT_FLOAT_EQ(At(6).x, 210.0f);
    EXPECT_FLOAT_EQ(At(6).y, 160.0f);
    EXPECT_FLOAT_EQ(At(6).width, 100.0f) << "cells set the size";

    // Seven cells in three columns need three rows, the last one partly filled. Centring adds (600
    // - 320) / 2 = 140 and (400 - 170) / 2 = 115 to the group's corner.
    grid.ConstraintCount = 3;
    grid.ChildAlignment = Alignment::MiddleCenter;
    grid.Arrange();  // a 320x170 block centred in 600x400
    EXPECT_FLOAT_EQ(At(0).x, 240.0f);
    EXPECT_FLOAT_EQ(At(0).y, 215.0f);
    EXPECT_FLOAT_EQ(At(4).x, 350.0f);
    EXPECT_FLOAT_EQ(At(4).y, 275.0f);

    grid.FitContent = true;
    grid.Fit(Rect{0, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(group->GetComponent<RectTransform>()->CanvasRect().height, 170.0f);
}

TEST_F(LayoutTest, TheCanvasArrangesWhenItWorksOutFramesAndASwitchedOffGroupFreezesItsChildren) {
    auto& layout = MakeGroup<HorizontalLayoutGroup>({{100, 50}, {100, 50}});
    layout.Spacing = 20;
    Canvas& canvas = *world.FindObjectOfType<Canvas>();
    canvas.BuildNodes({540, 960});
    EXPECT_FLOAT_EQ(At(1).x, 220.0f);
    layout.SetEnabled(false);
    // A group that still arranged would now move child 1 to 100 + 100 + 50 = 250, so an unchanged
    // 220 shows that it did not run.
    layout.Spacing = 50;
    canvas.BuildNodes({540, 960});
    EXPECT_FLOAT_EQ(At(1).x, 220.0f) << "left where the group put it";
}

}  // namespace
}  // namespace eng::ui
