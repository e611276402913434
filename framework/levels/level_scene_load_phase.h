#pragma once
// Loads the current level's own scene next to the main one and publishes its stored objects; on
// level reset the scene loaded last goes away again. An auto-complete phase.

#include "framework/levels/level_phase.h"

namespace kurlos {

class LevelSceneLoadPhase : public LevelPhase {
    KURLOS_COMPONENT(LevelSceneLoadPhase, LevelPhase)
public:
    LevelSceneLoadPhase() { IsAutoCompletePhase = true; }

    // A scene name is a content address when it ends in ".json", else "scenes/<name>.json".
    static std::string SceneAddress(const std::string& sceneName);

    void OnLevelReset() override;

protected:
    eng::Sequence OnEnter() override;
};

}  // namespace kurlos
