/*
 * Dresses each level's customer, publishes a new level record in the blackboard and lists a
 * customer's models from asset data. AwakeInstance brings up the publisher SDK and takes the mixer
 * settings. OnSetupLevel then works from the blackboard, so the level and the character must
 * already be in it for the customer to be dressed. AssetsOfLevel depends on neither and builds no
 * character.
 */
#include "game/flow/kurlos_level_controller.h"

#include "engine/assets/asset_database.h"
#include "framework/ads/publisher_sdk.h"
#include "game/character/character.h"
#include "game/character/character_configuration.h"
#include "game/character_mixer/mixer_part_template.h"
#include "toolkit/assets/resourceables.h"
#include "game/flow/request_fulfilled.h"

namespace kurlos {

KURLOS_REGISTER(KurlosLevelController)

void KurlosLevelController::AwakeInstance() {
    // The SDK starts before the controller collects its phases, and only for the one controller.
    PublisherSdk& sdk = PublisherSdk::Instance();
    sdk.Init();
    sdk.ShowBanner();
    Super::AwakeInstance();
    characterMixerSettings = CharacterMixerSettings::GlobalInstance();
}

void KurlosLevelController::OnSetupLevel() {
    // A level whose customer phase is skipped (the first one, a special variant) must not read
    // the outcome of the level played before it.
    RequestFulfilled::Set(false);
    Blackboard& bb = GetBlackboard();
    KurlosLevel* level = bb.Get<KurlosLevel>();
    Character* character = bb.Get<Character>();
    LvlCData* data = bb.Get<LvlCData>();
    if (level && character) {
        // Without level data the level counts as an ordinary one. The special customer gets false
        // for both flags, whatever the level's own settings say.
        if (data && data->IsSpecial()) {
            character->SetCharacter(level->SpecialCharacterConfiguration.get(), false, false);
        } else {
            character->SetCharacter(level->CharacterConfiguration.get(), level->RevengeLevel,
                                    !level->SkippablePhases.KurlosStraightening);
        }
    }
    // The blackboard gets a raw pointer while runtimeData still owns the previous record, which
    // the move below then destroys. Moving first would free a record the blackboard might still
    // point to.
    auto fresh = std::make_unique<LevelRuntimeData>();
    fresh->ChoicePhase = RVChoice::Skip;
    bb.Add(fresh.get());
    runtimeData = std::move(fresh);
}

std::vector<std::string> KurlosLevelController::AssetsOfLevel(int levelIndex, bool special) const {
    std::vector<std::string> models;
    LevelSeries* series = GetLevelSeries();
    auto* level = series ? eng::Cast<KurlosLevel>(series->GetLevel(levelIndex)) : nullptr;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    const ResourceLocator* locator = ResourceLocator::GlobalInstance();
    // A missing link anywhere in the chain gives an empty list, not an error, so callers can't
    // tell a failed lookup from a customer without models.
    if (!level || !level->CharacterConfiguration || !db || !locator) return models;
    const ResourceLocatorEntry* entry =
        locator->Find(level->CharacterConfiguration->MixerCharacter.Address());
    const eng::Json* figure = entry ? db->LoadJson(entry->location, true) : nullptr;
    if (!figure || !figure->is_object() || !figure->contains("components")) return models;
    // Read from the template's data: building the figure would cost what the preloading saves.
    for (const auto& component : (*figure)["components"]) {
        if (!component.is_object() || component.value("type", "") != "MixerCharacter") continue;
        const auto pieces = component.find("Pieces");
        if (pieces == component.end() || !pieces->is_array()) continue;
        for (const auto& piece : *pieces) {
            if (!piece.is_string()) continue;
            // Pieces that don't load or have no model are left out, while duplicates stay: three
            // pieces, one without a model, give two entries.
            auto part = db->Load<MixerPartTemplate>(piece.get<std::string>(), true);
            if (part && !part->Model.empty()) models.push_back(part->Model);
        }
    }
    return models;
}

}  // namespace kurlos
