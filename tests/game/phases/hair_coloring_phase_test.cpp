// The hair colouring phase on a customer with a two-material hair: the strip recolours her as it
// moves and fulfils her request, confirming twice chooses once, a confirmed choice stands however
// the strip is moved, and a reset with no swatch of hers brings her own hair back.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/phases/hair_coloring_phase.h"
#include "game/ui/color_palette/color_palette_settings.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/game/phases/counting_levels.h"

namespace kurlos {
namespace {

using phases_test::CountingLevels;

// Drives the phase with its screen, strip and tool on a dressed customer, without pointer input:
// the tests shift the strip's content and invoke the buttons' OnClick themselves. SetUp registers
// the settings and fills a blackboard, from which the phase gets its collaborators. Enter() then
// starts the entry sequence and puts colours on the strip, and has to come before the first
// Slide(). Results are read from the material on the customer's hair, from the phase and from the
// level controller's count of completions.
class HairColoringPhaseTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        Dress();
        // The swatch size sets the scale of the slides below: ten units name a colour, a hundred
        // move on to another one.
        dir.Write("swatch.json", R"({"name": "Swatch", "components": [
            {"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "ColorPaletteItem"}]})");
        auto palette = std::make_shared<ColorPaletteSettings>();
        palette->colorPaletteItemTemplate = "swatch.json";
        db.SetSettingsInstance(ColorPaletteSettings::StaticType(), palette);
        auto timing = std::make_shared<HairColoringToolSettings>();
        // Half a second is 30 frames at 60 a second, so the 45 frames run after a confirm outlast
        // the delay.
        timing->chooseHairDelay = 0.5f;
        db.SetSettingsInstance(HairColoringToolSettings::StaticType(), timing);

        bb = std::make_shared<Blackboard>();
        level = std::make_shared<KurlosLevel>();
        // The blackboard gets a raw pointer, so the fixture's shared_ptr has to keep the level
        // alive as long as the phase may use it.
        bb->Add(level.get());
        bb->Add(&lvlCData);
        bb->Add(customer);
        BuildScreen();
        tool = &world.CreateObject("HairColoringTool").AddComponent<HairColoringTool>();
        tool->SetEnabled(false);
        bb->Add(tool);
        eng::SceneObject& flow = world.CreateObject("Flow");
        levels = &flow.AddComponent<CountingLevels>();
        levels->globalLevelIndex = 2;
        levels->displayableLevel = 3;
        phase = &flow.CreateChild("HairColoring").AddComponent<HairColoringPhase>();
        // The blackboard, by now holding the screen and the tool, and the level controller are set
        // before ResetPhase, so that the reset has them to work on.
        phase->SetBB(bb);
        phase->SetLevelController(levels);
        phase->ResetPhase();
        phase->Disable();
    }

    void BuildScreen() {
        eng::SceneObject& ui = world.CreateObject("HairColoringScreen");
        // The screen stays inactive until its references are wired, so that no component goes live
        // with a null strip, content or button.
        ui.SetActive(false);
        ui.AddComponent<eng::ui::Canvas>();
        ui.AddComponent<eng::ui::RectTransform>().Stretch();
        screen = &ui.AddComponent<HairColoringScreen>();
        eng::SceneObject& root = ui.CreateChild("Palette");
        root.AddComponent<eng::ui::RectTransform>().SizeDelta = {700.0f, 120.0f};
        palette = &root.AddComponent<ColorPaletteScroll>();
        eng::SceneObject& viewport = root.CreateChild("Viewport");
        viewport.AddComponent<eng::ui::RectTransform>().Stretch();
        strip = &viewport.AddComponent<ColorPaletteScrollRect>();
        eng::SceneObject& content = viewport.CreateChild("Content");
        strip->Content = &content.AddComponent<eng::ui::RectTransform>();
        palette->ScrollRect = strip;
        palette->Cursor = &root.CreateChild("Cursor").AddComponent<eng::ui::RectTransform>();
        eng::SceneObject& buttons = ui.CreateChild("Controls");
        controls = &buttons.AddComponent<RVConfirmCancelControls>();
        auto button = [&](const char* name) {
            eng::SceneObject& o = buttons.CreateChild(name);
            o.AddComponent<eng::ui::RectTransform>();
            return &o.AddComponent<eng::ui::Button>();
        };
        controls->ResetButton = button("Reset");
        controls->ConfirmButton = button("Confirm");
        controls->RVButton = button("RV");
        screen->ColorPalette = palette;
        screen->RVConfirmCancelControls = controls;
        ui.SetActive(true);
        bb->Add(screen);
    }

