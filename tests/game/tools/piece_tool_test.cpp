// The item tools' shared half: the copy of the customer's first piece, the feedback particles and
// the feedback of a choice, and what stays behind when a phase re-targets the tool.

#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_system.h"
#include "game/tools/piece_tool.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/game/tools/sparkle_tool.h"

namespace kurlos {
namespace {

using tools_test::SparkleTool;
using tools_test::SparkleToolSettings;

// Drives a SparkleTool through targeting, choices, removal and completion, and reads the results
// from the customer's child objects, the particle systems and the recorded feedback. The fixture
// registers the tool's settings before it creates the tool, and static handlers append each sound
// and haptic to lists. SetToolTarget comes first in each test, because it makes the copy and the
// particles that later calls act on. Tests that count what is left, or expect an object to be
// gone, run a frame first.
class PhaseSpecificToolTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        Dress();
        toolSettings = tools_test::WriteSparkles(dir);
        // Registered before the tool exists, so a lookup of the settings at any time in the tool's
        // life finds this instance.
        db.SetSettingsInstance(SparkleToolSettings::StaticType(), toolSettings);
        tool = &world.CreateObject("SparkleTool").AddComponent<SparkleTool>();
        // The handlers are static and capture this fixture, so TearDown has to clear them: a call
        // after the test would otherwise write into vectors that are gone.
        UiFeedback::SetSoundHandler([this](const eng::Json& sound) { sounds.push_back(sound); });
        UiFeedback::SetHapticHandler([this](HapticType haptic) { haptics.push_back(haptic); });
    }
    void TearDown() override {
        UiFeedback::SetSoundHandler(nullptr);
        UiFeedback::SetHapticHandler(nullptr);
    }

    // What the tool left under the customer holder: copies of pieces and particle objects.
    std::vector<eng::SceneObject*> Under(const char* what) const {
        // Looks at direct children only. The counts of one and none in the tests rely on the
        // pieces she wears not sitting directly under the holder.
        std::vector<eng::SceneObject*> found;
        for (auto& child : customer->Owner().Children()) {
            if (!child->IsAlive()) continue;
            const bool copy = child->GetComponent<MixerPart>() != nullptr;
            const bool particles = child->GetComponent<eng::ParticleSystem>() != nullptr;
            // Any word other than these two matches nothing and gives an empty list, so a misspelt
            // one would make an emptiness check pass.
            if ((std::string(what) == "copies" && copy) || (std::string(what) == "particles" && particles))
                found.push_back(child.get());
        }
        return found;
    }

    std::shared_ptr<SparkleToolSettings> toolSettings;
    SparkleTool* tool = nullptr;
    std::vector<eng::Json> sounds;
    std::vector<HapticType> haptics;
};

TEST_F(PhaseSpecificToolTest, TheCopyOfHerFirstPieceIsInactiveAndWearsHerCurrentLook) {
    MixerPart* hair = customer->GetMixerCharacter()->Hair();
    auto materials = hair->Materials();
    // Tinted before targeting, so the copy has to pick up a colour set after she was dressed.
    materials[1]->SetColor("_Color", {0.8f, 0.2f, 0.4f, 1.0f});
    tool->SetToolTarget(customer, MixerPartType::Hair);

    MixerPart* copy = tool->DefaultMixerPart();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner().Parent(), &customer->Owner());
    EXPECT_FALSE(copy->Owner().ActiveSelf());
    EXPECT_EQ(copy->PartType, MixerPartType::Hair);
    EXPECT_EQ(copy->Owner().Name(), hair->Owner().Name());
    auto copied = copy->Materials();
    // Must stop the test on failure, since the lines below index the second material.
    ASSERT_EQ(copied.size(), 2u);
    // Different pointers with equal colours show that the material was duplicated: recolouring one
    // leaves the other alone.
    EXPECT_NE(copied[1], materials[1]) << "her own materials stay hers";
    EXPECT_EQ(copied[1]->GetColor("_Color"), glm::vec4(0.8f, 0.2f, 0.4f, 1.0f));
    EXPECT_EQ(customer->GetMixerCharacter()->Hair(), hair) << "the copy is not one of her pieces";
    ASSERT_NE(tool->ToolParticleSystem(), nullptr);
    EXPECT_EQ(tool->ToolParticleSystem()->Parent(), &customer->Owner());
}

