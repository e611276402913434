// The endless colour strip, driven through the pointer as a finger drives it: where its markers
// sit, how it wraps without a visible jump, which colours pass the cursor, how a fling settles,
// and how the reset runs back to her colour; also the strip with nothing to show or nowhere to
// go back to, and a frame that took no time.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "game/ui/color_palette/color_palette_scroll.h"
#include "game/ui/color_palette/color_palette_settings.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

using Colours = std::vector<std::shared_ptr<HairColorObject>>;

class ColorPaletteTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Time().fixedStep = 1.0f / 60.0f;
        dir.Write("swatch.json", R"({"name": "Swatch", "components": [
            {"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "ColorPaletteItem"}]})");
        settings = std::make_shared<ColorPaletteSettings>();
        settings->colorPaletteItemTemplate = "swatch.json";
        settings->snapDuration = 0.2f;
        settings->stopInertiaAtVelocity = 50.0f;
        settings->decelerationRate = 0.05f;
        settings->resetSpeedMultiplier = 600.0f;
        db.SetSettingsInstance(ColorPaletteSettings::StaticType(), settings);

        eng::ui::Canvas& canvas = MakeCanvas("UI");
        canvas.Owner().AddComponent<eng::ui::RectTransform>().Stretch();
        eng::SceneObject& root = canvas.Owner().CreateChild("Palette");
        auto& rect = root.AddComponent<eng::ui::RectTransform>();
        rect.SizeDelta = {500.0f, 120.0f};
        palette = &root.AddComponent<ColorPaletteScroll>();
        eng::SceneObject& viewport = root.CreateChild("Viewport");
        viewport.AddComponent<eng::ui::RectTransform>().Stretch();
        viewport.AddComponent<eng::ui::UIImage>();
        strip = &viewport.AddComponent<ColorPaletteScrollRect>();
        eng::SceneObject& content = viewport.CreateChild("Content");
        content.AddComponent<eng::ui::RectTransform>().SizeDelta = {0.0f, 100.0f};
        strip->Content = content.GetComponent<eng::ui::RectTransform>();
        eng::SceneObject& cursor = root.CreateChild("Cursor");
        cursor.AddComponent<eng::ui::RectTransform>().SizeDelta = {10.0f, 10.0f};
        palette->ScrollRect = strip;
        palette->Cursor = cursor.GetComponent<eng::ui::RectTransform>();
        changes = eng::Subscription(palette->OnChangeItem, [this](ColorPaletteItem* item) {
            changed.push_back(item->HairColorObject()->Name());
        });
        started = eng::Subscription(palette->OnStartMoving, [this] { ++startedMoving; });
        stopped = eng::Subscription(palette->OnStopMoving, [this] { ++stoppedMoving; });
    }

    // Colours "A", "B", ... whose main materials are "HairA", "HairB", ...
    static Colours MakeColours(int count) {
        Colours colours;
        for (int i = 0; i < count; ++i) {
            auto colour = std::make_shared<HairColorObject>();
            const std::string name(1, static_cast<char>('A' + i));
            colour->SetName(name);
            colour->Material = std::make_shared<eng::Material>();
            colour->Material->SetName("Hair" + name);
            colours.push_back(colour);
        }
        return colours;
    }

    std::string Order() const {
        std::string order;
        for (const auto& item : palette->Items()) order += item->HairColorObject()->Name();
        return order;
    }
    float Offset(const std::string& name) const {
        for (const auto& item : palette->Items())
            if (item->HairColorObject()->Name() == name) return palette->OffsetFromCursor(*item);
        ADD_FAILURE() << "no swatch " << name;
        return 0.0f;
    }
    // The palette's middle on the screen (pixels are half canvas units here).
    glm::vec2 Middle() const {
        const eng::Rect r = palette->GetComponent<eng::ui::RectTransform>()->CanvasRect();
        return Px(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
    // Moves the row by hand, as one frame's drag would.
    void Slide(float dx) {
        strip->OnLayoutRebuilt();
        strip->Content->AnchoredPosition.x += dx;
        palette->UpdateItems();
    }
    void Frame() {
        world.Tick(1.0f / 60.0f);
        input.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    testing_support::TempDir dir;
    eng::AssetDatabase db{{dir.Path()}};
    std::shared_ptr<ColorPaletteSettings> settings;
    ColorPaletteScroll* palette = nullptr;
    ColorPaletteScrollRect* strip = nullptr;
    std::vector<std::string> changed;
    int startedMoving = 0, stoppedMoving = 0;
    eng::Subscription changes, started, stopped;
};

TEST_F(ColorPaletteTest, FiveSwatchesWrapAtTheMarkersWithoutAJumpAsTheyAreDraggedRight) {
    palette->SetupItems(MakeColours(5), "");
    EXPECT_FLOAT_EQ(palette->LeftBoundary()->AnchoredPosition.x, -225.0f);
    EXPECT_FLOAT_EQ(palette->RightBoundary()->AnchoredPosition.x, 225.0f);
    EXPECT_EQ(palette->LeftBoundary()->Owner().Name(), "Left Cursor");
    // The newest colour under the cursor, enough of the others in front to reach past the marker.
    EXPECT_EQ(Order(), "CDEAB");
    EXPECT_NEAR(Offset("A"), 0.0f, 1e-3f);
    EXPECT_TRUE(changed.empty()) << "setting up recolours nothing";

    // A slow drag to the right, 30 canvas units (15 pixels) a frame, 600 units in all.
    input.PointerDown(0, Middle());
    Frame();
    int wraps = 0;
    std::string last = Order();
    std::map<std::string, float> before;
    for (int step = 1; step <= 20; ++step) {
        for (const char* name : {"A", "B", "C", "D", "E"}) before[name] = Offset(name);
        input.PointerMove(0, Middle() + glm::vec2(15.0f * static_cast<float>(step), 0.0f));
        Frame();
        SCOPED_TRACE(step);
        // Every swatch went exactly as far as the finger, but the one a wrap took to the front.
        const bool wrapped = Order() != last;
        for (const auto& item : palette->Items()) {
            const std::string name = item->HairColorObject()->Name();
            if (wrapped && item == palette->Items().front()) continue;
            EXPECT_NEAR(Offset(name) - before[name], 30.0f, 1e-2f) << name;
        }
        if (wrapped) {
            ++wraps;
            EXPECT_EQ(Order().substr(1), last.substr(0, 4)) << "the last swatch moved to the front";
            last = Order();
        }
        EXPECT_LE(palette->OffsetFromCursor(*palette->Items().front()), -225.0f);
        for (size_t i = 1; i < palette->Items().size(); ++i)
            EXPECT_NEAR(palette->OffsetFromCursor(*palette->Items()[i]) -
                            palette->OffsetFromCursor(*palette->Items()[i - 1]),
                        100.0f, 1e-2f);
    }
    input.PointerUp(0, Middle() + glm::vec2(300.0f, 0.0f));
    // C started 300 left of the cursor: it passed -225 after 75 units, then one more every 100.
    EXPECT_EQ(wraps, 6);
    // The first move names the colour under the cursor; then the colours left of it came past.
    EXPECT_EQ(changed, (std::vector<std::string>{"A", "E", "D", "C", "B", "A", "E"}));
    EXPECT_EQ(palette->Items().size(), 5u) << "no swatch is ever made or lost";
}

TEST_F(ColorPaletteTest, AFlingGlidesOutSnapsOntoTheNearestSwatchAndThenStops) {
    palette->SetupItems(MakeColours(7), "");
    input.PointerDown(0, Middle());
    Frame();
    for (int step = 1; step <= 4; ++step) {
        input.PointerMove(0, Middle() - glm::vec2(30.0f * static_cast<float>(step), 0.0f));
        Frame();
    }
    input.PointerUp(0, Middle() - glm::vec2(120.0f, 0.0f));
    EXPECT_EQ(startedMoving, 1);
    EXPECT_LT(strip->Velocity(), -settings->stopInertiaAtVelocity) << "let go fast: it glides";
    int frames = 0;
    while (stoppedMoving == 0 && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(stoppedMoving, 1) << "the glide ends";
    EXPECT_EQ(strip->Velocity(), 0.0f);
    EXPECT_TRUE(palette->IsSnapping());
    Frames(static_cast<int>(settings->snapDuration * 60.0f) + 2);
    EXPECT_FALSE(palette->IsSnapping());
    ASSERT_NE(palette->CurrentSelectedItem(), nullptr);
    EXPECT_NEAR(palette->OffsetFromCursor(*palette->CurrentSelectedItem()), 0.0f, 0.05f);
    EXPECT_GE(changed.size(), 3u) << "a fling runs past several colours";
    EXPECT_EQ(stoppedMoving, 1);
}

TEST_F(ColorPaletteTest, TheResetRunsTheColoursInBetweenOvershootsByAQuarterAndSnapsBack) {
    // Her hair wears C: C comes first under the cursor. Nine swatches keep three on either side.
    palette->SetupItems(MakeColours(9), "HairC (Instance)");
    ASSERT_NE(palette->DefaultColorItem(), nullptr);
    EXPECT_EQ(palette->DefaultColorItem()->HairColorObject()->Name(), "C");
    EXPECT_NEAR(Offset("C"), 0.0f, 1e-3f);
    // The strip three swatches to the left, a little at a time: D under the cursor, C 300 left.
    for (int i = 0; i < 30; ++i) Slide(-10.0f);
    ASSERT_EQ(changed, (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_NEAR(Offset("C"), -300.0f, 1e-2f);
    changed.clear();

    palette->ResetDefault();
    float furthest = Offset("C");
    int frames = 0;
    while (palette->IsResetting() && frames < 600) {
        Frame();
        ++frames;
        furthest = std::max(furthest, Offset("C"));
    }
    EXPECT_FALSE(palette->IsResetting());
    EXPECT_EQ(changed, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_NEAR(furthest, 25.0f, 0.5f) << "a quarter swatch past her colour";
    EXPECT_NEAR(Offset("C"), 0.0f, 0.05f);
    EXPECT_EQ(stoppedMoving, 0) << "the reset does not bring the controls back by itself";
}

struct EdgeCase {
    std::string name;
    int colours;
    std::string start;
    std::vector<glm::vec2> curve;
};

class ColorPaletteEdges : public ColorPaletteTest, public testing::WithParamInterface<EdgeCase> {};

// Nothing to show, no swatch of hers to return to, a speed curve that touches zero: the strip
// neither crashes nor hangs, and its reset always ends.
TEST_P(ColorPaletteEdges, ResettingAlwaysEndsWithoutACrash) {
    const EdgeCase& c = GetParam();
    settings->resetSpedOverDistanceCurve = c.curve;
    palette->SetupItems(MakeColours(c.colours), c.start);
    for (int i = 0; i < 15; ++i) Slide(-10.0f);
    const size_t changesBefore = changed.size();
    palette->ResetDefault();
    int frames = 0;
    while ((palette->IsResetting() || palette->IsSnapping()) && frames < 1200) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 1200) << "the reset arrives";
    if (c.colours == 0) {
        EXPECT_EQ(palette->CurrentSelectedItem(), nullptr);
        return;
    }
    if (!palette->DefaultColorItem()) {
        // Nowhere to go back to: it settles where it is and forgets its colour, so the next move
        // names the colour under the cursor again.
        EXPECT_EQ(palette->CurrentSelectedItem(), nullptr);
        Slide(1.0f);
        EXPECT_EQ(changed.size(), changesBefore + 1);
    } else {
        EXPECT_NEAR(palette->OffsetFromCursor(*palette->DefaultColorItem()), 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorPaletteEdges,
    testing::Values(EdgeCase{"EmptyCollection", 0, "", {}}, EdgeCase{"NoSwatchOfHers", 5, "HairZ", {}},
                    EdgeCase{"SpeedCurveAtZero", 5, "HairA", {{0.0f, 0.0f}, {1.0f, 0.0f}}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST_F(ColorPaletteTest, AFrameThatTookNoTimeLeavesTheSpeedAsItWas) {
    palette->SetupItems(MakeColours(5), "");
    input.PointerDown(0, Middle());
    Frame();
    input.PointerMove(0, Middle() + glm::vec2(20.0f, 0.0f));
    Frame();
    ASSERT_TRUE(strip->IsDragging());
    const float speed = strip->Velocity();
    input.PointerMove(0, Middle() + glm::vec2(30.0f, 0.0f));
    strip->Step(0.0f);
    EXPECT_TRUE(std::isfinite(strip->Velocity()));
    EXPECT_EQ(strip->Velocity(), speed);
}

TEST_F(ColorPaletteTest, LetGoWithoutSpeedItSnapsAtOnce) {
    palette->SetupItems(MakeColours(5), "");
    input.PointerDown(0, Middle());
    Frame();
    input.PointerMove(0, Middle() + glm::vec2(20.0f, 0.0f));
    strip->StopMovement();
    input.PointerUp(0, Middle() + glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(stoppedMoving, 1) << "the controls come back";
    EXPECT_TRUE(palette->IsSnapping());
}

}  // namespace
}  // namespace kurlos
