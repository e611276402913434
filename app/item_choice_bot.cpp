/*
 * Plays an item-choosing phase in two timed taps, first an item and then the confirm button. Act
 * keeps the progress for the current phase and shares one timer between both looks, while Pick
 * selects what to tap. Both find their targets among the buttons on the screen at that moment.
 */
#include "app/item_choice_bot.h"

#include <cmath>
#include <vector>

#include "app/bot_buttons.h"
#include "engine/core/world.h"
#include "engine/ui/find_buttons.h"
#include "framework/ui/confirm_cancel_controls.h"
#include "game/phases/item_choice_phase.h"

namespace kurlos {
namespace {

// Long enough for the strip to finish scrolling to the newest reward.
constexpr float LookAtStripSeconds = 1.2f;
// A player looks at her new look before confirming it.
constexpr float LookAtHerSeconds = 0.8f;

}  // namespace

bool ItemChoiceBot::Act(BasePhase* phase, BotFinger& finger, float dt) {
    auto* choice = dynamic_cast<ItemChoicePhaseBase*>(phase);
    if (!choice) {
        playing = nullptr;  // the same phase object comes back in the next level: start afresh then
        return false;
    }
    if (choice != playing.Get()) {
        playing = choice;
        picked = false;
        confirmed = false;
        looked = 0.0f;
    }
    // A tap still in progress holds everything back, the timer included, so her new look is timed
    // from after the finger is up.
    if (!choice->HasEnteredPhase() || confirmed || finger.IsDown()) return true;
    KurlosSelector* selector = choice->Selector();
    if (selector && std::abs(selector->YPosition() - selector->InitialYPosition()) > 0.5f) {
        looked = 0.0f;  // the strip is still coming up
        return true;
    }
    looked += dt;
    if (!picked) {
        if (looked < LookAtStripSeconds) return true;
        // Set before picking and whatever Pick returns, so a strip with nothing to tap still goes
        // on to the confirmation.
        picked = true;
        looked = 0.0f;
        if (selector) Pick(*choice, finger);
        return true;
    }
    if (looked < LookAtHerSeconds) return true;
    auto* controls = world->FindObjectOfType<ConfirmCancelControls>();
    eng::ui::Button* confirm = controls ? controls->ConfirmButton() : nullptr;
    if (!confirm) return true;
    const std::vector<eng::ui::ButtonOnScreen> buttons = eng::ui::FindButtons(*world);
    // An unreachable button or a refused tap leaves this false, and the next frame tries again
    // without another look.
    if (const eng::ui::ButtonOnScreen* target = ReachableUnder(buttons, confirm->Owner()))
        confirmed = finger.Tap(target->center);
    return true;
}

bool ItemChoiceBot::Pick(ItemChoicePhaseBase& phase, BotFinger& finger) {
    KurlosSelector& selector = *phase.Selector();
    const std::vector<eng::ui::ButtonOnScreen> buttons = eng::ui::FindButtons(*world);
    std::vector<const eng::ui::ButtonOnScreen*> owned;
    for (const DisplayableSelectorData& data : selector.AvailableData()) {
        KurlosSelectorButton* button = selector.ButtonFor(data);
        if (!button || !button->IsUnlocked) continue;
        const eng::ui::ButtonOnScreen* onScreen = ReachableUnder(buttons, button->Owner());
        if (!onScreen) continue;
        // The requested item wins as soon as it is met; the others are gathered for the random
        // choice below, which needs a list that isn't empty.
        if (phase.IsRequested(data.Item.get())) return finger.Tap(onScreen->center);
        owned.push_back(onScreen);
    }
    if (owned.empty()) return false;
    return finger.Tap(owned[NextRandom(random) % owned.size()]->center);
}

}  // namespace kurlos
