/*
 * Runs one colouring visit as a chain of events between the strip, the controls and the tool.
 * OnEnter aims the tools, fills the strip and binds the handlers. A swatch change goes through
 * HandleColorItemChange, which passes its materials to the tool and records the colour, and
 * HandleConfirm then locks that choice and starts the tool's closing sequence. The phase ends when
 * the tool raises OnComplete, not on the tap itself. The confirmed flag is shared by the handlers
 * and stops later changes, a second confirm and a reset still waiting on its advert. OnPhaseReset
 * drops the bindings and state, so the phase can be entered again.
 */
#include "game/phases/hair_coloring_phase.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "framework/ads/ads_manager.h"
#include "game/services/kurlos_inventory.h"

namespace kurlos {

KURLOS_REGISTER(HairColoringScreen)
KURLOS_REGISTER(HairColoringPhase)

void HairColoringPhase::InjectFromBB() {
    // The references are fetched once here, and the other methods test them for null before use,
    // so new code should do the same.
    screen = BB().Get<HairColoringScreen>();
    kurlosLevel = BB().Get<KurlosLevel>();
    hairColoringTool = BB().Get<HairColoringTool>();
    character = BB().Get<Character>();
    rotationTool = BB().Get<RotationTool>();
    tutorialManager = BB().Get<KurlosTutorialManager>();
    requestBubbleHolder = BB().Get<RequestBubbleHolder>();
    lvlCData = BB().Get<LvlCData>();
}

bool HairColoringPhase::ShouldSkipPhase() {
    // With no level there is no flag to read, so the phase is played.
    return kurlosLevel && kurlosLevel->SkippablePhases.Coloring;
}

ColorPaletteScroll* HairColoringPhase::Palette() const {
    // Null when either the screen or its strip is missing; callers have to test the result.
    return screen ? screen->ColorPalette.Get() : nullptr;
}

RVConfirmCancelControls* HairColoringPhase::Controls() const {
    return screen ? screen->RVConfirmCancelControls.Get() : nullptr;
}

// ---- entering ----

eng::Sequence HairColoringPhase::OnEnter() {
    // A new visit starts unconfirmed and with no colour chosen; a confirmed flag left over from
    // the last visit would make HandleColorItemChange ignore the whole strip.
    confirmed = false;
    chosen = nullptr;
    ColorPaletteScroll* palette = Palette();
    // These three are the minimum for colouring; the tutorial, bubble, rotation and controls are
    // optional and are tested one by one further down.
    if (!hairColoringTool || !palette || !character) {
        // Nothing to colour with: she keeps her colour.
        StartSequence(CompleteOnceEntered());
        co_return;
    }
    hairColoringTool->SetNewCharacter(character.Get());
    // This subscription is the normal way out of the phase: HandleConfirm only starts the tool's
    // sequence, and the phase completes when the tool reports back.
    toolCompleted = eng::Subscription(hairColoringTool->OnComplete, [this] { CompletePhase(); });
    hairColoringTool->SetEnabled(true);
    hairColoringTool->SetToolTarget(character.Get(), MixerPartType::Hair);

    isRequestFulfilled = false;
    MixerCharacter* customer = character->GetMixerCharacter();
    // Without a mixer character the rotation target is set to null, so no target from an earlier
    // customer is kept.
    if (rotationTool) {
        rotationTool->SetEnabled(true);
        rotationTool->SetRotationTarget(customer ? &customer->Owner() : nullptr, false);
    }

    BindButtons();
    if (RVConfirmCancelControls* controls = Controls()) {
        // The slot is set before the controls come in, so they appear with the plain confirm
        // button and not with a video button left from a locked swatch.
        controls->ShowConfirm();
        controls->StartSequence(controls->ShowSequence(true, true));
    }
    if (!IsSpecial()) ShowClientRequest();
    if (tutorialManager) tutorialManager->ShowColoringPhaseTutorial(*this);
    // Her blink loop plays a standing idle: seated in the chair she keeps her sitting pose.
    if (!character->IsSeated()) {
        if (kurlosLevel && kurlosLevel->RevengeLevel && !IsSpecial())
            character->StartRevengeIdleBlink();
        else
            character->StartIdleBlink();
    }

    // The strip is filled before its events are subscribed to, so a change raised during the
    // filling would not hide the tutorial or count as the player's choice.
    palette->SetupData(character.Get());
    colorChanged = eng::Subscription(palette->OnChangeItem,
                                     [this](ColorPaletteItem* item) { HandleColorItemChange(item); });
    startedMoving = eng::Subscription(palette->OnStartMoving, [this] { HandlePaletteStartMoving(); });
    stoppedMoving = eng::Subscription(palette->OnStopMoving, [this] { HandlePaletteStopMoving(); });
    co_return;
}

eng::Sequence HairColoringPhase::CompleteOnceEntered() {
    // OnEnter is still running when this sequence is started, so completion is held back until the
    // phase reports that it has been entered.
    auto entered = eng::Wait::Until([this] { return HasEnteredPhase(); });
    co_await entered;
    CompletePhase();
}

void HairColoringPhase::BindButtons() {
    // Each button is optional. Assigning to the members replaces an earlier binding, so entering
    // again does not leave two handlers on one button.
    RVConfirmCancelControls* controls = Controls();
    if (!controls) return;
    if (controls->ConfirmButton)
        confirmClicked = eng::Subscription(controls->ConfirmButton->OnClick, [this] { HandleConfirm(); });
    if (controls->ResetButton)
        resetClicked = eng::Subscription(controls->ResetButton->OnClick, [this] { HandleReset(); });
    if (controls->RVButton)
        rvClicked = eng::Subscription(controls->RVButton->OnClick, [this] { HandleRV(); });
}

void HairColoringPhase::UnbindButtons() {
    // Runs on confirm and again on phase reset, so it has to stay harmless when the buttons are
    // already unbound.
    confirmClicked.Reset();
    resetClicked.Reset();
    rvClicked.Reset();
}

void HairColoringPhase::ShowClientRequest() {
    // The bubble is shown here only for a request this phase can answer. A request for a
    // hairstyle, for example, has another category and returns below without touching the bubble.
    if (!requestBubbleHolder || !kurlosLevel || !kurlosLevel->RequestedItem) return;
    KurlosInventory* inventory = KurlosInventory::Instance();
    ItemCollectionRepository* collections = inventory ? inventory->GetItemCollectionRepository() : nullptr;
    const auto category =
        collections ? collections->GetItemCategory(*kurlosLevel->RequestedItem) : std::nullopt;
    if (!category || *category != "HairColor") return;
    const auto* item = dynamic_cast<const IDisplayableInventoryItem*>(kurlosLevel->RequestedItem.get());
    // Without an icon there is nothing to put in the bubble, so it is not shown at all.
    if (!item || item->GetIcon().empty()) return;
    requestBubbleHolder->SetRequestImage(item->GetIcon());
    requestBubbleHolder->Show();
}

// ---- the strip ----

std::string HairColoringPhase::ItemId(const HairColorObject* colour) {
    // The colour's Address is cast to the inventory interface. A null colour, a null Address or an
    // object of another type all end as the empty id.
    const auto* item = colour ? dynamic_cast<const IInventoryItem*>(colour->Address.get()) : nullptr;
    return item ? item->GetUniqueId() : std::string();
}

void HairColoringPhase::HandleColorItemChange(ColorPaletteItem* item) {
    // After confirming, a late change must not alter the colour that was traced and handed to the
    // tool.
    if (confirmed || !item || !item->HairColorObject()) return;
    const std::shared_ptr<HairColorObject>& colour = item->HairColorObject();
    // Both materials are checked before anything is changed, so a faulty swatch leaves her hair,
    // the chosen colour and the request flag as the previous swatch set them.
    if (!colour->Material || !colour->TransitionMaterial) {
        eng::Log::Error("The hair colour " + colour->Name() + " lacks one of its two materials.", this);
        return;
    }
    if (tutorialManager) tutorialManager->HideColoringPhaseTutorial();
    if (hairColoringTool) hairColoringTool->ChangeHairColor({colour->Material, colour->TransitionMaterial});
    chosen = colour;
    if (character) character->StartRandomIdleAnimation();
    const IInventoryItem* requested = kurlosLevel ? kurlosLevel->RequestedItem.get() : nullptr;
    // Either the very item, or one with the same id (an empty id names nothing).
    const std::string id = ItemId(colour.get());
    // Worked out afresh on each change, so it describes the current swatch only: scrolling onto
    // the requested colour makes it true, and one swatch further makes it false again. In a
    // special variant it stays false, whatever is picked.
    isRequestFulfilled =
        requested && !IsSpecial() &&
        (colour->Address.get() == requested || (!id.empty() && id == requested->GetUniqueId()));
    if (isRequestFulfilled && requestBubbleHolder) requestBubbleHolder->CorrectSelection();
}

void HairColoringPhase::ChooseConfirmSlot() {
    RVConfirmCancelControls* controls = Controls();
    if (!controls) return;
    ColorPaletteScroll* palette = Palette();
    ColorPaletteItem* current = palette ? palette->CurrentSelectedItem() : nullptr;
    // A locked swatch gets the video button. An unlocked one gets plain confirm, and so does
    // having no current swatch.
    if (current && current->IsLocked())
        controls->ShowRV();
    else
        controls->ShowConfirm();
}

void HairColoringPhase::HandlePaletteStartMoving() {
    // Hiding and showing share one handle, and the running one is stopped first. A quick flick
    // that starts and stops the strip would otherwise have both animating the same controls.
    showControlsRoutine.Stop();
    showControlsRoutine = StartSequence(HideControlsWhileMoving());
}

void HairColoringPhase::HandlePaletteStopMoving() {
    showControlsRoutine.Stop();
    showControlsRoutine = StartSequence(ShowControlsWhenSettled());
}

eng::Sequence HairColoringPhase::HideControlsWhileMoving() {
    // The slot is swapped only after the hiding has finished, so the player does not see one
    // button turn into the other.
    if (RVConfirmCancelControls* controls = Controls()) co_await controls->HideSequence(false, true);
    ChooseConfirmSlot();
}

eng::Sequence HairColoringPhase::ShowControlsWhenSettled() {
    // Chosen again here because a short scroll can stop the hiding sequence before it reaches its
    // own choice; the slot would then still match the previous swatch.
    ChooseConfirmSlot();
    if (RVConfirmCancelControls* controls = Controls()) co_await controls->ShowSequence(true, true);
}

// ---- the buttons ----

void HairColoringPhase::TraceChoice() const {
    const HairColorObject* colour = chosen.get();
    // Confirming without a change leaves chosen null, so the trace reports her own swatch instead.
    // If the strip has none either, the event still goes out, with an empty id.
    if (!colour) {
        ColorPaletteScroll* palette = Palette();
        ColorPaletteItem* own = palette ? palette->DefaultColorItem() : nullptr;
        colour = own ? own->HairColorObject().get() : nullptr;
    }
    eng::Trace::Emit("item", {{"phase", Owner().Name()}, {"id", ItemId(colour)}});
}

void HairColoringPhase::HandleConfirm() {
    // The confirm button and the rewarded video both lead here, so the flag is tested and set
    // before anything else; the second arrival does nothing.
    if (confirmed) return;
    confirmed = true;
    UnbindButtons();
    // The choice stands: the strip stops and can no longer recolour her.
    colorChanged.Reset();
    startedMoving.Reset();
    stoppedMoving.Reset();
    showControlsRoutine.Stop();
    if (ColorPaletteScroll* palette = Palette()) palette->Freeze();
    TraceChoice();
    // The sequence is started on the tool and not awaited. toolCompleted is left bound above
    // because its event is what completes the phase afterwards.
    if (hairColoringTool) hairColoringTool->StartSequence(hairColoringTool->ChooseHairColor());
    if (isRequestFulfilled && requestBubbleHolder) requestBubbleHolder->CorrectChoice();
}

void HairColoringPhase::HandleReset() {
    StartSequence(ResetSequence());
}

eng::Sequence HairColoringPhase::Interstitial(std::string placement) {
    // Without an ads manager this finishes at once, so callers can await it unconditionally. The
    // placement is taken by value because a coroutine keeps its parameters across suspensions.
    if (AdsManager* ads = AdsManager::Instance())
        co_await ads->ShowInterstitialAdSequence(std::move(placement));
}

eng::Sequence HairColoringPhase::ResetSequence() {
    // The placement is the owner's name plus a suffix: an owner named "Colour" gives "Colour
    // Reset" here and plain "Colour" on leaving.
    co_await Interstitial(Owner().Name() + " Reset");
    if (confirmed) co_return;  // confirmed while the advert ran
    if (ColorPaletteScroll* palette = Palette()) {
        // With a swatch of her own, the strip's change events keep chosen and the request flag
        // current as it scrolls back. Without one no such return takes place, so the branch below
        // clears both by hand.
        const bool hasOwnSwatch = palette->DefaultColorItem() != nullptr;
        palette->ResetDefault();
        // Her colour matched no swatch: the strip has nowhere to go back to, so her hair goes back
        // to the materials she came in with.
        if (!hasOwnSwatch) {
            if (hairColoringTool) hairColoringTool->Reset();
            chosen = nullptr;
            isRequestFulfilled = false;
        }
    }
    if (tutorialManager) tutorialManager->ShowColoringPhaseTutorial(*this);
    if (character) character->StartRandomIdleAnimation();
    if (requestBubbleHolder) requestBubbleHolder->Reset();
}

void HairColoringPhase::HandleRV() {
    AdsManager* ads = AdsManager::Instance();
    // With no advert ready the tap does nothing and the buttons stay bound, so the player can try
    // again or pick another swatch.
    if (!ads || !ads->IsRewardAdReady()) return;
    // The advert answers later, so the callback holds a reference it can test instead of a bare
    // this. An advert that earns no reward leaves the choice open.
    eng::Ref<HairColoringPhase> self = this;
    ads->ShowRewardingAd(Owner().Name() + " RV", [self](bool rewarded) {
        if (rewarded && self) self->HandleConfirm();
    });
}

// ---- leaving ----

eng::Sequence HairColoringPhase::OnExit() {
    if (hairColoringTool) hairColoringTool->DestroyTempMixerPart();
    // Both animations are started before either is awaited, so they overlap: if hiding took 0.3
    // seconds and turning 0.5, the wait would be 0.5, not 0.8. The advert comes only after both.
    eng::SequenceHandle hiding, turningBack;
    if (RVConfirmCancelControls* controls = Controls())
        hiding = controls->StartSequence(controls->HideSequence(true, true));
    if (rotationTool) turningBack = rotationTool->StartSequence(rotationTool->ResetRotation());
    co_await hiding;
    co_await turningBack;
    co_await Interstitial(Owner().Name());
}

void HairColoringPhase::OnPhaseReset() {
    // Dropped first, so nothing the tool raises while it is being switched off can complete a
    // phase that is already being reset.
    toolCompleted.Reset();
    isRequestFulfilled = false;
    confirmed = false;
    chosen = nullptr;
    showControlsRoutine.Stop();
    if (rotationTool) {
        // This method is not a sequence and cannot wait, so the rotation and the controls use
        // their instant forms, unlike in OnExit.
        rotationTool->ResetRotationInstant();
        rotationTool->SetEnabled(false);
    }
    if (hairColoringTool) hairColoringTool->SetEnabled(false);
    UnbindButtons();
    if (RVConfirmCancelControls* controls = Controls()) {
        controls->InstantHide(true, true);
        controls->ShowConfirm();
    }
    colorChanged.Reset();
    startedMoving.Reset();
    stoppedMoving.Reset();
    // Emptied after its subscriptions are gone, so a change raised by the clearing reaches no
    // handler.
    if (ColorPaletteScroll* palette = Palette()) palette->ClearData();
    if (tutorialManager) tutorialManager->HideColoringPhaseTutorial();
    if (requestBubbleHolder) requestBubbleHolder->Hide();
}

}  // namespace kurlos
