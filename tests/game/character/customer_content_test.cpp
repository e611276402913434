// The authored customers over the generated pieces: every level dresses its own customer without a
// fault, and a dressed customer idles and blinks.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "game/character/character.h"
#include "game/flow/kurlos_level.h"
#include "tests/game/character/authored_levels.h"

namespace {

using kurlos::Character;

class CustomerContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp and the test body does not run, so the customer pointer is
        // not used while still null.
        if (!std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/models/character/rig.glb"))
            GTEST_SKIP() << "the generated customer pieces are not built";
        // Done before a test loads its first level or piece through the database.
        eng::RegisterRenderAssets(db);
        world.Time().fixedStep = 1.0f / 60.0f;
        eng::SceneObject& holder = world.CreateObject("Customer");
        customer = &holder.AddComponent<Character>();
        customer->CharacterHolder = &holder.CreateChild("CharacterHolder");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(1.0f / 60.0f);
    }

    std::vector<std::shared_ptr<kurlos::KurlosLevel>> Levels() { return content_test::AuthoredLevels(db); }

    eng::World world;
    // Two roots, so the same relative paths reach both authored levels and generated models.
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    Character* customer = nullptr;
};

TEST_F(CustomerContent, EveryLevelDressesItsOwnCustomer) {
    // Collects template addresses by pointer. A set drops repeats, so its size matches the level
    // count only if no two levels share a customer.
    std::set<const kurlos::ResourceableAddressAsset*> templates;
    auto levels = Levels();
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE(level->Name());
        for (const auto* configuration :
             {level->CharacterConfiguration.get(), level->SpecialCharacterConfiguration.get()}) {
            // The special configuration is optional; one that is absent or has no character
            // assigned is passed over.
            if (!configuration || !configuration->MixerCharacter.IsAssigned()) continue;
            // A new capture for each dressing ties a logged fault to the level named in the trace.
            eng::LogCapture log;
            customer->SetCharacter(configuration, level->RevengeLevel, false);
            EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
            kurlos::MixerCharacter* dressed = customer->GetMixerCharacter();
            ASSERT_NE(dressed, nullptr);
            EXPECT_NE(customer->GetHeadBone(), nullptr);
            EXPECT_NE(customer->GetSpine02(), nullptr);
            EXPECT_NE(customer->GetHeadCollider(), nullptr);
            ASSERT_NE(dressed->Hair(), nullptr);
            EXPECT_EQ(dressed->Hair()->Materials().size(), 2u);
            EXPECT_NE(dressed->Body(), nullptr);
            // Lets the replaced customer be destroyed before the next is dressed.
            Frames(1);
        }
        // Only the regular configuration counts towards the distinct customers, and each level
        // must have one.
        templates.insert(level->CharacterConfiguration->MixerCharacter.Address().first);
    }
    EXPECT_EQ(templates.size(), levels.size());
}

TEST_F(CustomerContent, ADressedCustomerIdlesAndBlinks) {
    auto level = db.Load<kurlos::KurlosLevel>("levels/level_01.json");
    ASSERT_NE(level, nullptr);
    customer->SetCharacter(level->CharacterConfiguration.get(), false, false);
    kurlos::MixerCharacter* dressed = customer->GetMixerCharacter();
    ASSERT_NE(dressed, nullptr);
    eng::SceneObject* lid = dressed->FindBone("jt_eyelid_l");
    eng::SceneObject* spine = dressed->FindBone("jt_spine_02");
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(spine, nullptr);

    eng::LogCapture log;
    customer->StartIdleBlink();
    // The limits start far outside the possible values, so the first frame replaces them all.
    float lidMin = 1e9f, lidMax = -1e9f;
    float spineMin = 1e9f, spineMax = -1e9f;
    std::set<std::string> entered;
    dressed->GetAnimator()->OnStateEntered.Subscribe(
        [&](const std::string& state) { entered.insert(state); });
    // The idle plays four seconds and the pause lasts at most three and a half before the blink.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        // 540 frames are 9 s. The blink starts after 7.5 s at the latest, 4 s of idle and 3.5 s of
        // pause, which leaves 1.5 s for it to open the lid.
        Frames(1);
        lidMin = std::min(lidMin, lid->LocalScale().y);
        lidMax = std::max(lidMax, lid->LocalScale().y);
        // In radians, as is the half degree it is compared with after the loop.
        const float x = glm::eulerAngles(spine->LocalRotation()).x;
        spineMin = std::min(spineMin, x);
        spineMax = std::max(spineMax, x);
    }
    EXPECT_TRUE(entered.count("ANI_Female_Blink_InGame"));
    // The lid rests folded and unfolds over the eye during the blink.
    EXPECT_LT(lidMin, 0.05f);
    // Seen in y scale: nearly flat at rest, more than half open at the height of the blink.
    EXPECT_GT(lidMax, 0.5f);
    // The idle breathes through the spine.
    EXPECT_GT(spineMax - spineMin, glm::radians(0.5f));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(customer->IsIdleBlinkRunning());
}