TEST_F(PhaseSpecificToolTest, AKindSheDoesNotWearGivesNoCopy) {
    tool->SetToolTarget(customer, MixerPartType::AccHead);
    EXPECT_EQ(tool->DefaultMixerPart(), nullptr);
    EXPECT_EQ(tool->PartType(), MixerPartType::AccHead);
    // With no copy held this call changes nothing, and the kind asked for can still be read.
    tool->DestroyTempMixerPart();
    EXPECT_EQ(tool->PartType(), MixerPartType::AccHead) << "nothing to drop: the kind stays";
}

TEST_F(PhaseSpecificToolTest, RetargetingDiscardsTheEarlierCopyAndParticles) {
    tool->SetToolTarget(customer, MixerPartType::Hair);
    tool->SetToolTarget(customer, MixerPartType::Head);
    // Three targets in a row would leave three copies and three particle objects if each call did
    // not discard the previous pair.
    tool->SetToolTarget(customer, MixerPartType::Hair);
    Frames(1);
    EXPECT_EQ(Under("copies").size(), 1u);
    EXPECT_EQ(Under("particles").size(), 1u);

    // Two calls are needed to clear up: this one drops the copy, and Complete drops the particles.
    // The kind outlives both.
    tool->DestroyTempMixerPart();
    tool->Complete();
    Frames(1);
    EXPECT_TRUE(Under("copies").empty()) << "the phase's exit leaves nothing under her";
    EXPECT_TRUE(Under("particles").empty());
    EXPECT_EQ(tool->PartType(), MixerPartType::Hair);
}

TEST_F(PhaseSpecificToolTest, AChoiceSparklesOverThePieceAndReactsOncePerCoolDown) {
    tool->SetToolTarget(customer, MixerPartType::Hair);
    eng::Animator* animator = customer->GetMixerCharacter()->GetAnimator();
    int reactions = 0;
    // Adds 1 when the happy state is entered and 0 for other states, so unrelated animation does
    // not disturb the count.
    animator->OnStateEntered.Subscribe(
        [&](const std::string& state) { reactions += state == "ANI_Female_Happy"; });
    // The template's root system and its Glints child make the two.
    auto systems = tool->ToolParticleSystem()->GetComponentsInChildren<eng::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);

    tool->ItemSelected(nullptr);
    Frames(2);
    tool->ItemSelected(nullptr);  // during the reaction: feedback again, no second reaction
    Frames(2);
    for (eng::ParticleSystem* system : systems) {
        EXPECT_EQ(system->Shape, eng::EmissionShape::SkinnedMesh);
        // The particles take their shape from the hair she wears, not from the inactive copy.
        EXPECT_EQ(system->ShapeMesh.Get(), customer->GetMixerCharacter()->Hair()->Renderer());
        EXPECT_GT(system->ParticleCount(), 0);
    }
    EXPECT_EQ(reactions, 1);
    // The cool-down holds back only the animation: two choices give two sounds and two haptics,
    // but one reaction.
    EXPECT_EQ(sounds, (std::vector<eng::Json>{toolSettings->sound, toolSettings->sound}));
    EXPECT_EQ(haptics, (std::vector<HapticType>{HapticType::SoftImpact, HapticType::SoftImpact}));

    tool->ItemRemoved(nullptr);
    // Checked without a frame in between, so ItemRemoved itself has to take the mesh shape off
    // both systems.
    for (eng::ParticleSystem* system : systems) EXPECT_EQ(system->Shape, eng::EmissionShape::Sphere);
}

TEST_F(PhaseSpecificToolTest, CompleteEndsTheReactionDropsTheParticlesAndTellsThePhase) {
    tool->SetToolTarget(customer, MixerPartType::Hair);
    int completions = 0;
    tool->OnComplete.Subscribe([&] { ++completions; });
    tool->ItemSelected(nullptr);
    // Confirms that the reaction has started; otherwise the check after Complete could pass
    // without Complete ending anything.
    ASSERT_TRUE(customer->IsRandomIdleAnimationRunning());
    // This reference tests false once its object is destroyed, which a plain pointer could not
    // show.
    eng::Ref<eng::SceneObject> particles = tool->ToolParticleSystem();
    tool->Complete();
    Frames(1);
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());
    EXPECT_FALSE(particles);
    EXPECT_EQ(tool->ToolParticleSystem(), nullptr);
    EXPECT_EQ(completions, 1);

    eng::LogCapture log;
    // A choice after completion finds no particles. Setting the mesh and playing each log their
    // own warning, and the call still returns normally.
    tool->ItemSelected(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The particles you are trying to set mesh on are null"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The particles you are trying to play are null"));
}

}  // namespace
}  // namespace kurlos
