/*
 * Runs the phase that loads a level's own scene inside a real flow on a LevelWorld. The fixture
 * writes a scene file holding one ExtraShelf, points the first level at it and places a recording
 * phase behind the load. The flow tests then step single frames and look at the loaded scenes, the
 * journal and the blackboard. The last test needs no world and checks how a scene name turns into
 * an address.
 */
#include "framework/levels/level_scene_load_phase.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/framework/levels/level_test_support.h"
#include "toolkit/blackboard/stored.h"

namespace levels_test {
// A stored object that lives in a level's own scene.
class ExtraShelf : public kurlos::StoredBehaviour {
    KURLOS_COMPONENT(ExtraShelf, kurlos::StoredBehaviour)
};
}  // namespace levels_test

KURLOS_REGISTER(levels_test::ExtraShelf)

namespace {

using levels_test::LevelWorld;

// Counts by name rather than testing for presence, so a second copy left behind by a restart shows
// up as 2.
int ScenesNamed(eng::World& world, const std::string& name) {
    int count = 0;
    for (eng::Scene* scene : world.LoadedScenes())
        if (scene->Name() == name) ++count;
    return count;
}

struct SceneLoad : ::testing::Test {
    LevelWorld w;
    kurlos::LevelSceneLoadPhase* load = nullptr;
    levels_test::RecordingPhase* after = nullptr;
    void SetUp() override {
        w.content.Write("scenes/extra.json",
                        R"({"objects": [{"name": "Shelf", "components": [{"type": "ExtraShelf"}]}]})");
        // L0 alone gets a scene name. L1 keeps its default, and LevelWithoutASceneStopsTheFlow
        // depends on that.
        w.LevelAt(0)->LevelScene.SceneName = "extra";
        load = &w.root->CreateChild("Load").AddComponent<kurlos::LevelSceneLoadPhase>();
        after = &w.AddPhase("After");
        // Parks the flow in After, so it does not run on past the end of the phases while frames
        // tick.
        after->enterForever = true;
    }
};

TEST_F(SceneLoad, LoadsTheLevelSceneAndPublishesItsStoredObjects) {
    auto& controller = w.Activate();
    w.Frames(1);
    EXPECT_EQ(ScenesNamed(w.world, "extra"), 1);
    EXPECT_FALSE(w.journal.Has("After.enable"));  // the load reports done on the next frame
    w.Frames(1);
    EXPECT_TRUE(w.journal.Has("After.enter"));
    auto* shelf = controller.GetBlackboard().Get<levels_test::ExtraShelf>();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->Owner().GetScene()->Name(), "extra");

    // A new setup unloads it before the phase loads it again: never two copies.
    controller.RestartLevel();
    w.Frames(2);
    EXPECT_EQ(ScenesNamed(w.world, "extra"), 1);
    EXPECT_TRUE(controller.GetBlackboard().Get<levels_test::ExtraShelf>());
}

TEST_F(SceneLoad, LevelWithoutASceneStopsTheFlow) {
    auto& controller = w.Activate();
    // Two frames let L0 load "extra" and move on, so the count of 0 at the end shows that changing
    // level unloaded it.
    w.Frames(2);
    w.journal.Clear();
    eng::LogCapture log;
    controller.LoadLevel(w.LevelAt(1), false);
    w.Frames(3);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "Level scene for level L1 is null. Stopping flow control."));
    EXPECT_FALSE(w.journal.Has("After.enable"));
    EXPECT_EQ(ScenesNamed(w.world, "extra"), 0);
    EXPECT_EQ(controller.GetCurrentPhase(), load);
}

TEST(LevelSceneLoadPhase, SceneNamesBecomeAddresses) {
    EXPECT_EQ(kurlos::LevelSceneLoadPhase::SceneAddress("extra"), "scenes/extra.json");
    EXPECT_EQ(kurlos::LevelSceneLoadPhase::SceneAddress("levels/scenes/a.json"), "levels/scenes/a.json");
}

}  // namespace