// The salon's two holders: her spot, and the styling chair 0.7 m behind it. Seating her and
// getting her up again each move the holder in the same frame as the pose, so she must not jump.
TEST_F(CustomerContent, SheSitsInTheChairAndGetsUpOntoHerSpotWithoutAJump) {
    auto level = db.Load<kurlos::KurlosLevel>("levels/level_01.json");
    ASSERT_NE(level, nullptr);
    eng::SceneObject& spot = world.CreateObject("Spot");
    eng::SceneObject& chair = world.CreateObject("Chair");
    chair.SetPosition({0.0f, 0.0f, -0.7f});
    customer->SetCharacter(level->CharacterConfiguration.get(), false, false);
    customer->SetOnScene(&spot);
    customer->ResetPosition();
    // Gives the standing pose time to be applied before the head height is measured as the
    // reference.
    Frames(2);
    kurlos::MixerCharacter* dressed = customer->GetMixerCharacter();
    ASSERT_NE(dressed, nullptr);
    eng::SceneObject* head = customer->GetHeadBone();
    eng::SceneObject* pelvis = dressed->FindBone("jt_root");
    ASSERT_TRUE(head && pelvis);
    const float standingHead = head->Position().y;

    customer->SitInChair(&chair);
    EXPECT_TRUE(customer->IsSeated());
    // Read without a tick after sitting down, so both the pose and the move to the chair must
    // already have happened.
    const glm::vec3 seated = pelvis->Position();
    EXPECT_LT(head->Position().y, standingHead - 0.2f) << "seated at once, not after a blend";
    // The chair's origin is at z -0.7, so her pelvis rests about 0.14 m in front of it.
    EXPECT_NEAR(seated.z, -0.56f, 0.05f) << "on the chair's seat";
    Frames(30);

    auto standing = customer->StartSequence(customer->StandUp(&spot));
    // No longer seated as soon as the stand-up begins, not when it ends.
    EXPECT_FALSE(customer->IsSeated());
    // The holder has moved 0.7 m back to the spot by now. If the pose did not make up for it in
    // the same frame, the pelvis would be far beyond the 3 cm allowed.
    EXPECT_LT(glm::distance(pelvis->Position(), seated), 0.03f) << "the stand-up starts where she sat";
    Frames(1);
    // Checked again after one tick, since the first animated frame could jump as well.
    EXPECT_LT(glm::distance(pelvis->Position(), seated), 0.03f);
    // Allows at most 3 s; a stand-up that never ends then fails the next check.
    for (int i = 0; i < 60 * 3 && standing.IsRunning(); ++i) Frames(1);
    EXPECT_FALSE(standing.IsRunning());
    EXPECT_NEAR(head->Position().y, standingHead, 0.03f);
    // The walk from chair to spot must end on the spot itself, within 5 cm, and not merely at
    // standing height.
    EXPECT_NEAR(pelvis->Position().z, spot.Position().z, 0.05f);
}

}  // namespace
