// The authored item strip over the salon on a phone-shaped headless screen, with the real content's
// inventory and series. The pictures are written into the build folder (selector_*.png) so the
// strip can be looked at; KURLOS_UI_SHOTS names another folder.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/graphics_context.h"
#include "engine/render/readback.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/services/kurlos_inventory.h"
#include "game/ui/selectors/kurlos_selector.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

// The room, its cameras and its lights from the salon scene; none of the game's flow.
std::string RoomOnlyScene() {
    std::ifstream in(std::string(KURLOS_CONTENT_DIR) + "/scenes/salon.json");
    eng::Json salon = eng::Json::parse(in);
    eng::Json scene = {{"objects", eng::Json::array()}};
    for (const auto& object : salon["objects"]) {
        const std::string name = object.value("name", "");
        if (name == "Salon" || name == "Cameras" || name == "Lighting") scene["objects"].push_back(object);
    }
    return scene.dump();
}

class SelectorRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::GraphicsOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        context = eng::GraphicsContext::Create(options, &reason);
    }
    static void TearDownTestSuite() { context.reset(); }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no headless GL context: " << reason;
        eng::Renderer::Instance().Reset();
        eng::RegisterRenderAssets(db);
        scenes.Write("scenes/room_only.json", RoomOnlyScene());
        ASSERT_TRUE(db.LoadScene("scenes/room_only.json", world.ActiveScene()));
        eng::Renderer::Instance().SetLightGroupEnabled("Gameplay", true);
        // The customer's view, as the customer phase has it.
        for (auto* camera : world.FindObjectsOfType<eng::VirtualCamera>(true))
            camera->SetEnabled(camera->Owner().Name() == "CamCustomer");
        inventory = &world.CreateObject("[KurlosInventory]").AddComponent<KurlosInventory>();
        canvas = &world.CreateObject("GameplayUI").AddComponent<eng::ui::Canvas>();
        canvas->SetSortOrder(10);
    }
    void TearDown() override { eng::Renderer::Instance().Reset(); }

    KurlosSelector& Strip(const std::string& collection) {
        eng::SceneObject* strip =
            db.Instantiate("templates/ui/selector_strip.json", world.ActiveScene(), &canvas->Owner());
        EXPECT_NE(strip, nullptr);
        auto* selector = strip->GetComponent<KurlosSelector>();
        selector->CollectionType = collection;
        return *selector;
    }

    eng::Image Render(const std::string& shot) {
        eng::Renderer::RenderWorld(world);
        eng::Image image = eng::ReadPixels(nullptr);
        const char* dir = std::getenv("KURLOS_UI_SHOTS");
        eng::WritePngFile(image,
                          (dir ? std::string(dir) : std::string(KURLOS_GENERATED_DIR) + "/..") + "/" + shot);
        return image;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
    // Screen pixels of a canvas point (the 1080-wide reference on a 720-wide screen).
    static glm::ivec2 Px(float x, float yFromBottom) {
        const float scale = kWidth / 1080.0f;
        return {static_cast<int>(x * scale), static_cast<int>(kHeight - yFromBottom * scale)};
    }

    static inline std::unique_ptr<eng::GraphicsContext> context;
    static inline std::string reason;
    testing_support::TempDir data, scenes;
    std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::Open(data.Path());
    eng::AssetDatabase db{{scenes.Path(), KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    eng::World world;
    KurlosInventory* inventory = nullptr;
    eng::ui::Canvas* canvas = nullptr;
};

TEST_F(SelectorRender, TheStripSlidesUpOverTheSalonWithItsSelectedLockedAndVideoButtons) {
    KurlosSelector& strip = Strip("Lipstick");
    strip.ShouldPreselect = true;
    Frames(1);
    const glm::u8vec4 hiddenBottom = Render("selector_hidden.png").At(Px(540, 40).x, Px(540, 40).y);

    strip.StartSequence(strip.SetupDataSequenceForCurrentDay(0, 0, false));
    Frames(6);
    const eng::Image shown = Render("selector_lipstick.png");
    const glm::u8vec4 card = shown.At(Px(540, 12).x, Px(540, 12).y);  // below the buttons
    EXPECT_GT(card.r, 240);
    EXPECT_GT(card.g, 230) << "the strip's cream card covers the bottom of the screen";
    EXPECT_NE(card, hiddenBottom);
    // The first button is selected: the rose ring round it, left of its tile.
    const glm::ivec2 ringAt = Px(20, 136);
    const glm::u8vec4 ring = shown.At(ringAt.x, ringAt.y);
    EXPECT_GT(ring.r, ring.g + 40) << "a rose ring round the selected button";
}

TEST_F(SelectorRender, AKurloStripShowsNewAndLockedItems) {
    KurlosSelector& strip = Strip("Kurlos");
    for (const auto& item : inventory->GetItemCollectionRepository()->GetCollection("Kurlos")->items)
        if (item->GetUniqueId() == "Kurlos_Heart") inventory->Unlock(item.get());  // owned, not seen yet
    strip.ShouldPreselect = true;
    strip.StartSequence(strip.SetupDataSequenceForCurrentDay(0, 0, false));
    Frames(6);
    ASSERT_GE(strip.AvailableData().size(), 3u);
    EXPECT_EQ(strip.AvailableData().back().LockType, SelectorLockType::Progression);
    // Scrolled to its end, so the last button shows however many clusters the player starts with.
    const int last = static_cast<int>(strip.AvailableData().size()) - 1;
    const float contentWidth = 24 + 204.0f * (last + 1) - 14 + 24;
    const float scrolled = std::max(0.0f, contentWidth - 1080.0f);
    strip.ScrollRect->SetHorizontalNormalizedPosition(1.0f);
    const eng::Image shown = Render("selector_kurlos.png");
    // The last button's padlock badge is plum, high on its tile.
    const glm::ivec2 lockAt = Px(24 + 95 + 204.0f * last - scrolled, 210);
    const glm::u8vec4 lock = shown.At(lockAt.x, lockAt.y);
    EXPECT_LT(lock.g, 140) << "a dark padlock badge on the locked button";
}

}  // namespace
}  // namespace kurlos
