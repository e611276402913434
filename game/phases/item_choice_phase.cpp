/*
 * Carries the shared course of a phase in which the player picks one piece from a strip; a derived
 * phase supplies the screen, tool, piece kind, collection and tutorial through virtual methods.
 * OnEnter enables the tools, subscribes and starts filling the strip. A pick is stored and passed
 * to the tool, confirming ends in the tool's Complete, and the tool's OnComplete then completes
 * the phase. The stored item and the isItemSelected flag tie the handlers together: they decide
 * what a confirm cheers, what a reset removes and when the controls change. OnPhaseReset undoes
 * the bindings and clears both.
 */
#include "game/phases/item_choice_phase.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "framework/ads/ads_manager.h"
#include "framework/levels/ilevel_controller.h"
#include "framework/levels/level_flow_settings.h"
#include "game/services/kurlos_inventory.h"
#include "toolkit/ui/auto_dispose_message.h"

namespace kurlos {

KURLOS_REGISTER(ItemChoiceScreen)
KURLOS_REGISTER(ItemChoicePhaseBase)

void ItemChoicePhaseBase::InjectFromBB() {
    level = BB().Get<KurlosLevel>();
    character = BB().Get<Character>();
    controls = BB().Get<ConfirmCancelControls>();
    tutorialManager = BB().Get<KurlosTutorialManager>();
    rotationTool = BB().Get<RotationTool>();
    lvlCData = BB().Get<LvlCData>();
    requestBubbleHolder = BB().Get<RequestBubbleHolder>();
}

KurlosSelector* ItemChoicePhaseBase::Selector() const {
    ItemChoiceScreen* screen = Screen();
    // Null when the screen or its strip is missing, which callers test for.
    return screen ? screen->Selector.Get() : nullptr;
}

bool ItemChoicePhaseBase::IsRequested(const IInventoryItem* item) const {
    // Compares object identity, not ids, so a different object with the same id does not count as
    // the request. In a special variant nothing counts as requested.
    return item && level && level->RequestedItem && level->RequestedItem.get() == item && !IsSpecial();
}

// ---- tools and listeners ----

void ItemChoicePhaseBase::EnableTools() {
    MixerCharacter* customer = character ? character->GetMixerCharacter() : nullptr;
    if (rotationTool) {
        rotationTool->SetEnabled(true);
        // A missing customer sets a null target, so no target from an earlier visit is kept.
        rotationTool->SetRotationTarget(customer ? &customer->Owner() : nullptr, false);
    }
    if (PhaseSpecificToolBase* tool = Tool()) {
        tool->SetEnabled(true);
        // PieceKind comes from the derived phase and tells the shared tool code which part of the
        // character it works on.
        tool->SetToolTarget(character.Get(), PieceKind());
    }
}

void ItemChoicePhaseBase::DisableTools() {
    if (rotationTool) {
        rotationTool->ResetRotationInstant();
        rotationTool->SetEnabled(false);
    }
    if (PhaseSpecificToolBase* tool = Tool()) tool->SetEnabled(false);
}

void ItemChoicePhaseBase::AddListeners() {
    if (KurlosSelector* selector = Selector()) {
        itemSelected = eng::Subscription(
            selector->ItemSelected, [this](const DisplayableSelectorData& data) { OnItemSelected(data); });
        lockedItemSelected =
            eng::Subscription(selector->LockedItemSelected,
                              [this](const DisplayableSelectorData& data) { OnLockedItemSelected(data); });
    }
    if (controls && controls->ConfirmButton())
        confirmClicked = eng::Subscription(controls->ConfirmButton()->OnClick, [this] { OnConfirm(); });
    if (controls && controls->ResetButton())
        resetClicked = eng::Subscription(controls->ResetButton()->OnClick, [this] { OnReset(); });
    // The tool's event completes the phase, so it is removed with the other listeners; left bound,
    // a later completion of the tool could end this phase again.
    if (PhaseSpecificToolBase* tool = Tool())
        toolCompleted = eng::Subscription(tool->OnComplete, [this] { CompletePhase(); });
}

void ItemChoicePhaseBase::RemoveListeners() {
    itemSelected.Reset();
    lockedItemSelected.Reset();
    confirmClicked.Reset();
    resetClicked.Reset();
    toolCompleted.Reset();
}

void ItemChoicePhaseBase::ShowTutorial() {
    if (!tutorialManager) return;
    // The manager is dereferenced to look up the derived phase's tutorial, so the null test has to
    // come first.
    tutorialManager->ShowTutorial(PhaseTutorial(*tutorialManager), *this);
}

void ItemChoicePhaseBase::HideTutorial() {
    if (!tutorialManager) return;
    tutorialManager->HideTutorial(PhaseTutorial(*tutorialManager));
}

// ---- entering ----

eng::Sequence ItemChoicePhaseBase::OnEnter() {
    // Read once, before the tutorial is shown, and kept for the whole visit. ResetSequence can
    // then bring the tutorial back even though it has been shown by that time.
    showTutorial = tutorialManager && !tutorialManager->HasTutorialBeenShown(*this);
    // The blink loop plays the standing idle: one seated in the chair keeps her sitting pose.
    if (character && !character->IsSeated()) {
        if (level && level->RevengeLevel && !IsSpecial()) {
            character->StartRevengeIdleBlink();
        } else {
            character->StartIdleBlink();
        }
    }
    // Cleared before the listeners are added, so a selection reported while the strip fills is not
    // wiped afterwards.
    isItemSelected = false;
    selecteditem = nullptr;
    EnableTools();
    AddListeners();
    // The player may confirm without choosing anything.
    if (controls) controls->StartSequence(controls->ShowSequence(false, true));
    if (!IsSpecial()) ShowClientRequest();
    if (showTutorial) ShowTutorial();
    if (KurlosSelector* selector = Selector()) {
        ILevelController* controller = LvlC();
        // Without a level controller both indices fall back to 0, and the strip is still filled.
        const int day = controller ? controller->GetCurrentDayIndex() : 0;
        const int global = controller ? controller->GetCurrentGlobalLevelIndex() : 0;
        // Started on the selector and not awaited, so entering the phase does not wait for the
        // strip to fill.
        selector->StartSequence(selector->SetupDataSequenceForCurrentDay(day, global, IsSpecial()));
    }
    if (!IsSpecial()) ScrollToNewestReward();
    co_return;
}

void ItemChoicePhaseBase::ShowClientRequest() {
    if (!requestBubbleHolder || !level || !level->RequestedItem) return;
    KurlosInventory* inventory = KurlosInventory::Instance();
    ItemCollectionRepository* collections = inventory ? inventory->GetItemCollectionRepository() : nullptr;
    const auto category = collections ? collections->GetItemCategory(*level->RequestedItem) : std::nullopt;
    // Only a request from this phase's own collection is shown; one meant for another phase leaves
    // the bubble untouched.
    if (!category || *category != ItemCollection()) return;
    const auto* item = dynamic_cast<const IDisplayableInventoryItem*>(level->RequestedItem.get());
    if (!item || item->GetIcon().empty()) return;
    requestBubbleHolder->SetRequestImage(item->GetIcon());
    requestBubbleHolder->Show();
}

void ItemChoicePhaseBase::ScrollToNewestReward() {
    ILevelController* controller = LvlC();
    KurlosSelector* selector = Selector();
    KurlosInventory* inventory = KurlosInventory::Instance();
    // On the first displayed level there is no earlier reward to scroll to.
    if (!controller || !selector || !inventory || controller->GetDisplayableCurrentLevel() == 1) return;
    const LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    // The reward was earned on the level before: at global index 5 the level at index 4 is read.
    // Index 0 gives -1, which the test below turns into null instead of passing it to the series.
    const int previousIndex = controller->GetCurrentGlobalLevelIndex() - 1;
    const auto* previous =
        series && previousIndex >= 0 ? dynamic_cast<KurlosLevel*>(series->GetLevel(previousIndex)) : nullptr;
    if (!previous) return;
    // Only unlocked items of this phase's collection are searched, so a reward that is still
    // locked or belongs to another collection is not found and the strip stays where it is.
    const auto unlocked =
        inventory->GetUnlockedItems<IInventoryItem>(ItemCollection(), InventoryItemSortOption::NewestFirst);
    auto find = [&](const eng::Asset* reward) -> const IInventoryItem* {
        for (const auto& item : unlocked)
            if (item.get() == reward) return item.get();
        return nullptr;
    };
    // The level's own reward wins. The special reward is tried only when the first is not in the
    // list and that level had a special variant after it.
    const IInventoryItem* target = find(previous->LevelReward.get());
    if (!target && previous->SpecialAfterLevel) target = find(previous->SpecialReward.get());
    if (target) selector->ScrollToItem(*target);
}

// ---- the player's answers ----

void ItemChoicePhaseBase::OnItemSelected(const DisplayableSelectorData& data) {
    selecteditem = data.Item;
    // The item may be null: then nothing is traced, but the tool is still told.
    if (selecteditem)
        eng::Trace::Emit("item", {{"phase", Owner().Name()}, {"id", selecteditem->GetUniqueId()}});
    if (PhaseSpecificToolBase* tool = Tool()) tool->ItemSelected(selecteditem.get());
    // Runs on the first pick only. Entering showed one part of the controls, and this adds the
    // other; the flag keeps later picks from replaying the animation until a reset clears it.
    if (!isItemSelected) {
        HideTutorial();
        if (controls) controls->StartSequence(controls->ShowSequence(true, false));
        isItemSelected = true;
    }
    if (IsRequested(selecteditem.get()) && requestBubbleHolder) requestBubbleHolder->CorrectSelection();
}

std::optional<std::string> ItemChoicePhaseBase::LockedMessage(const DisplayableSelectorData& data) const {
    // An empty result means that nothing is said. In other cases the text names the day, so an
    // UnlockDay of 4 gives "Unlock at day 4".
    if (SilentOnVideoLocks() && data.LockType == SelectorLockType::RV) return std::nullopt;
    return "Unlock at day " + std::to_string(data.UnlockDay);
}

void ItemChoicePhaseBase::OnLockedItemSelected(const DisplayableSelectorData& data) {
    const auto message = LockedMessage(data);
    if (!message) return;
    if (AutoDisposeMessage* floating = AutoDisposeMessage::Instance()) floating->Show(*message);
}

void ItemChoicePhaseBase::OnConfirm() {
    StartSequence(ConfirmSequence());
}

eng::Sequence ItemChoicePhaseBase::ConfirmSequence() {
    // The pause leaves time for the bubble's cheer before the tool completes and the phase moves
    // on. For other picks, or none, the tool completes without waiting.
    if (IsRequested(selecteditem.get())) {
        if (requestBubbleHolder) requestBubbleHolder->CorrectChoice();
        co_await eng::Wait::Seconds(kCorrectChoiceCheerTime);
    }
    if (PhaseSpecificToolBase* tool = Tool()) tool->Complete();
}

void ItemChoicePhaseBase::OnReset() {
    StartSequence(ResetSequence());
}

eng::Sequence ItemChoicePhaseBase::Interstitial(std::string placement) {
    // Ends at once when there is no ads manager, so callers need no test of their own.
    if (AdsManager* ads = AdsManager::Instance())
        co_await ads->ShowInterstitialAdSequence(std::move(placement));
}

eng::Sequence ItemChoicePhaseBase::ResetSequence() {
    co_await Interstitial(Owner().Name() + " Reset");
    // The tool needs to know which item to take off, so the stored item is cleared only at the end
    // of this sequence.
    if (PhaseSpecificToolBase* tool = Tool()) tool->ItemRemoved(selecteditem.get());
    if (showTutorial) ShowTutorial();
    // Hides the same part that the first pick brought in; with isItemSelected cleared below, the
    // next pick brings it in again.
    if (controls) controls->StartSequence(controls->HideSequence(true, false));
    if (KurlosSelector* selector = Selector()) selector->DeselectData();
    if (requestBubbleHolder) requestBubbleHolder->Reset();
    selecteditem = nullptr;
    isItemSelected = false;
}

// ---- leaving ----

eng::Sequence ItemChoicePhaseBase::OnExit() {
    // Started but not awaited, unlike the two steps below: leaving waits for the strip to clear
    // and for the customer to turn back.
    if (controls) controls->StartSequence(controls->HideSequence(true, true));
    if (PhaseSpecificToolBase* tool = Tool()) tool->DestroyTempMixerPart();
    eng::SequenceHandle turningBack;
    // Started before the strip is cleared so the two overlap; awaiting it here would play them one
    // after the other.
    if (rotationTool) turningBack = rotationTool->StartSequence(rotationTool->ResetRotation());
    if (KurlosSelector* selector = Selector()) co_await selector->ClearDataSequence();
    co_await turningBack;
    co_await Interstitial(Owner().Name());
}

void ItemChoicePhaseBase::OnPhaseReset() {
    // Uses the instant forms throughout, as this method cannot wait for animations. It must also
    // suit a phase cut short before OnExit ran, so it repeats the hiding of the controls.
    DisableTools();
    RemoveListeners();
    if (controls) controls->InstantHide(true, true);
    if (KurlosSelector* selector = Selector()) selector->ResetSelector();
    HideTutorial();
    isItemSelected = false;
    selecteditem = nullptr;
    // Cleared so that the next visit asks the tutorial manager afresh.
    showTutorial = false;
    if (requestBubbleHolder) requestBubbleHolder->Hide();
}

}  // namespace kurlos
