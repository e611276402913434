#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "game/tool_looks/comb_model.h"
#include "tests/framework/interaction_tool/tool_fixture.h"

namespace kurlos::test {
namespace {

class KurloCombTest : public ToolTest {
protected:
    KurloCombTest() { eng::RegisterRenderAssets(assets); }
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
};

TEST_F(KurloCombTest, TheCombWaitsForItsToolRestsWhereItsLookSaysAndSparklesOnlyWhileInteracting) {
    eng::SceneObject* comb = assets.Instantiate("templates/tools/kurlo_comb.json", world.ActiveScene());
    ASSERT_NE(comb, nullptr);
    auto* controller = comb->GetComponent<InteractionToolController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->InteractRotationPivot.Get(), nullptr);
    ASSERT_NE(controller->InteractionParticles.Get(), nullptr);
    ASSERT_NE(controller->StartInteractionParticles.Get(), nullptr);

    // The model's teeth end at its origin, the point the tool puts on the hair.
    auto* model = comb->FindDeep("Comb");
    ASSERT_NE(model, nullptr);
    const eng::Bounds bounds = model->GetComponent<eng::MeshRenderer>()->GetMesh()->GetBounds();
    EXPECT_FLOAT_EQ(bounds.min.y, 0.0f);
    EXPECT_NEAR(bounds.Size().x, model->GetComponent<CombModel>()->Width, 1e-6f);

    // Following no tool yet, it stays where it was put.
    comb->SetPosition({1, 2, 3});
    Frames(3);
    EXPECT_EQ(comb->Position(), glm::vec3(1, 2, 3));

    controller->SetInteractionTool(&MakeTool());
    const glm::vec2 idle = tool->Settings()->idlePosition;
    EXPECT_EQ(idle, glm::vec2(0.84f, 0.6f)) << "the look's settings went over to the tool";
    // Low on the right of the picture: the camera looks down with +z up the screen and +x on its left.
    const glm::vec3 rest = tool->ToolTargetPosition();
    EXPECT_NEAR(rest.y, 1.9f, 1e-4f);
    EXPECT_LT(rest.x, -0.5f);
    EXPECT_LT(rest.z, -0.2f);
    EXPECT_LT(glm::distance(comb->Position(), rest), 1e-4f);

    input.PointerDown(0, kOnTarget);
    Frames(5);
    EXPECT_FALSE(controller->InteractionParticles->IsEmitting());
    Frame();
    EXPECT_TRUE(controller->InteractionParticles->IsEmitting());
    EXPECT_GT(controller->StartInteractionParticles->ParticleCount(), 0);
    input.PointerUp(0, kOnTarget);
    Frame();
    EXPECT_FALSE(controller->InteractionParticles->IsEmitting());
}

}  // namespace
}  // namespace kurlos::test
