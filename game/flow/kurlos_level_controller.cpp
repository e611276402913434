#include "game/flow/kurlos_level_controller.h"

#include "framework/ads/publisher_sdk.h"
#include "game/character/character.h"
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
        if (data && data->IsSpecial()) {
            character->SetCharacter(level->SpecialCharacterConfiguration.get(), false, false);
        } else {
            character->SetCharacter(level->CharacterConfiguration.get(), level->RevengeLevel,
                                    !level->SkippablePhases.KurlosStraightening);
        }
    }
    auto fresh = std::make_unique<LevelRuntimeData>();
    fresh->ChoicePhase = RVChoice::Skip;
    bb.Add(fresh.get());
    runtimeData = std::move(fresh);
}

}  // namespace kurlos
