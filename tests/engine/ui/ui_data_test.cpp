/*
 * Covers UI built from data, along with image, font and text-wrapping behaviour. The UiData tests
 * parse JSON text and hand it to AssetDatabase::InstantiateJson, which returns the root object, or
 * null when a value is bad; they then look objects up by path and compare component fields. The
 * remaining tests need no canvas: they exercise UIImage::DrawRect, font loading at label creation
 * and WrapLines directly.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui {
namespace {

class UiData : public test::UiTest {
protected:
    SceneObject* Build(const char* text) {
        // The JSON comes from the text argument; the path is the name that the bad-value test
        // expects to find in the log.
        return assets.InstantiateJson(Json::parse(text), "templates/screen.json", world.ActiveScene());
    }
    AssetDatabase assets{{KURLOS_CONTENT_DIR}};
};

TEST_F(UiData, ScreensAreAuthoredAsTemplates) {
    // ScrollView and Button refer to objects that appear further down in the JSON, so those
    // references can only be resolved once the objects exist. Their paths start below the root, as
    // the ones given to Find do. Content is a bare path and ends up at the RectTransform there,
    // while TargetGraphic names its component as well.
    SceneObject* screen = Build(R"({
      "name": "Screen",
      "components": [{"type": "Canvas", "SortOrder": 3, "ReferenceResolution": [720, 1280], "MatchWidthOrHeight": 1}],
      "children": [{
        "name": "Panel",
        "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-40, -40]},
          {"type": "UIImage", "Color": [1, 0.5, 0.5, 1], "Border": [8, 8, 8, 8], "Fill": "Radial360",
           "FillAmount": 0.25, "Greyscale": true},
          {"type": "CanvasGroup", "Alpha": 0.5, "Interactable": false},
          {"type": "VerticalLayoutGroup", "Spacing": 12, "Padding": [1, 2, 3, 4], "ChildAlignment": "LowerRight"},
          {"type": "ScrollView", "Content": "Panel/Play", "Horizontal": true, "DecelerationRate": 0.2}
        ],
        "children": [{
          "name": "Play",
          "components": [
            {"type": "RectTransform", "Pivot": [0, 1], "AnchoredPosition": [5, 6], "SizeDelta": [300, 120]},
            {"type": "Button", "PressedScale": 0.9, "TargetGraphic": {"object": "Panel/Play/Label", "component": "UIText"}}
          ],
          "children": [{
            "name": "Label",
            "components": [{"type": "UIText", "Text": "Play", "FontSize": 64, "Alignment": "UpperLeft", "WordWrap": false}]
          }]
        }]
      }]
    })");
    ASSERT_NE(screen, nullptr);
    auto* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortOrder(), 3);
    EXPECT_EQ(canvas->ReferenceResolution, glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(canvas->ScaleFor({540, 960}), 0.75f) << "matched by height";

    SceneObject* panel = screen->Find("Panel");
    EXPECT_EQ(panel->GetComponent<RectTransform>()->SizeDelta, glm::vec2(-40, -40));
    auto* image = panel->GetComponent<UIImage>();
    EXPECT_EQ(image->Fill, FillMethod::Radial360);
    EXPECT_TRUE(image->Greyscale);
    EXPECT_EQ(image->Border, glm::vec4(8));
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha, 0.5f);
    // Asking for the base type must find the derived group too.
    auto* layout = panel->GetComponent<LayoutGroup>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->IsA<VerticalLayoutGroup>());
    EXPECT_EQ(layout->ChildAlignment, Alignment::LowerRight);
    EXPECT_EQ(layout->Padding, glm::vec4(1, 2, 3, 4));

    SceneObject* play = screen->Find("Panel/Play");
    auto* scroll = panel->GetComponent<ScrollView>();
    EXPECT_EQ(scroll->Content.Get(), play->GetComponent<RectTransform>());
    EXPECT_TRUE(scroll->Horizontal);
    auto* button = play->GetComponent<Button>();
    EXPECT_FLOAT_EQ(button->PressedScale, 0.9f);
    auto* label = screen->Find("Panel/Play/Label")->GetComponent<UIText>();
    EXPECT_EQ(button->TargetGraphic.Get(), label);
    EXPECT_EQ(label->Text, "Play");
    EXPECT_EQ(label->TextAlignment, Alignment::UpperLeft);
    EXPECT_FALSE(label->WordWrap);
    // The JSON sets nothing of the kind on the button. The answer comes from the CanvasGroup on
    // its parent, Panel, so the button has to take its ancestors into account.
    EXPECT_FALSE(button->IsInteractable()) << "its canvas group is not interactable";
}

TEST_F(UiData, ABadValueNamesTheFileAndTheField) {
    // Has to exist before Build runs, or the message would be logged before anything captures it.
    LogCapture log;
    EXPECT_EQ(Build(R"({"name": "S", "components": [{"type": "UIText", "Alignment": "Sideways"}]})"),
              nullptr);
    EXPECT_TRUE(
        log.Contains("templates/screen.json: field 'components[0].Alignment': unknown value \"Sideways\""))
        << (log.Entries().empty() ? "" : log.Entries().front().message);
}

TEST(ImageAspect, APreservedAspectFitsInsideAndCentres) {
    World world;
    auto& image = world.CreateObject("Picture").AddComponent<UIImage>();
    image.SetTexture(Texture::FromImage(Image(40, 20)));  // 2:1
    EXPECT_FLOAT_EQ(image.DrawRect(Rect{0, 0, 100, 100}).width, 100.0f) << "off: the whole rectangle";
    image.PreserveAspect = true;
    // Width is the limit here: 100 wide at 2:1 is 50 high, leaving (100 - 50) / 2 = 25 above.
    const Rect wide = image.DrawRect(Rect{0, 0, 100, 100});
    EXPECT_FLOAT_EQ(wide.height, 50.0f);
    EXPECT_FLOAT_EQ(wide.y, 25.0f);
    // Height is the limit here: 100 high gives 200 wide, and half of the spare 100 is added to the
    // rectangle's own x, 10 + 50 = 60.
    const Rect tall = image.DrawRect(Rect{10, 0, 300, 100});
    EXPECT_FLOAT_EQ(tall.width, 200.0f);
    EXPECT_FLOAT_EQ(tall.x, 60.0f);
}

// Loading a font bakes its whole atlas, far too long for the frame in which a screen first shows.
TEST(LabelFont, IsLoadedWhenTheLabelIsBuiltBeforeItIsEverDrawn) {
    World world;
    AssetDatabase fonts({KURLOS_GENERATED_DIR});
    RegisterRenderAssets(fonts);
    const std::string bold = "fonts/DejaVuSans-Bold.ttf";
    // The font is a generated file, so a tree without it skips the test and does not fail it.
    // GTEST_SKIP also returns from the test body.
    if (!fonts.Exists(bold)) GTEST_SKIP() << "the build has not generated its fonts yet";
    SceneObject* label = fonts.InstantiateJson(
        Json::parse(R"({"name": "Label", "components": [{"type": "UIText", "Text": "DAY 1",
                        "Font": "fonts/DejaVuSans-Bold.ttf"}]})"),
        "templates/label.json", world.ActiveScene());
    ASSERT_NE(label, nullptr);
    // Nothing has ticked or drawn since the label was created, so instantiation alone must have
    // loaded the font.
    EXPECT_TRUE(fonts.IsLoaded(bold));
}

TEST(WordWrap, BreaksAtSpacesAndNewLines) {
    // Every character one unit wide.
    auto width = [](std::string_view s) { return static_cast<float>(s.size()); };
    // "the quick" is 9 wide and adding " brown" would make it 15, over the limit of 10.
    EXPECT_EQ(WrapLines("the quick brown fox", 10, true, width),
              (std::vector<std::string>{"the quick", "brown fox"}));
    // The newline ends the first line although there is room left; "bb cc" is then 5 wide, one too
    // many.
    EXPECT_EQ(WrapLines("a\nbb cc", 4, true, width), (std::vector<std::string>{"a", "bb", "cc"}));
    // An 11-wide word in 5 units stays whole on a line of its own and sticks out; it is not cut.
    EXPECT_EQ(WrapLines("unbreakable word", 5, true, width),
              (std::vector<std::string>{"unbreakable", "word"}));
    EXPECT_EQ(WrapLines("no wrap here", 3, false, width), (std::vector<std::string>{"no wrap here"}));
    EXPECT_EQ(WrapLines("", 3, true, width), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace eng::ui
