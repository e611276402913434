#pragma once
// The customer waits at her spot with her request in the chat bubble while the customer screen
// shows the day and its progress; the player taps to start the styling, or visits the shop or
// the album and comes back. Leaving the phase clears the request's outcome for this level.

#include <vector>

#include "engine/core/events.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/lights.h"
#include "game/phases/customer_screen.h"
#include "game/phases/placeholder_screen.h"

namespace kurlos {

class CustomerPhase : public LevelPhase {
    KURLOS_COMPONENT(CustomerPhase, LevelPhase)
public:
    // The screens the shop and album buttons open.
    eng::Ref<PlaceholderScreen> ShopScreen;
    eng::Ref<PlaceholderScreen> AlbumScreen;

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

    static void Describe(eng::Fields<CustomerPhase>& f) {
        f("ShopScreen", &CustomerPhase::ShopScreen);
        f("AlbumScreen", &CustomerPhase::AlbumScreen);
    }

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    void ShowRequest();
    void OnTapToStart();
    void OnShop();
    void OnShopBack();
    void OnAlbum();
    void OnAlbumBack();
    eng::Sequence OpenShop();
    eng::Sequence CloseShop();
    eng::Sequence CloseAlbum();
    eng::Sequence Cover();
    void SwitchLights(LightsType type);
    bool IsRevenge() const { return level && level->RevengeLevel; }

    eng::Ref<CustomerScreen> screen;
    eng::Ref<LvlCData> lvlCData;
    eng::Ref<Character> character;
    eng::Ref<Lights> lights;
    eng::Ref<KurlosLevel> level;
    std::vector<eng::Subscription> handlers;
};

}  // namespace kurlos
