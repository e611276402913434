#include "framework/levels/level_scene_load_phase.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/levels/level.h"
#include "toolkit/blackboard/blackboard_populator.h"

namespace kurlos {

KURLOS_REGISTER(LevelSceneLoadPhase)

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Loaded scenes in load order, without the one kept across loads.
std::vector<eng::Scene*> LevelScenes(eng::World& world) {
    std::vector<eng::Scene*> scenes;
    for (eng::Scene* scene : world.LoadedScenes())
        if (scene != &world.PersistentScene()) scenes.push_back(scene);
    return scenes;
}
}  // namespace

std::string LevelSceneLoadPhase::SceneAddress(const std::string& sceneName) {
    return EndsWith(sceneName, ".json") ? sceneName : "scenes/" + sceneName + ".json";
}

eng::Sequence LevelSceneLoadPhase::OnEnter() {
    Level* level = BB().Get<Level>();
    std::string levelName = level ? level->Name() : std::string();
    if (!level || level->LevelScene.SceneName.empty()) {
        eng::Log::Error("Level scene for level " + levelName + " is null. Stopping flow control.", this);
        // Never ends, so the controller never completes this phase: the level stops here.
        co_await eng::Wait::Until([] { return false; });
        co_return;
    }
    eng::World& world = GetWorld();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    const std::string& sceneName = level->LevelScene.SceneName;
    eng::Scene& scene = world.CreateScene(sceneName);
    bool loaded = db && db->LoadScene(SceneAddress(sceneName), scene);
    // The load reports done on the next frame, as an asynchronous load would.
    co_await eng::Wait::NextFrame();
    if (!loaded) co_return;
    if (BlackboardPopulator* populator = BlackboardPopulator::Instance())
        populator->PopulateBlackboardFromScene(BB(), scene);
}

void LevelSceneLoadPhase::OnLevelReset() {
    eng::World& world = GetWorld();
    std::vector<eng::Scene*> scenes = LevelScenes(world);
    if (scenes.size() <= 1) return;
    world.UnloadScene(*scenes.back());
}

}  // namespace kurlos
