#pragma once
// An authored level record: what the level unlocks, whether a special variant may follow it and
// the scene it may load. The game derives its own record (KurlosLevel) with the customer and the
// per-level switches.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/fields.h"

namespace kurlos {

// A scene to load next to the main one; only LevelSceneLoadPhase reads it.
struct SceneReference {
    std::string SceneName;
    int sceneIndex = -1;
    bool sceneEnabled = false;

    static void Describe(eng::Fields<SceneReference>& f) {
        f("SceneName", &SceneReference::SceneName);
        f("sceneIndex", &SceneReference::sceneIndex);
        f("sceneEnabled", &SceneReference::sceneEnabled);
    }
};

// A paint design for levels of the painting template; the salon's phases never read it.
class Design : public eng::Asset {
    KURLOS_OBJECT(Design, eng::Asset)
public:
    std::string StartTexture;       // texture address
    std::string Model;              // template address of the object whose mesh is painted
    std::vector<eng::Json> Paints;  // paint records, read by the painting template

    static void Describe(eng::Fields<Design>& f) {
        f("StartTexture", &Design::StartTexture);
        f("Model", &Design::Model);
        f("Paints", &Design::Paints);
    }
};

class Level : public eng::Asset {
    KURLOS_OBJECT(Level, eng::Asset)
public:
    // An inventory item record. Held as a plain asset because the inventory library sits above
    // this one (it reads the series for its start-up catch-up); readers cast to the item type.
    std::shared_ptr<eng::Asset> LevelReward;
    bool HasRvReward = false;
    SceneReference LevelScene;
    bool SpecialAfterLevel = false;
    std::string SpecialType;
    std::vector<std::shared_ptr<Design>> Designs;

    // "Level_<index>" for an ordinary level, "Level_<index>_<SpecialType>" for its special variant.
    virtual std::string GetLevelId(int globalLevelIndex, bool isSpecial) const;

    static void Describe(eng::Fields<Level>& f) {
        f("LevelReward", &Level::LevelReward);
        f("HasRvReward", &Level::HasRvReward);
        f("LevelScene", &Level::LevelScene);
        f("SpecialAfterLevel", &Level::SpecialAfterLevel);
        f("SpecialType", &Level::SpecialType);
        f("Designs", &Level::Designs);
    }
};

}  // namespace kurlos
