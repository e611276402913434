/*
 * Pins down how an anchored rectangle is resolved, first as plain arithmetic and then in a live
 * tree. The two tables call the static functions RectTransform::Place and Canvas::ScaleFactor with
 * bare values; the later tests build canvases and boxes, change fields and read the rectangles
 * back. Canvas units and screen pixels are both in play there: at the fixture's 540x960 screen a
 * unit is half a pixel whichever ratio the canvas matches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/case_name.h"

namespace eng::ui {
namespace {

// Anchors are fractions of the parent's size, the pivot a fraction of the rectangle's own.
// position is an offset in units, and sizeDelta is added to the size of the anchor box: it is the
// whole size when both anchors coincide, and a negative value insets a stretched box.
struct PlaceCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PlacesInsideTheParent) {
    const PlaceCase& c = GetParam();
    // A non-zero origin and unequal sides make a forgotten offset or a swapped axis show up in the
    // results.
    const Rect parent{100, 200, 400, 800};
    const Rect r = RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
}

// The last case uses nearly every term. Its anchors span x 200..400 and y 600..1000, a 200x400
// box. The pivot (0, 1) picks the bottom-left corner (200, 1000), the offset moves that to (210,
// 990), and taking off the pivot's share of the size, (0, 400), leaves (210, 590).
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(PlaceCase{"centred point anchor, centred pivot",
                                {0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {0, 0},
                                {100, 50},
                                {250, 575, 100, 50}},
                      PlaceCase{"top-left anchor and pivot, moved",
                                {0, 0},
                                {0, 0},
                                {0, 0},
                                {10, 20},
                                {30, 40},
                                {110, 220, 30, 40}},
                      PlaceCase{"bottom-right anchor, pivot at its own bottom-right",
                                {1, 1},
                                {1, 1},
                                {1, 1},
                                {-5, -5},
                                {60, 60},
                                {435, 935, 60, 60}},
                      PlaceCase{
                          "full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 800}},
                      PlaceCase{"stretch with a 20-unit inset",
                                {0, 0},
                                {1, 1},
                                {0.5f, 0.5f},
                                {0, 0},
                                {-40, -40},
                                {120, 220, 360, 760}},
                      PlaceCase{"horizontal stretch, top band",
                                {0, 0},
                                {1, 0},
                                {0.5f, 0},
                                {0, 10},
                                {0, 100},
                                {100, 210, 400, 100}},
                      PlaceCase{"pivot moves the rectangle around the anchor point",
                                {0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {1, 0},
                                {0, 0},
                                {100, 50},
                                {200, 600, 100, 50}},
                      PlaceCase{"stretch box with an off-centre pivot and offset",
                                {0.25f, 0.5f},
                                {0.75f, 1},
                                {0, 1},
                                {10, -10},
                                {0, 0},
                                {210, 590, 200, 400}}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, MixesWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    // The width ratio is raised to 1 - match, the height ratio to match, and the two are
    // multiplied. For 2160x1920 at 0.5 that is the square root of 2 * 1, where a plain average
    // would give 1.5.
    EXPECT_NEAR(Canvas::ScaleFactor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, Scaling,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f},
                                           ScaleCase{{540, 960}, 0.5f, 0.5f},
                                           ScaleCase{{1080, 2400}, 0.0f, 1.0f},   // tall phone, width matched
                                           ScaleCase{{1080, 2400}, 1.0f, 1.25f},  // height matched
                                           ScaleCase{{2160, 1920}, 0.5f, 1.41421f}),  // geometric mean
                         [](const auto& info) {
                             // gtest wants unique names without punctuation, so the match goes in
                             // as a percentage: 0.5 becomes Match50, and the two 1080x2400 cases
                             // stay apart as Match0 and Match100.
                             const ScaleCase& c = info.param;
                             return "Screen" + std::to_string(int(c.screen.x)) + "x" +
                                    std::to_string(int(c.screen.y)) + "Match" +
                                    std::to_string(int(c.match * 100));
                         });

using RectTree = test::UiTest;

TEST_F(RectTree, ChildrenFollowTheirParentsAndTheCanvasFillsTheScaledScreen) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.MatchWidthOrHeight = 0.0f;
    input.SetScreenSize({540, 1200});  // taller than the reference: the canvas grows downwards
    SceneObject& panel = Box(canvas.Owner(), "Panel", 0, 0, 0, 0, false);
    auto* rt = panel.GetComponent<RectTransform>();
    // Both anchors lie on the parent's bottom edge and the pivot on the bar's own, so the bar
    // spans y 2400 - 300 = 2100 to 2400. Across, 1080 - 100 = 980 units are centred, which puts x
    // at 50.
    rt->AnchorMin = {0, 1};
    rt->AnchorMax = {1, 1};
    rt->Pivot = {0.5f, 1};
    rt->SizeDelta = {-100, 300};  // a bottom bar inset 50 each side
    SceneObject& button = Box(panel, "Button", 10, 20, 200, 100, false);

    // Width alone sets the scale, 540 / 1080 = 0.5, so 1200 pixels of height become 2400 units.
    EXPECT_FLOAT_EQ(canvas.SizeFor({540, 1200}).y, 2400.0f);
    const Rect bar = rt->CanvasRect();
    EXPECT_FLOAT_EQ(bar.x, 50.0f);
    EXPECT_FLOAT_EQ(bar.y, 2100.0f);
    EXPECT_FLOAT_EQ(bar.width, 980.0f);
    const Rect b = button.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(b.x, 60.0f);
    EXPECT_FLOAT_EQ(b.y, 2120.0f);

    // Nothing is rebuilt between the edit and the read, so CanvasRect has to work from the
    // parents' current fields: 2400 - 200 - 300 + 20 = 1920.
    rt->AnchoredPosition.y = -200;  // the bar slides up; its child goes with it
    EXPECT_FLOAT_EQ(button.GetComponent<RectTransform>()->CanvasRect().y, 1920.0f);
    button.SetLocalPosition({5, 0, 0});  // transform moves add on top (tweens)
    EXPECT_FLOAT_EQ(button.GetComponent<RectTransform>()->CanvasRect().x, 65.0f);
}

TEST_F(RectTree, ScreenPointsMapThroughTheCanvasScaleAndTheObjectsOwnScale) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& panel = Box(canvas.Owner(), "Panel", 200, 400, 400, 200, false);
    auto* rt = panel.GetComponent<RectTransform>();
    // Box placed the top-left pivot at (200, 400). Moving the pivot to the centre keeps that point
    // fixed and shifts the rectangle around it.
    rt->Pivot = {0.5f, 0.5f};  // the box now spans canvas x 0..400, y 300..500
    EXPECT_EQ(ScreenToCanvas(panel, {100, 200}), glm::vec2(200, 400));
    const Rect onScreen = ScreenRectOf(panel);
    EXPECT_FLOAT_EQ(onScreen.x, 0.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 150.0f);
    EXPECT_FLOAT_EQ(onScreen.width, 200.0f);
    EXPECT_TRUE(RectContainsScreenPoint(panel, Px(390, 310)));
    panel.SetLocalScale({0.5f, 0.5f, 1.0f});  // about its centre: x 100..300, y 350..450
    EXPECT_FALSE(RectContainsScreenPoint(panel, Px(390, 310)));
    EXPECT_TRUE(RectContainsScreenPoint(panel, Px(290, 440)));
    EXPECT_FLOAT_EQ(ScreenRectOf(panel).width, 100.0f);
}

}  // namespace
}  // namespace eng::ui
