#include "game/phases/kurlos_styling_phase.h"

#include "framework/ads/ads_manager.h"

namespace kurlos {

void KurlosStylingPhase::InjectFromBB() {
    character = BB().Get<Character>();
    gameplayScene = BB().Get<GameplayScene>();
    tutorials = BB().Get<KurlosTutorialManager>();
    level = BB().Get<KurlosLevel>();
    lvlCData = BB().Get<LvlCData>();
}

bool KurlosStylingPhase::IsRevengeStyling() const {
    return level && level->RevengeLevel && !IsSpecial();
}

void KurlosStylingPhase::SeatCustomer() {
    if (!character) return;
    if (gameplayScene) character->SetOnScene(gameplayScene->CharacterHolder.Get());
    // The touch tools cast onto the head where she now sits.
    character->BakeHeadCollider();
    // The blink loop plays the standing idle: one seated in the chair keeps her sitting pose.
    if (character->IsSeated()) return;
    if (IsRevengeStyling())
        character->StartRevengeIdleBlink();
    else
        character->StartIdleBlink();
}

void KurlosStylingPhase::FinishPhase() {
    if (HasEnteredPhase())
        CompletePhase();
    else
        StartSequence(CompleteOnceEntered());
}

eng::Sequence KurlosStylingPhase::ShowInterstitial(std::string placement) {
    if (AdsManager* ads = AdsManager::Instance())
        co_await ads->ShowInterstitialAdSequence(std::move(placement));
}

eng::Sequence KurlosStylingPhase::CompleteOnceEntered() {
    auto entered = eng::Wait::Until([this] { return HasEnteredPhase(); });
    co_await entered;
    CompletePhase();
}

}  // namespace kurlos
