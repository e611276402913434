/*
 * Turns a click on one of three buttons into a stored choice and the end of the phase. OnEnter
 * subscribes to the buttons, each handler ends in Choose, and Choose records the pick, traces it,
 * drops the subscriptions and completes the phase. OnExit then waits for the flash to come in, if
 * there is a flash effect.
 */
#include "game/phases/rv_choice_phase.h"

#include "engine/core/trace.h"
#include "framework/transitions/flash_effect.h"
#include "game/phases/bonus_phase_rules.h"

namespace kurlos {

KURLOS_REGISTER(RvChoicePhase)

namespace {

const char* ChoiceName(RVChoice choice) {
    switch (choice) {
        case RVChoice::Makeup:
            return "Makeup";
        case RVChoice::Jewellery:
            return "Jewellery";
        case RVChoice::Skip:
            break;
    }
    // Skip breaks out of the switch to here, so a value outside the enumerators also gets a name.
    return "Skip";
}

}  // namespace

void RvChoicePhase::InjectFromBB() {
    kurlosLevel = BB().Get<KurlosLevel>();
    rvChoiceScreen = BB().Get<RVChoiceScreen>();
    levelRuntimeData = BB().Get<LevelRuntimeData>();
    lvlCData = BB().Get<LvlCData>();
}

bool RvChoicePhase::ShouldSkipPhase() {
    // Without a level there is nothing to base an offer on, so the phase is skipped; missing
    // lvlCData merely counts as not special.
    if (!kurlosLevel) return true;
    return !OffersBonusChoice(
        {kurlosLevel->RvChoice, kurlosLevel->RevengeLevel, lvlCData && lvlCData->IsSpecial()});
}

eng::Sequence RvChoicePhase::OnEnter() {
    // Clears subscriptions left from an earlier entry before new ones are made.
    Unbind();
    if (RVChoiceScreen* screen = rvChoiceScreen.Get()) {
        if (screen->JewelleryButton)
            jewelleryClicked =
                eng::Subscription(screen->JewelleryButton->OnClick, [this] { ChooseJewellery(); });
        if (screen->MakeupButton)
            makeupClicked = eng::Subscription(screen->MakeupButton->OnClick, [this] { ChooseMakeup(); });
        if (screen->SkipButton)
            skipClicked = eng::Subscription(screen->SkipButton->OnClick, [this] { ChooseSkip(); });
    }
    co_return;
}

void RvChoicePhase::ChooseMakeup() {
    const RVChoiceScreenSettings& s = RVChoiceScreen::Values();
    UiFeedback::PlayHaptic(s.choiceSelectionHaptic);
    UiFeedback::PlaySound(s.makeupButtonSelectionSound);
    Choose(RVChoice::Makeup);
}

void RvChoicePhase::ChooseJewellery() {
    const RVChoiceScreenSettings& s = RVChoiceScreen::Values();
    UiFeedback::PlayHaptic(s.choiceSelectionHaptic);
    UiFeedback::PlaySound(s.jewelleryButtonSelectionSound);
    Choose(RVChoice::Jewellery);
}

void RvChoicePhase::ChooseSkip() {
    Choose(RVChoice::Skip);
}

void RvChoicePhase::Choose(RVChoice choice) {
    // Stored before CompletePhase, so the pick is in place by the time the level moves on.
    if (levelRuntimeData) levelRuntimeData->ChoicePhase = choice;
    eng::Trace::Emit("item", {{"phase", Owner().Name()}, {"id", ChoiceName(choice)}});
    // Dropped before completing, so a further click cannot choose again or complete the phase
    // twice.
    Unbind();
    CompletePhase();
}

void RvChoicePhase::Unbind() {
    makeupClicked.Reset();
    jewelleryClicked.Reset();
    skipClicked.Reset();
}

eng::Sequence RvChoicePhase::OnExit() {
    FlashEffect* flash = FlashEffect::Instance();
    if (!flash) co_return;
    const RVChoiceScreenSettings& s = RVChoiceScreen::Values();
    if (s.flashEffectSettings)
        co_await flash->FlashIn(*s.flashEffectSettings);
    else
        co_await flash->FlashIn();
}

void RvChoicePhase::OnPhaseReset() {
    Unbind();
}

}  // namespace kurlos
