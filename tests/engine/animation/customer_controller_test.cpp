// The customer's authored state machine (content/animators/customer.json) against the triggers the
// character's code sets, and against the clips of the generated rig when the build has made it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/animation/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_assets.h"
#include "game/character/character_triggers.h"

namespace {

// The triggers the character's walk, pose and idle sequences set by name.
const auto& kCodeTriggers = kurlos::CharacterTriggers::All;

constexpr float kFrame = 1.0f / 60.0f;

class CustomerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterRenderAssets(db);
        eng::LogCapture log;
        controller = db.Load<eng::AnimatorController>(kController);
        ASSERT_TRUE(controller);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        if (db.Exists(kRig)) model = db.Load<eng::ModelAsset>(kRig);
    }

    // The customer's rig as the game builds it, its animator set up by the data fields a template
    // gives it; a bare object with stand-in clips when the art is not there.
    eng::Animator& MakeCustomer(eng::World& world) {
        if (!model) {
            auto& animator = world.CreateObject("Rig").AddComponent<eng::Animator>();
            animator.SetClips(StandInClips());
            animator.SetController(controller);
            return animator;
        }
        eng::SceneObject* root = db.Instantiate(kRig, world.ActiveScene());
        EXPECT_TRUE(root);
        // Built inactive and then woken, as a template's objects are.
        root->SetActive(false);
        auto& animator = root->AddComponent<eng::Animator>();
        eng::LoadContext ctx = db.MakeContext("templates/customer.json");
        eng::ApplyFields(animator, eng::Json{{"Controller", kController}, {"Model", kRig}}, ctx);
        root->SetActive(true);
        return animator;
    }

    // One still second for every clip the controller names.
    std::vector<eng::AnimationClip> StandInClips() const {
        std::vector<eng::AnimationClip> clips;
        for (const auto& layer : controller->Layers)
            for (const auto& state : layer.States) {
                if (state.Clip.empty()) continue;
                clips.emplace_back();
                clips.back().name = state.Clip;
                clips.back().duration = 1.0f;
            }
        return clips;
    }

    // What the character's AnimateAndWait does: set the trigger, wait a frame, then wait until the base
    // layer's current state has played once. Returns the frames it took, or -1 past `limit`.
    static int AnimateAndWait(eng::World& world, eng::Animator& animator, const std::string& trigger,
                              int limit) {
        animator.SetTrigger(trigger);
        world.Tick(0.0f);
        for (int frames = 1; frames <= limit; ++frames) {
            world.Tick(0.0f);
            if (animator.GetNormalizedTime(0) >= 1.0f) return frames;
        }
        return -1;
    }

    float ClipSeconds(const std::string& clip) const {
        if (!model) return 1.0f;
        const eng::AnimationClip* c = model->FindClip(clip);
        return c && c->duration > 0.0f ? c->duration : 1.0f;
    }

    static constexpr const char* kController = "animators/customer.json";
    static constexpr const char* kRig = "models/character/rig.glb";
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    std::shared_ptr<eng::AnimatorController> controller;
    std::shared_ptr<eng::ModelAsset> model;
};

TEST_F(CustomerControllerTest, EveryTriggerTheCodeSetsStartsTheStateOfItsName) {
    for (const char* trigger : kCodeTriggers) {
        SCOPED_TRACE(trigger);
        eng::World world;
        world.Time().fixedStep = kFrame;
        eng::LogCapture log;
        eng::Animator& animator = MakeCustomer(world);
        world.Tick(0.0f);
        animator.SetTrigger(trigger);
        world.Tick(0.0f);
        const bool onBase = animator.IsInState(trigger, 0);
        const bool onFace = animator.IsInState(trigger, 1);
        EXPECT_TRUE(onBase || onFace);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0)
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
}

TEST_F(CustomerControllerTest, WaitingForABaseAnimationEndsWithItsOnePlay) {
    for (const auto& state : controller->Layers[0].States) {
        const std::string& name = state.Name;
        if (controller->FindParameter(name) < 0) continue;
        SCOPED_TRACE(name);
        eng::World world;
        world.Time().fixedStep = kFrame;
        eng::Animator& animator = MakeCustomer(world);
        world.Tick(0.0f);
        // A narrative loop follows its action; reach it the way the cut-scene does.
        const bool followUp = name.size() > 5 && name.compare(name.size() - 5, 5, "_Idle") == 0 &&
                              name.find("Narrative") != std::string::npos;
        if (followUp) animator.SetTrigger(name.substr(0, name.size() - 5));
        const int expected = static_cast<int>(std::ceil(ClipSeconds(state.Clip) / kFrame));
        const int frames = AnimateAndWait(world, animator, name, 4 * expected + 120);
        ASSERT_GT(frames, 0) << "the wait never ended";
        EXPECT_TRUE(animator.IsInState(name)) << "the state moved on before a wait could see it end";
        if (!followUp) {
            EXPECT_LE(frames, expected + 1);
        }
    }
}

TEST_F(CustomerControllerTest, StatesAndClipsOfTheGeneratedRigMatch) {
    if (!model) GTEST_SKIP() << "the generated rig is not built";
    std::set<std::string> clips;
    for (const auto& clip : model->clips) clips.insert(clip.name);
    std::set<std::string> played;
    for (const auto& layer : controller->Layers)
        for (const auto& state : layer.States)
            if (!state.Clip.empty()) played.insert(state.Clip);
    for (const auto& name : played) EXPECT_TRUE(clips.count(name)) << name << " is not a clip of the rig";
    for (const auto& name : clips) EXPECT_TRUE(played.count(name)) << "no state plays " << name;

    eng::World world;
    world.Time().fixedStep = kFrame;
    eng::LogCapture log;
    MakeCustomer(world);
    world.Tick(0.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
}

TEST_F(CustomerControllerTest, BlinkCloseTheEyesWithoutStoppingTheBody) {
    if (!model) GTEST_SKIP() << "the generated rig is not built";
    eng::World world;
    world.Time().fixedStep = kFrame;
    eng::Animator& animator = MakeCustomer(world);
    eng::SceneObject* lid = animator.Owner().FindDeep("jt_eyelid_l");
    eng::SceneObject* spine = animator.Owner().FindDeep("jt_spine_02");
    ASSERT_TRUE(lid && spine);
    world.Tick(0.0f);
    const glm::vec3 openLid = lid->LocalScale();
    animator.SetTrigger("ANI_Female_Blink_InGame");
    glm::quat spineBefore = spine->LocalRotation();
    bool lidMoved = false;
    bool spineMoved = false;
    for (int i = 0; i < 12; ++i) {
        world.Tick(0.0f);
        lidMoved |= glm::length(lid->LocalScale() - openLid) > 1e-3f;
        spineMoved |= spine->LocalRotation() != spineBefore;
        spineBefore = spine->LocalRotation();
    }
    EXPECT_TRUE(lidMoved);
    EXPECT_TRUE(spineMoved);  // the idle's breathing goes on under the blink
    EXPECT_TRUE(animator.IsInState("ANI_Female_Idle_InGame", 0));
}

}  // namespace
