/*
 * Runs a customer through her time in the salon: dressing, idling, blinking, reacting, walking
 * out, and wearing revenge extras and hair clusters. Tests dress her through SetCharacter or the
 * fixture's Dress, start a loop or sequence, and let Frames advance the world. They then look at
 * animator state entries, running flags, the log and the scene objects. Objects that should be
 * destroyed are watched through an eng::Ref, which turns false when they go, and a frame is run
 * before checking it. Loops share the one animator, so starting or stopping one can affect
 * another, and much of the file pins down those handovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "tests/game/character/customer_fixture.h"

namespace {

using kurlos::Character;
using kurlos::MixerAnimationRef;
using kurlos::MixerCharacter;
using kurlos::MixerPartType;

// The shared customer world, with a prop for the revenge extras.
class CustomerWorld : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        customer_test::CustomerWorld::SetUp();
        dir.Write("props/bow.json", R"({"name": "Bow"})");
    }

    // How often each state was entered while `frames` frames ran.
    std::map<std::string, int> Entered(int frames) {
        // The subscription writes into this local map, so it must be removed before the function
        // returns.
        std::map<std::string, int> counts;
        // The customer must already be dressed, and the same character has to stay on for all the
        // frames, as the subscription belongs to her animator.
        eng::Animator* animator = customer->GetMixerCharacter()->GetAnimator();
        int token = animator->OnStateEntered.Subscribe([&](const std::string& state) { ++counts[state]; });
        Frames(frames);
        animator->OnStateEntered.Unsubscribe(token);
        return counts;
    }
};

TEST_F(CustomerWorld, SetCharacterDressesHerBesideTheStage) {
    eng::LogCapture log;
    customer->SetCharacter(configuration.get(), true, true);
    // Held as a Ref so that the test can see this character go when the next one is dressed.
    eng::Ref<MixerCharacter> first = customer->GetMixerCharacter();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().Parent(), customer->CharacterHolder.Get());
    EXPECT_EQ(first->Owner().LocalPosition(), glm::vec3(99.0f, 0.0f, 0.0f));
    ASSERT_NE(customer->GetHeadBone(), nullptr);
    EXPECT_EQ(customer->GetHeadBone(), first->FindBone("jt_head"));
    ASSERT_NE(customer->GetSpine02(), nullptr);
    // The number in the getter differs from the one in the bone's name: GetSpine02 gives
    // jt_spine_03, and that is where revenge jewellery hangs.
    EXPECT_EQ(customer->GetSpine02()->Name(), "jt_spine_03");
    ASSERT_NE(customer->GetHeadCollider(), nullptr);
    // The collider sits on the object of the head's renderer, not on the head bone.
    EXPECT_EQ(&customer->GetHeadCollider()->Owner(), &first->Head()->Renderer()->Owner());
    auto hairMaterial = first->Hair()->Materials().front();
    ASSERT_NE(customer->GetKurlosMaterial(), nullptr);
    // The clusters' material is a different one from the hair's first material, so setting its
    // _DetailMix to 0 does not touch the hair she wears.
    EXPECT_NE(customer->GetKurlosMaterial(), hairMaterial);
    EXPECT_EQ(customer->GetKurlosMaterial()->GetFloat("_DetailMix"), 0.0f);
    EXPECT_TRUE(customer->IsRevenge());
    EXPECT_TRUE(customer->IsStraightening());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    customer->SetCharacter(configuration.get(), false, false);
    // Dressing again replaces the first character; the frame lets her destruction take effect
    // before the Ref is checked.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(customer->GetMixerCharacter(), nullptr);
}

TEST_F(CustomerWorld, HeadColliderBakeFollowsThePose) {
    MixerCharacter& c = Dress();
    const glm::vec3 back(0.0f, 0.0f, -1.0f);
    // The ray starts 1 m in front of her and runs straight back, so only the height decides
    // whether it meets the head.
    auto hitAt = [&](float y) { return eng::Physics::Raycast({0.0f, y, 1.0f}, back); };
    // The head's triangle sits 5 cm in front of the head bone at 1.5 m.
    auto hit = hitAt(1.5f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.z, 0.05f, 1e-4f);
    // Texture coordinates above zero show that the baked mesh carries its UVs, not just its shape.
    EXPECT_GT(hit->textureCoord.x, 0.0f);
    EXPECT_GT(hit->textureCoord.y, 0.0f);

    // The head rises 30 cm: the collider keeps the old pose until it is baked again.
    eng::SceneObject* head = c.FindBone("jt_head");
    head->SetLocalPosition(head->LocalPosition() + glm::vec3(0.0f, 0.3f, 0.0f));
    // The head is now at 1.5 + 0.3 = 1.8 m, but the collider is a snapshot. Code that moves the
    // head has to bake again before it casts rays at it.
    EXPECT_FALSE(hitAt(1.8f).has_value());
    customer->BakeHeadCollider();
    EXPECT_TRUE(hitAt(1.8f).has_value());
    EXPECT_FALSE(hitAt(1.5f).has_value());

    // Scale is part of the pose: twice the size, twice as far above the holder.
    customer->CharacterHolder->SetLocalScale(glm::vec3(2.0f));
    customer->BakeHeadCollider();
    // The head was at 1.8 m above the holder, so at twice the scale it is hit at 3.6 m.
    EXPECT_TRUE(hitAt(3.6f).has_value());
}

// Starting a loop that runs, or the other blink loop, changes nothing: the customer moves
// exactly as she would after one start.
TEST_F(CustomerWorld, LoopsDoNotDoubleUp) {
    // One loop with two ways to start it: start is called in both passes, again only in the
    // second.
    struct Case {
        const char* what;
        std::function<void(Character&)> start;
        std::function<void(Character&)> again;
    };
    const Case cases[] = {
        {"blink twice", [](Character& c) { c.StartIdleBlink(); }, [](Character& c) { c.StartIdleBlink(); }},
        {"revenge blink over blink", [](Character& c) { c.StartIdleBlink(); },
         [](Character& c) { c.StartRevengeIdleBlink(); }},
        {"customer idle twice", [](Character& c) { c.StartIdleCustomer(); },
         [](Character& c) { c.StartIdleCustomer(); }},
        {"VIP idle twice", [](Character& c) { c.StartIdleVIPCustomer(); },
         [](Character& c) { c.StartIdleVIPCustomer(); }},
        {"reaction twice", [](Character& c) { c.StartRandomIdleAnimation(); },
         [](Character& c) { c.StartRandomIdleAnimation(); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        std::map<std::string, int> once, twice;
        for (bool repeat : {false, true}) {
            // Both passes begin with the same seed and a newly dressed customer, so any difference
            // in the states entered comes from the second start.
            eng::Random::Seed(7);
            Dress();
            Frames(1);
            test.start(*customer);
            // Counted after the first start, so a second start that adds a sequence shows up at
            // once, even if the animation would look the same.
            const size_t running = world.Sequences().RunningCount();
            if (repeat) test.again(*customer);
            EXPECT_EQ(world.Sequences().RunningCount(), running);
            (repeat ? twice : once) = Entered(240);
            // All the loops are stopped whichever one was started, so nothing runs on into the
            // next pass or case.
            customer->StopIdleBlink();
            customer->StopIdleCustomer();
            customer->StopIdleVipCustomer();
            customer->StopRandomIdleAnimation();
        }
        // Two empty maps would be equal too; this makes sure that the loop really entered some
        // states.
        EXPECT_FALSE(once.empty());
        EXPECT_EQ(twice, once);
    }
}

TEST_F(CustomerWorld, BlinkLoopIdlesThenBlinksAfterThePause) {
    Dress();
    Frames(1);
    customer->StartIdleBlink();
    std::vector<std::pair<std::string, uint64_t>> entered;
    eng::Animator* animator = customer->GetMixerCharacter()->GetAnimator();
    animator->OnStateEntered.Subscribe([&](const std::string& state) {
        // The states Idle and Open are filtered out, which leaves only the clips that the loop
        // itself plays.
        if (state != "Idle" && state != "Open") entered.emplace_back(state, world.Time().frameCount);
    });
    // An idle and its blink take about 60 frames, so 200 frames hold three full rounds, more than
    // the four entries needed below.
    Frames(200);
    // Idle and blink take turns, idle first; a blink starts once an idle has played (0.25 s) and
    // the pause (0.5 s) is over, and the idle starts again once the blink, on the face layer, has
    // played (0.25 s).
    ASSERT_GE(entered.size(), 4u);
    for (size_t i = 0; i < entered.size(); ++i) {
        EXPECT_EQ(entered[i].first, i % 2 ? "ANI_Female_Blink_InGame" : "ANI_Female_Idle_InGame") << i;
        if (i == 0) continue;
        const uint64_t gap = entered[i].second - entered[i - 1].second;
        // At 60 frames a second, idle plus pause is 0.75 s, or 45 frames, before a blink (odd i),
        // and the blink's 0.25 s is 15 frames before the next idle. The upper bounds leave a few
        // frames for the steps between clips.
        EXPECT_GE(gap, i % 2 ? 45u : 15u) << i;
        EXPECT_LE(gap, i % 2 ? 48u : 17u) << i;
    }
}

TEST_F(CustomerWorld, StoppingAReactionLeavesTheBlinkLoopStopped) {
    Dress();
    customer->StartIdleBlink();
    customer->StartRandomIdleAnimation();
    EXPECT_TRUE(customer->IsRandomIdleAnimationRunning());
    // A reaction stops the blink loop when it starts, so the two never run together.
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
    // Five frames are well short of the 15 that the clip takes, so the reaction is cut off midway
    // and must not hand back to the blink loop, even 120 frames later.
    Frames(5);
    customer->StopRandomIdleAnimation();
    Frames(120);
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());

    // Left to finish, a reaction (0.25 s, then 0.5 s cool-down) hands back to the blink loop.
    customer->StartRandomIdleAnimation();
    // The reaction and its cool-down take 0.75 s, about 45 frames, so 60 are enough for the
    // handover.
    Frames(60);
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());
    EXPECT_TRUE(customer->IsIdleBlinkRunning());
}

// Her reactions are standing clips: seated in the styling chair she keeps her sitting pose.
TEST_F(CustomerWorld, SeatedInTheChairSheDoesNotReact) {
    Dress();
    eng::SceneObject& chair = world.CreateObject("Chair");
    customer->SitInChair(&chair);
    customer->StartRandomIdleAnimation();
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());
    // The blink loop was not running before, and a refused reaction must not start it either.
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
}

TEST_F(CustomerWorld, RevengeReactionIsAlwaysTheFirstRevengeAnimation) {
    Dress(true);
    customer->StartRevengeIdleBlink();
    std::map<std::string, int> counts;
    for (int i = 0; i < 4; ++i) {
        customer->StartRandomIdleAnimation();
        // Fifty frames outlast the 45 or so of a reaction with its cool-down, so each one finishes
        // before the next is started. Four starts must therefore enter the angry clip exactly four
        // times.
        for (auto& [state, n] : Entered(50)) counts[state] += n;
    }
    EXPECT_EQ(counts["ANI_Female_Angry"], 4);
    // count is used here because operator[] would add the missing state to the map.
    EXPECT_EQ(counts.count("ANI_Female_Sad"), 0u);
    EXPECT_EQ(counts.count("ANI_Female_Happy"), 0u);
    EXPECT_TRUE(customer->IsIdleBlinkRunning());
}

// Lists a loop draws from may be empty in content: the loop logs and the customer carries on.
TEST_F(CustomerWorld, EmptyAnimationListsAreLoggedAndChangeNothing) {
    Dress();
    // The list is emptied after dressing, so it is the reaction, not the dressing, that meets it.
    characterSettings->inGameAnimations.clear();
    customer->StartIdleBlink();
    eng::LogCapture log;
    customer->StartRandomIdleAnimation();
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "CharacterSettings has no inGameAnimations to react with."));
    // The empty list has to be noticed before the blink loop is stopped; otherwise she would be
    // left with no animation running.
    EXPECT_TRUE(customer->IsIdleBlinkRunning());
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());

    customer->StartIdleNarrativeCustomer();
    // The narrative loop picks its clip while it runs, so a few frames pass before the log is
    // checked.
    Frames(30);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "CharacterSettings has no narrativeAntagonistRevengeAnimations to pick from."));
    customer->StopIdleNarrativeCustomer();
}

TEST_F(CustomerWorld, WalkOutTakesHerAtOnceAndDestroysHerWhenTheWalkHasPlayed) {
    // The Ref is taken before the walk starts, because the customer lets go of her character at
    // once and GetMixerCharacter then gives null.
    eng::Ref<MixerCharacter> leaving = &Dress();
    customer->StartIdleBlink();
    Frames(30);
    auto walk = customer->StartSequence(customer->WalkOut());
    EXPECT_EQ(customer->GetMixerCharacter(), nullptr);
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
    // Early in the walk she must still exist, although the customer no longer holds her. After 25
    // frames in all the clip has played, and the sequence ends by destroying her.
    Frames(5);
    EXPECT_TRUE(leaving);
    Frames(20);
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_FALSE(leaving);
}

TEST_F(CustomerWorld, DressingTheNextCustomerTakesOffOneStillWalkingOut) {
    eng::Ref<MixerCharacter> leaving = &Dress();
    auto walk = customer->StartSequence(customer->WalkOut());
    Frames(5);
    ASSERT_TRUE(leaving);
    customer->SetCharacter(configuration.get(), false, false);
    Frames(1);
    // Two dressed customers in one frame would draw twice the customer's triangles.
    EXPECT_FALSE(leaving);
    // The search covers the whole world, so it would also find a character that the customer no
    // longer refers to.
    EXPECT_EQ(world.FindObjectsOfType<MixerCharacter>(true).size(), 1u);
    EXPECT_NE(customer->GetMixerCharacter(), nullptr);
}

TEST_F(CustomerWorld, RevengeExtrasHangFromTheirBonesAndGoTogether) {
    Dress(true);
    eng::SceneObject* spine = customer->GetSpine02();
    eng::SceneObject* head = customer->GetHeadBone();
    eng::LogCapture log;
    // Empty lists, and removals with nothing put on, must pass without an error; the check of the
    // log further down covers these calls as well.
    customer->AddRevengeJewelleryObjects({});
    customer->AddRevengeHairAccessories({});
    customer->RemoveRevengeJewelleryObjects();
    customer->RemoveRevengeHairAccessoriesObjects();
    EXPECT_TRUE(customer->RevengeJewelleryObjects().empty());

    // The same prop given twice makes two separate objects, not one shared.
    customer->AddRevengeJewelleryObjects({"props/bow.json", "props/bow.json"});
    customer->AddRevengeHairAccessoriesObjects({"props/bow.json"});
    customer->AddRevengeAngryCustomerParticles("props/bow.json");
    ASSERT_EQ(customer->RevengeJewelleryObjects().size(), 2u);
    EXPECT_EQ(customer->RevengeJewelleryObjects()[0]->Parent(), spine);
    EXPECT_EQ(customer->RevengeHairObjects().at(0)->Parent(), head);
    ASSERT_NE(customer->AngryCustomerParticles(), nullptr);
    // The particles hang from jt_head_end, whereas the hair accessories hang from the head bone
    // itself.
    EXPECT_EQ(customer->AngryCustomerParticles()->Parent()->Name(), "jt_head_end");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // This is a copy of the list, since the removal empties the customer's own and would leave
    // nothing to check for destruction.
    auto jewellery = customer->RevengeJewelleryObjects();
    customer->RemoveRevengeJewelleryObjects();
    customer->RemoveRevengeAngryCustomerParticles();
    Frames(1);
    EXPECT_FALSE(jewellery[0]);
    EXPECT_TRUE(customer->RevengeJewelleryObjects().empty());
    EXPECT_EQ(customer->AngryCustomerParticles(), nullptr);
    // Each kind of extra is removed on its own: taking off the jewellery and the particles leaves
    // the hair accessories in place.
    EXPECT_TRUE(customer->RevengeHairObjects().at(0));
}

// Clusters go on the head bone, filed under their camera position; flipped ones are mirrored.
TEST_F(CustomerWorld, KurlosAreFiledByCameraPositionOnTheHead) {
    // Inventory items and the assets they stand for are separate files. The locator pairs them, so
    // the item kurlo_a leads to data/kurlo_a.json, which names the cluster to build.
    dir.Write("settings/ResourceLocator.json", R"({"locationsForAssets": [
        {"location": "characters/anna.json", "type": "Template", "address": "addresses/anna.json"},
        {"location": "data/kurlo_a.json", "type": "Asset", "address": "items/kurlo_a.json"},
        {"location": "data/kurlo_b.json", "type": "Asset", "address": "items/kurlo_b.json"},
        {"location": "data/place_a.json", "type": "Asset", "address": "items/place_a.json"}]})");
    for (const char* item : {"cam_front", "cam_left", "kurlo_a", "kurlo_b", "place_a"}) {
        dir.Write(std::string("items/") + item + ".json",
                  std::string(R"({"type": "DisplayableInventoryItem", "UniqueId": ")") + item + "\"}");
    }
    // Both kurlos use the same cluster file and differ only in camera position and in the flip, so
    // any other difference between the two built clusters is an error.
    dir.Write("data/kurlo_a.json", R"({"type": "KurlosObject", "KurlosCluster": "clusters/a.json",
                                       "CameraPosition": "items/cam_front.json"})");
    dir.Write("data/kurlo_b.json",
              R"({"type": "KurlosObject", "KurlosCluster": "clusters/a.json", "Flipped": true,
                                       "CameraPosition": "items/cam_left.json"})");
    dir.Write("data/place_a.json", R"({"type": "KurlosPositionObject", "Position": 2,
                                       "CameraPosition": "items/cam_front.json"})");
    // The three scale values differ, so the test can tell which axis a flip changes.
    dir.Write("clusters/a.json", R"({"name": "Cluster", "scale": [1, 2, 3],
        "components": [{"type": "KurlosCluster", "KurlosAnimation": "Strands"}],
        "children": [{"name": "Strands", "components": [{"type": "KurlosAnimation"}]}]})");
    auto item = [&](const std::string& name) {
        return db.Load<kurlos::IInventoryItem>("items/" + name + ".json");
    };
    // The order here is the order of GetClusters: index 0 is the plain kurlo at the front camera,
    // index 1 the flipped one at the left.
    configuration->Kurlos = {item("kurlo_a"), item("kurlo_b")};
    configuration->KurlosPositions = {item("place_a")};

    eng::LogCapture log;
    customer->SetCharacter(configuration.get(), true, false);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    auto clusters = customer->GetClusters();
    ASSERT_EQ(clusters.size(), 2u);
    eng::SceneObject* head = customer->GetHeadBone();
    for (auto* cluster : clusters) {
        EXPECT_EQ(cluster->Owner().Parent(), head);
        EXPECT_LT(glm::distance(cluster->Owner().Position(), head->Position()), 1e-5f);
        kurlos::KurlosAnimation* strands = cluster->GetAnimation();
        ASSERT_NE(strands, nullptr);
        EXPECT_EQ(strands->Owner().Name(), "Strands");
        EXPECT_TRUE(strands->MessyRandom);
        EXPECT_FALSE(strands->StartTangled);
        // The strands take the customer's kurlos material, not one from the cluster file, so all
        // clusters match her hair.
        EXPECT_EQ(strands->HairMaterial(), customer->GetKurlosMaterial());
    }
    EXPECT_EQ(clusters[0]->Owner().LocalScale(), glm::vec3(1, 2, 3));
    // Flipping negates z alone: the file's scale (1, 2, 3) becomes (1, 2, -3).
    EXPECT_EQ(clusters[1]->Owner().LocalScale(), glm::vec3(1, 2, -3));

    const auto* front = customer->GetClustersForCamera(item("cam_front").get());
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->size(), 1u);
    EXPECT_EQ(front->front().Get(), clusters[0]);
    const auto* places = customer->GetPositionsForCamera(item("cam_front").get());
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->size(), 1u);
    EXPECT_EQ(places->front()->Position, 2);
    // A kurlo is filed under the left camera but no position is, and a camera without positions
    // gives null rather than an empty list, so callers have to check.
    EXPECT_EQ(customer->GetPositionsForCamera(item("cam_left").get()), nullptr);

    // A new hair colour reaches the clusters too.
    auto colours = customer->GetMixerCharacter()->Hair()->Materials();
    // The clone is a new material object, so the comparison below passes only if the clusters were
    // really given the new one.
    colours[0] = colours[0]->Clone();
    customer->SetHairMaterial(colours);
    EXPECT_EQ(clusters[1]->GetAnimation()->HairMaterial(), colours[0]);

    // GetClusters hands out plain pointers, and clusters[0] must not be used once the cluster is
    // gone; the Ref can still be asked.
    eng::Ref<kurlos::KurlosCluster> removed = clusters[0];
    customer->RemoveCluster(clusters[0]);
    Frames(1);
    EXPECT_FALSE(removed);
    EXPECT_EQ(customer->GetClusters().size(), 1u);
    // The camera's entry outlives its last cluster: the lookup still gives a list, now empty,
    // unlike the null for a camera that has no entry.
    EXPECT_TRUE(customer->GetClustersForCamera(item("cam_front").get())->empty());
}

// A rig without the neck has no head bone: that is logged, and what hangs from the head is not
// put on rather than dereferencing nothing.
TEST_F(CustomerWorld, MissingBonePathLeavesTheHeadBoneNone) {
    // The bones are cut from the model data before SetCharacter builds her. The rig ends at
    // jt_spine_03, and head and hair keep only bones that it still has.
    models["rig.piece"].bones = {"jt_root", "jt_spine_01", "jt_spine_02", "jt_spine_03"};
    models["head_a.piece"].bones = {"jt_root", "jt_spine_01"};
    models["hair_a.piece"].bones = {"jt_root", "jt_spine_01"};
    eng::LogCapture log;
    customer->SetCharacter(configuration.get(), true, false);
    EXPECT_EQ(customer->GetHeadBone(), nullptr);
    // The two bones are looked up separately, so the missing neck costs her the head bone but not
    // the spine, and jewellery still has its place.
    EXPECT_NE(customer->GetSpine02(), nullptr);
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Error,
        "The customer's rig has no bone at jt_spine_01/jt_spine_02/jt_spine_03/jt_neck_01/jt_head."));
    customer->AddRevengeHairAccessoriesObjects({"props/bow.json"});
    customer->AddRevengeAngryCustomerParticles("props/bow.json");
    // Nothing is created when the head bone is missing, so no prop is left in the scene without a
    // parent.
    EXPECT_TRUE(customer->RevengeHairObjects().empty());
    EXPECT_EQ(customer->AngryCustomerParticles(), nullptr);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "The customer has no head bone to hang revenge objects on."));
}

}  // namespace
