/*
 * Shows the customer's request, wires the buttons and then leaves the pace to the player: OnEnter
 * returns without waiting, and OnTapToStart completes the phase. The subscriptions live in
 * handlers from OnEnter to OnPhaseReset, and their callbacks swap the customer screen for the shop
 * or album and back. Each swap first disables the buttons of the screen being left and enables
 * those of the new one last, so a second tap does not start it twice. Revenge levels use the text
 * bubble and their own idle.
 */
#include "game/phases/customer_phase.h"

#include "framework/ads/ads_manager.h"
#include "framework/levels/phase_services.h"
#include "framework/transitions/flash_effect.h"
#include "game/flow/request_fulfilled.h"
#include "game/phases/customer_visit_rules.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerPhase)

namespace {

const CustomerScreenSettings& ScreenSettings() {
    return SettingsOrDefault(CustomerScreenSettings::GlobalInstance());
}

// The placement is taken by value so that the string lives in the coroutine's frame across the
// wait. Without an ads manager the sequence ends at once and the caller goes on.
eng::Sequence ShowInterstitial(std::string placement) {
    if (AdsManager* ads = AdsManager::Instance())
        co_await ads->ShowInterstitialAdSequence(std::move(placement));
}

}  // namespace

void CustomerPhase::InjectFromBB() {
    screen = BB().Get<CustomerScreen>();
    lvlCData = BB().Get<LvlCData>();
    character = BB().Get<Character>();
    lights = BB().Get<Lights>();
    level = BB().Get<KurlosLevel>();
}

bool CustomerPhase::ShouldSkipPhase() {
    return SkipsCustomerArrival(LvlC() ? LvlC()->GetDisplayableCurrentLevel() : 1, lvlCData.Get());
}

void CustomerPhase::ShowRequest() {
    if (!screen) return;
    if (IsRevenge()) {
        // IsRevenge has already made sure that level is set.
        screen->SetRevengeCTAText(level->RevengeCTAText);
        screen->SetupChatBubble(false);
        screen->ShowChatBubble(true);
        return;
    }
    // An ordinary customer says what she wants with the requested item's picture.
    const IDisplayableInventoryItem* item =
        level ? dynamic_cast<const IDisplayableInventoryItem*>(level->RequestedItem.get()) : nullptr;
    // No requested item, one that cannot be displayed and one with an empty icon all end the same
    // way: the bubble is hidden rather than shown without a picture.
    const bool hasRequest = item && !item->GetIcon().empty();
    if (hasRequest) {
        screen->SetupChatBubble(true);
        screen->SetRequestImage(item->GetIcon());
    }
    screen->ShowChatBubble(hasRequest);
}

eng::Sequence CustomerPhase::OnEnter() {
    ShowRequest();
    // Entering again without a reset would otherwise subscribe twice, and one tap would run its
    // handler twice.
    handlers.clear();
    if (screen) {
        if (screen->TapToStartButton)
            handlers.emplace_back(screen->TapToStartButton->OnClick, [this] { OnTapToStart(); });
        if (screen->ShopButton) handlers.emplace_back(screen->ShopButton->OnClick, [this] { OnShop(); });
        if (screen->AlbumButton) handlers.emplace_back(screen->AlbumButton->OnClick, [this] { OnAlbum(); });
    }
    if (AlbumScreen && AlbumScreen->BackButton)
        handlers.emplace_back(AlbumScreen->BackButton->OnClick, [this] { OnAlbumBack(); });
    if (ShopScreen && ShopScreen->BackButton)
        handlers.emplace_back(ShopScreen->BackButton->OnClick, [this] { OnShopBack(); });

    if (screen && lvlCData && LvlC()) {
        screen->EnableButtons();
        // The screen animates its own bar; it goes on while the player looks.
        screen->StartSequence(screen->UpdateDayProgressSequence(
            lvlCData->CurrentLevelInDayIndex, lvlCData->CurrentDayIndex, lvlCData->LevelCountInDay,
            LvlC()->GetDisplayableCurrentDay(), IsRevenge()));
    }
    if (character) {
        // OnPhaseReset asks IsRevenge again to choose the matching stop call, so the level's
        // RevengeLevel must not change in between.
        if (IsRevenge()) {
            character->StartRevengeIdleCustomer();
            if (screen && !screen->AngryParticlesRevenge.empty())
                character->AddRevengeAngryCustomerParticles(screen->AngryParticlesRevenge);
        } else {
            character->StartIdleCustomer();
        }
    }
    co_return;
}

