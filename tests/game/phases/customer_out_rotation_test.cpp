// While she walks out the player may turn the customer, within the limit, from facing front; the
// phase's reset takes the rotation tool away again.

#include <gtest/gtest.h>

#include "game/flow/customer_scene.h"
#include "game/flow/kurlos_level.h"
#include "game/phases/customer_out_phase.h"
#include "game/tools/rotation_tool.h"
#include "tests/game/character/customer_fixture.h"

namespace kurlos {
namespace {

class CustomerOutRotation : public customer_test::CustomerWorld {};

TEST_F(CustomerOutRotation, TheWalkOutLetsHerBeTurnedWithinTheLimit) {
    MixerCharacter& walking = Dress();
    // Turned away by 50 degrees first, so that the check for facing front can fail if entering
    // does not reset her rotation.
    walking.Owner().SetLocalEulerAngles({0.0f, 50.0f, 0.0f});
    auto bb = std::make_shared<Blackboard>();
    auto level = std::make_shared<KurlosLevel>();
    auto& spot = world.CreateObject("CustomerSpot").AddComponent<CustomerScene>();
    auto& tool = world.CreateObject("RotationTool").AddComponent<RotationTool>();
    tool.SetEnabled(false);
    bb->Add(customer);
    bb->Add(&spot);
    bb->Add(&tool);
    // The blackboard gets a raw pointer, so the local shared_ptr has to keep the level alive for
    // the whole test.
    bb->Add(level.get());
    eng::SceneObject& flow = world.CreateObject("Flow");
    auto& phase = flow.CreateChild("CustomerOut").AddComponent<CustomerOutPhase>();
    phase.SetBB(bb);
    // Puts the phase at rest before it is enabled for real.
    phase.ResetPhase();
    phase.Disable();

    phase.Enable();
    // No frame runs before the checks, so the tool must be set up in the first step of the
    // sequence.
    eng::SequenceHandle entering = phase.StartSequence(phase.Enter());
    EXPECT_TRUE(tool.Enabled());
    EXPECT_EQ(tool.RotationTarget(), &walking.Owner());
    EXPECT_TRUE(tool.LimitsAngle());
    EXPECT_EQ(walking.Owner().LocalRotation(), glm::quat(1, 0, 0, 0)) << "she starts facing front";

    // Stops the entering sequence midway, so the clean-up below is the work of ResetPhase and not
    // of a finished sequence.
    entering.Stop();
    phase.ResetPhase();
    EXPECT_FALSE(tool.Enabled());
    EXPECT_EQ(tool.RotationTarget(), nullptr);
}

}  // namespace
}  // namespace kurlos
