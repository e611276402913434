#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

using test::GlTest;

// The salon scene with only its lights.
std::string LightingOnlyScene() {
    std::ifstream in(std::string(KURLOS_CONTENT_DIR) + "/scenes/salon.json");
    Json salon = Json::parse(in);
    Json scene = {{"objects", Json::array()}};
    for (const auto& object : salon["objects"])
        if (object.value("name", "") == "Lighting") scene["objects"].push_back(object);
    return scene.dump();
}

// Skin turned from the key must not drop into a dark band: under the salon's lights, with the
// customers' skin ramp, the side facing away keeps a good share of the lit side's brightness.
TEST_F(GlTest, SkinTurnedFromTheSalonsKeyLightStaysBright) {
    testing_support::TempDir extra;
    extra.Write("scenes/lighting_only.json", LightingOnlyScene());
    AssetDatabase db({extra.Path(), KURLOS_CONTENT_DIR});
    World world;
    ASSERT_TRUE(db.LoadScene("scenes/lighting_only.json", world.ActiveScene()));
    world.Tick(1.0f / 60.0f);
    const auto* key = world.FindObjectOfType<Light>();
    ASSERT_TRUE(key);
    const LightSetup salon = key->Setup();

    auto quad = test::Quad({-1, -1}, {1, 1}, -1, {255, 214, 190, 255});  // a light skin tone
    auto skin = Material::Create("Kurlos/Toon");
    skin->SetColor("_ShadowColor", glm::vec4(0.9f, 0.72f, 0.74f, 1.0f));
    skin->SetFloat("_RampThreshold", 0.4f);
    skin->SetFloat("_RampSoftness", 0.14f);
    skin->SetFloat("_RimStrength", 0.0f);
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    RenderQueue queue;
    queue.Add(DrawItem{quad.get(), 0, skin.get()});
    // The quad faces the camera (+Z); the key is turned onto it and away from it, the rest as authored.
    LightSetup facing = salon;
    facing.direction = glm::vec3(0, -0.3f, -1);
    LightSetup away = salon;
    away.direction = glm::vec3(0, -0.3f, 1);
    queue.Render(test::FlatCamera(target.get()), facing);
    const glm::u8vec4 lit = target->ReadBack().At(1, 1);
    queue.Render(test::FlatCamera(target.get()), away);
    const glm::u8vec4 shadowed = target->ReadBack().At(1, 1);
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_GT(lit[channel], 0);
        EXPECT_GE(shadowed[channel], 0.45f * lit[channel]);
    }
}

}  // namespace
}  // namespace eng