void CustomerPhase::OnTapToStart() {
    // The button is wired during OnEnter, so a tap could come before the phase counts as entered;
    // it is ignored.
    if (!HasEnteredPhase()) return;
    PhaseServices::PlaySound(ScreenSettings().levelStart);
    CompletePhase();
}

void CustomerPhase::OnShop() {
    // Has to happen before the sequence: the screen stays visible until the flash has covered it,
    // and another tap would start a second OpenShop.
    if (screen) screen->DisableButtons();
    StartSequence(OpenShop());
}

void CustomerPhase::OnShopBack() {
    if (ShopScreen) ShopScreen->DisableButtons();
    StartSequence(CloseShop());
}

void CustomerPhase::OnAlbum() {
    if (!screen) return;
    screen->DisableButtons();
    screen->SetActive(false);
    if (AlbumScreen) {
        AlbumScreen->SetActive(true);
        AlbumScreen->EnableButtons();
    }
}

void CustomerPhase::OnAlbumBack() {
    StartSequence(CloseAlbum());
}

// The shop's own camera move is still to come; until then a flash covers the change of screens.
eng::Sequence CustomerPhase::Cover() {
    // Without a flash effect this returns at once and the screens change uncovered.
    if (FlashEffect* flash = FlashEffect::Instance()) co_await flash->FlashIn();
}

eng::Sequence CustomerPhase::OpenShop() {
    PhaseServices::PlaySound(ScreenSettings().swooshSound);
    co_await Cover();
    if (screen) screen->SetActive(false);
    if (ShopScreen) ShopScreen->SetActive(true);
    SwitchLights(LightsType::Shop);
    if (ShopScreen) ShopScreen->EnableButtons();
}

eng::Sequence CustomerPhase::CloseShop() {
    // The ad comes first, while the shop is still the active screen; OnShopBack has already
    // disabled its buttons for that time.
    co_await ShowInterstitial("Exit Shop");
    PhaseServices::PlaySound(ScreenSettings().swooshSound);
    co_await Cover();
    if (screen) screen->SetActive(true);
    if (ShopScreen) ShopScreen->SetActive(false);
    SwitchLights(LightsType::Gameplay);
    if (screen) screen->EnableButtons();
}

eng::Sequence CustomerPhase::CloseAlbum() {
    // Comes before the ad, or the back button could start a second close while it plays.
    if (AlbumScreen) AlbumScreen->DisableButtons();
    co_await ShowInterstitial("Exit Album");
    if (AlbumScreen) AlbumScreen->SetActive(false);
    if (screen) {
        screen->SetActive(true);
        screen->EnableButtons();
    }
}

void CustomerPhase::SwitchLights(LightsType type) {
    if (lights) lights->TurnOn(type);
}

eng::Sequence CustomerPhase::OnExit() {
    if (character) character->RemoveRevengeAngryCustomerParticles();
    // Done before the ad, so the outcome is cleared however long the ad takes.
    RequestFulfilled::Set(false);
    // The player may tap before the delayed progress sequence from OnEnter is through, so the
    // final state is written here without animation.
    if (screen && lvlCData && LvlC())
        screen->UpdateDayProgress(lvlCData->CurrentLevelInDayIndex, lvlCData->CurrentDayIndex,
                                  lvlCData->LevelCountInDay, LvlC()->GetDisplayableCurrentDay(), IsRevenge());
    // The placement is the owner's name, so renaming that object changes the placement asked for.
    co_await ShowInterstitial(Owner().Name());
}

void CustomerPhase::OnPhaseReset() {
    if (character) {
        if (IsRevenge())
            character->StopRevengeIdleCustomer();
        else
            character->StopIdleCustomer();
    }
    // Drops the callbacks, which capture this, so the buttons no longer reach the phase.
    handlers.clear();
}

}  // namespace kurlos
