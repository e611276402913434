// The authored confirmation pop-up, drawn on a phone-shaped headless screen. Set KURLOS_UI_SHOTS to
// a folder to keep the picture.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/graphics_context.h"
#include "engine/render/readback.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "toolkit/ui/confirmation_popup.h"

namespace kurlos {
namespace {

// The GL context is made once for the suite and shared, while the assets and the world are new for
// each test. A machine without a headless context skips the tests instead of failing them, and the
// skip message carries the stored reason.
class ConfirmationPopupRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::GraphicsOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        context = eng::GraphicsContext::Create(options, &reason);
    }
    static void TearDownTestSuite() { context.reset(); }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no headless GL context: " << reason;
        // The renderer is one shared instance, so it is reset before and after each test to keep
        // one test's state out of the next.
        eng::Renderer::Instance().Reset();
        eng::RegisterRenderAssets(assets);
    }
    void TearDown() override { eng::Renderer::Instance().Reset(); }

    eng::Image Render(const char* shot) {
        // A known background is needed before drawing, since the test compares the dimmed colour
        // with this one.
        eng::ClearTarget(nullptr, glm::vec4(0.976f, 0.863f, 0.894f, 1.0f));  // the salon's wall pink
        eng::Renderer::RenderWorld(world);
        eng::Image image = eng::ReadPixels(nullptr);
        // Without the variable nothing is written and only the pixels in memory are used.
        if (const char* dir = std::getenv("KURLOS_UI_SHOTS"))
            eng::WritePngFile(image, std::string(dir) + "/" + shot);
        return image;
    }

    static inline std::unique_ptr<eng::GraphicsContext> context;
    static inline std::string reason;
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    eng::World world;
};

TEST_F(ConfirmationPopupRender, TheAuthoredPopupDrawsItsPanelButtonsAndDimmer) {
    eng::SceneObject* root = assets.Instantiate("templates/ui/confirmation_popup.json", world.ActiveScene());
    ASSERT_NE(root, nullptr);
    world.Tick(1.0f / 60.0f);
    auto* confirmation = root->GetComponent<ConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(confirmation->GetPopup()->IsShown());
    // This point lies outside the panel. Its colour is taken while the pop-up is hidden, as the
    // reference for the dimmer.
    const glm::u8vec4 wall = Render("confirmation_hidden.png").At(270, 100);

    ConfirmationPopup::Builder()
        .SetMessage("Start this look\nover again?")
        .SetPositiveButton("Yes", nullptr)
        .SetNegativeButton("No", nullptr)
        .Show();
    world.Tick(1.0f / 60.0f);
    const eng::Image shown = Render("confirmation_two_buttons.png");
    EXPECT_LT(shown.At(270, 100).r, wall.r) << "the dimmer darkens what is behind";
    const glm::u8vec4 panel = shown.At(270, 360);
    EXPECT_GT(panel.r, 240);
    EXPECT_GT(panel.g, 235) << "the panel is warm white";
    const glm::u8vec4 yes = shown.At(310, 585);
    // A margin of 40 rules out the panel itself: with red at most 255 and green at least 236
    // there, the two differ by 19 at most.
    EXPECT_GT(yes.r, yes.g + 40) << "the confirming button is rose";
    const glm::u8vec4 noEdge = shown.At(84, 567);
    EXPECT_GT(noEdge.b, noEdge.g) << "the other button has a lilac rim";

    confirmation->GetPopup()->Hide();
    ConfirmationPopup::Builder().SetMessage("Saved to the album").SetPositiveButton("OK", nullptr).Show();
    world.Tick(1.0f / 60.0f);
    const eng::Image one = Render("confirmation_one_button.png");
    // This is the pixel where the lilac rim was found. Matching the panel sample in all four
    // channels means that nothing of the button is drawn there.
    EXPECT_EQ(one.At(84, 567), panel) << "without a negative text that button is gone";
}

}  // namespace
}  // namespace kurlos