    // Enters with seven colours on the strip, the first "A"; `hers` names the one her hair wears.
    void Enter(const std::string& hers = "") {
        phase->Enable();
        phase->StartSequence(phase->Enter());
        std::vector<std::shared_ptr<HairColorObject>> colours;
        for (int i = 0; i < 7; ++i) {
            auto colour = std::make_shared<HairColorObject>();
            const std::string name(1, static_cast<char>('A' + i));
            colour->SetName(name);
            colour->Address = std::make_shared<DisplayableInventoryItem>();
            // Both materials of a colour get the same value, so HairColour() reads the same
            // whichever of them is on the hair. Red alone tells the seven apart: 0.1 for "A", 0.4
            // for "D", 0.7 for "G".
            for (auto* material : {&colour->Material, &colour->TransitionMaterial}) {
                *material = eng::Material::Create("Kurlos/Toon", "Hair" + name);
                (*material)->SetColor("_Color",
                                      glm::vec4(0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 1.0f));
            }
            colours.push_back(colour);
        }
        // A name that none of the colours bears leaves the palette without a default item, which
        // the reset test relies on.
        palette->SetupItems(colours, hers);
    }
    // Calls the layout callback and the palette's update by hand, so a slide takes effect at once
    // with no frame run. Slides add up, since dx is added to the position.
    void Slide(float dx) {
        strip->OnLayoutRebuilt();
        strip->Content->AnchoredPosition.x += dx;
        palette->UpdateItems();
    }
    glm::vec4 HairColour() const {
        return customer->GetMixerCharacter()->Hair()->Renderer()->SharedMaterials()[0]->GetColor("_Color");
    }
    // Needs a selected swatch, so call it only after a Slide(). It returns the palette's own
    // object and not a copy, which lets a test compare addresses.
    const HairColorObject& Current() const { return *palette->CurrentSelectedItem()->HairColorObject(); }

    std::shared_ptr<Blackboard> bb;
    std::shared_ptr<KurlosLevel> level;
    LvlCData lvlCData;
    HairColoringScreen* screen = nullptr;
    ColorPaletteScroll* palette = nullptr;
    ColorPaletteScrollRect* strip = nullptr;
    RVConfirmCancelControls* controls = nullptr;
    HairColoringTool* tool = nullptr;
    CountingLevels* levels = nullptr;
    HairColoringPhase* phase = nullptr;
};

TEST_F(HairColoringPhaseTest, TheStripRecoloursHerAsItMovesAndFulfilsHerRequest) {
    const glm::vec4 own = HairColour();
    Enter();
    EXPECT_EQ(HairColour(), own) << "entering recolours nothing";
    Slide(-10.0f);  // the first move names the colour under the cursor
    EXPECT_EQ(HairColour(), Current().Material->GetColor("_Color"));
    // The request becomes the colour now under the cursor. The content then goes from -10 to -110,
    // onto another colour, and back to -10, where the request is met again.
    level->RequestedItem = std::dynamic_pointer_cast<IInventoryItem>(Current().Address);
    Slide(-100.0f);
    EXPECT_FALSE(phase->IsRequestFulfilled());
    Slide(100.0f);
    EXPECT_TRUE(phase->IsRequestFulfilled());
    EXPECT_EQ(phase->ChosenColor().get(), &Current());
}

TEST_F(HairColoringPhaseTest, ConfirmingTwiceChoosesOnceAndTheChoiceStandsHoweverTheStripMoves) {
    Enter();
    Slide(-10.0f);
    const glm::vec4 chosen = HairColour();
    controls->ConfirmButton->OnClick.Invoke();
    // The second click comes with no frame in between, while the first choice is still waiting out
    // its delay. A second completion would show in the count at the end.
    controls->ConfirmButton->OnClick.Invoke();
    EXPECT_TRUE(phase->IsConfirmed());
    EXPECT_FALSE(strip->Enabled()) << "the finger is kept off the strip";
    // Disabling the strip doesn't stop code from moving its content, so these 500 units test that
    // the phase itself no longer follows the strip.
    for (int i = 0; i < 5; ++i) Slide(-100.0f);
    EXPECT_EQ(HairColour(), chosen);
    Frames(45);
    EXPECT_EQ(levels->completions, 1);
}

TEST_F(HairColoringPhaseTest, AResetWithNoSwatchOfHersBringsHerOwnHairBack) {
    const glm::vec4 own = HairColour();
    Enter("nothing of hers");
    ASSERT_EQ(palette->DefaultColorItem(), nullptr);
    Slide(-150.0f);
    // Makes sure the hair really changed, as otherwise the comparison after the reset would pass
    // without anything being restored.
    ASSERT_NE(HairColour(), own);
    controls->ResetButton->OnClick.Invoke();
    Frames(2);
    EXPECT_EQ(HairColour(), own);
    EXPECT_EQ(phase->ChosenColor(), nullptr);
    Slide(-10.0f);
    EXPECT_EQ(HairColour(), Current().Material->GetColor("_Color")) << "the strip colours her again";
}

}  // namespace
}  // namespace kurlos
