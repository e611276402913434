// The generated UI sprites: every piece the screens name is there, rounded pieces have clear
// corners and an opaque middle, and their nine-slice borders leave a middle to stretch.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/image.h"

namespace kurlos::testing {
namespace {

std::string UiPath(const std::string& name) {
    return std::string(KURLOS_GENERATED_DIR) + "/textures/ui/" + name;
}

// Walks a fixed list of pieces. All need clear top corners; after that icons are checked for
// visible content, and the other pieces for an opaque face and usable borders.
TEST(UiSprites, EveryPieceIsRoundedOpaqueInsideAndStretchesOnlyItsMiddle) {
    std::ifstream in(UiPath("sprites.json"));
    ASSERT_TRUE(in) << "the generator writes textures/ui/sprites.json";
    // Malformed JSON makes parse throw, which gtest reports as a failure of this test.
    const nlohmann::json borders = nlohmann::json::parse(in);
    const char* pieces[] = {"button_primary.png", "button_secondary.png", "button_round.png",
                            "panel.png",          "speech_bubble.png",    "tab.png",
                            "tab_selected.png",   "progress_frame.png",   "progress_fill.png",
                            "icon_album.png",     "icon_shop.png",        "icon_settings.png",
                            "icon_close.png",     "icon_check.png",       "icon_undo.png",
                            "icon_lock.png",      "icon_video.png",       "icon_coin.png",
                            "icon_star.png",      "icon_heart.png"};
    for (const char* name : pieces) {
        SCOPED_TRACE(name);
        std::string error;
        auto image = eng::LoadImageFile(UiPath(name), &error);
        // This ends the whole test, not just this round, so pieces after an unreadable one are not
        // checked in that run.
        ASSERT_TRUE(image) << error;
        const int w = image->width, h = image->height;
        EXPECT_EQ(image->At(0, 0).a, 0) << "a clear corner";
        EXPECT_EQ(image->At(w - 1, 0).a, 0);
        const std::string file = name;
        if (file.rfind("icon_", 0) == 0) {
            int inked = 0;
            // Counts nearly opaque pixels in the central half of each dimension. For a 64 by 64
            // icon that is 32 by 32 pixels, of which more than 102 (4096 / 40) must be inked.
            for (int y = h / 4; y < h * 3 / 4; ++y)
                for (int x = w / 4; x < w * 3 / 4; ++x) inked += image->At(x, y).a > 200;
            EXPECT_GT(inked, w * h / 40) << "an icon shows something in its middle";
            // Icons have open shapes, so the opaque-face and border checks below do not apply to
            // them.
            continue;
        }
        EXPECT_EQ(image->At(w / 2, h / 3).a, 255) << "an opaque face";
        // Only pieces listed in sprites.json are held to the border rule; one without an entry
        // passes.
        if (borders.contains(file)) {
            const int border = borders[file].get<int>();
            // The border is taken from both sides and must leave at least one pixel between: a
            // border of 24 fails at width 48 and passes at 49.
            EXPECT_LT(2 * border, w);
            EXPECT_LT(2 * border, h);
        }
    }
}

}  // namespace
}  // namespace kurlos::testing
