#pragma once
// The game's level controller: starts the publisher SDK and its banner, and dresses the customer
// of each level before its phases are reset.

#include <memory>
#include <string>
#include <vector>

#include "framework/levels/level_controller.h"
#include "game/character_mixer/character_mixer_settings.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/level_runtime_data.h"
#include "game/services/kurlos_inventory.h"

namespace kurlos {

class KurlosLevelController;
using KurlosLevelControllerBase = LevelController<KurlosLevelController, KurlosLevel, KurlosInventory>;

class KurlosLevelController final : public KurlosLevelControllerBase {
    KURLOS_COMPONENT(KurlosLevelController, KurlosLevelControllerBase)
public:
    // The record of the level being played; replaced at every level setup.
    LevelRuntimeData* RuntimeData() const { return runtimeData.get(); }
    // The mixer's settings, taken when the controller is created.
    CharacterMixerSettings* MixerSettings() const { return characterMixerSettings.Get(); }

protected:
    void AwakeInstance() override;
    void OnSetupLevel() override;
    // The models of the level's customer (the pieces its character template dresses).
    std::vector<std::string> AssetsOfLevel(int levelIndex, bool special) const override;

private:
    eng::Ref<CharacterMixerSettings> characterMixerSettings;
    std::unique_ptr<LevelRuntimeData> runtimeData;
};

}  // namespace kurlos
