/*
 * Lets the player choose a cluster for the places on the customer's head. The selection tool sets
 * the pace: when it starts a position, the selector is set up for that place, and the cluster
 * selected there comes back through OnClusterSelected into the tool. The confirm and reset buttons
 * are passed on as ConfirmCluster and UndoCluster, and the tool's OnComplete finishes the phase.
 * The subscriptions share one list, filled before the tool receives the customer and emptied on
 * exit and on reset.
 */
#include "game/phases/kurlos_selection_phase.h"

#include <string>

#include "toolkit/ui/auto_dispose_message.h"

namespace kurlos {

KURLOS_REGISTER(KurlosSelectionPhase)

void KurlosSelectionPhase::InjectFromBB() {
    KurlosStylingPhase::InjectFromBB();
    selectionTool = BB().Get<KurlosSelectionTool>();
    screen = BB().Get<KurlosSelectionScreen>();
    controls = BB().Get<ConfirmCancelControls>();
}

bool KurlosSelectionPhase::ShouldSkipPhase() {
    // A special customer always chooses her kurlos.
    return level && level->SkippablePhases.KurlosSelection && !IsSpecial();
}

KurlosClusterSelector* KurlosSelectionPhase::Selector() const {
    return screen ? screen->KurlosClusterSelector.Get() : nullptr;
}

eng::Sequence KurlosSelectionPhase::OnEnter() {
    showTutorial = tutorials && !tutorials->HasTutorialBeenShown(*this);
    // Emptied before it is filled, so entering again cannot leave a handler subscribed twice.
    listeners.clear();
    if (selectionTool) {
        // Subscribed before SetCharacter below, so a position started during that call already
        // finds its handler.
        listeners.emplace_back(selectionTool->OnPositionStarted, [this] { OnPositionStarted(); });
        listeners.emplace_back(selectionTool->OnComplete, [this] { FinishPhase(); });
    }
    if (KurlosClusterSelector* selector = Selector()) {
        listeners.emplace_back(selector->ItemSelected,
                               [this](const DisplayableSelectorData& data) { OnClusterSelected(data); });
        listeners.emplace_back(selector->LockedItemSelected, [this](const DisplayableSelectorData& data) {
            OnLockedClusterSelected(data);
        });
    }
    if (controls) {
        if (controls->ConfirmButton())
            listeners.emplace_back(controls->ConfirmButton()->OnClick, [this] { OnConfirm(); });
        if (controls->ResetButton())
            listeners.emplace_back(controls->ResetButton()->OnClick, [this] { OnReset(); });
    }
    SeatCustomer();
    if (selectionTool)
        selectionTool->SetCharacter(character.Get());
    else
        FinishPhase();  // no places to walk
    if (showTutorial) ShowSelectionTutorial();
    if (controls) controls->StartSequence(controls->ShowSequence(true, true));
    co_return;
}

void KurlosSelectionPhase::OnPositionStarted() {
    KurlosClusterSelector* selector = Selector();
    if (!selector || !selectionTool) return;
    // Without a level controller the strip is set up for day 0 and level 0.
    const int day = LvlC() ? LvlC()->GetCurrentDayIndex() : 0;
    const int levelIndex = LvlC() ? LvlC()->GetCurrentGlobalLevelIndex() : 0;
    // Only the first place of a visit slides the strip in; later places rebuild it where it
    // stands. OnPhaseReset sets the flag again, so the next visit starts with the slide.
    if (initialPosition) {
        initialPosition = false;
        StartSequence(selector->SetupDataSequenceForPosition(selectionTool->GetCurrentPosition(),
                                                             selectionTool->GetCurrentCluster(), day,
                                                             levelIndex, IsSpecial()));
    } else {
        selector->SetupDataForPosition(selectionTool->GetCurrentPosition(),
                                       selectionTool->GetCurrentCluster(), day, levelIndex, IsSpecial());
    }
}

void KurlosSelectionPhase::OnClusterSelected(const DisplayableSelectorData& data) {
    if (!selectionTool) return;
    // The automatic choice of a new place leaves the hint up; the player's first choice there
    // takes it down.
    if (selectionTool->GetCurrentCluster()) HideSelectionTutorial();
    // Has to follow the hint check, which asks whether the place was filled before this choice. In
    // an empty place the preselected A is set and the hint stays; when the player then picks B,
    // the place holds A, so the hint goes and B is set. Selecting the cluster already there does
    // not set it again.
    if (data.Item != selectionTool->GetCurrentCluster()) selectionTool->SetCluster(data.Item);
}

// The lock type is not consulted here, so a cluster behind a video lock also shows its unlock day.
void KurlosSelectionPhase::OnLockedClusterSelected(const DisplayableSelectorData& data) {
    if (AutoDisposeMessage* message = AutoDisposeMessage::Instance())
        message->Show(LockedMessage + std::to_string(data.UnlockDay));
}

void KurlosSelectionPhase::OnConfirm() {
    if (!selectionTool) return;
    // Comes before the hint check because confirming the last place can finish the phase, which
    // HasEnteredPhase then reflects.
    selectionTool->ConfirmCluster();
    // Past the last place the phase is already on its way out.
    if (showTutorial && HasEnteredPhase()) ShowSelectionTutorial();
}

void KurlosSelectionPhase::OnReset() {
    StartSequence(ResetSequence());
}

eng::Sequence KurlosSelectionPhase::ResetSequence() {
    // The advert is awaited first, so the cluster stays in place until it is over.
    co_await ShowInterstitial(Owner().Name() + " Reset");
    if (selectionTool) selectionTool->UndoCluster();
    ShowSelectionTutorial();
}

eng::Sequence KurlosSelectionPhase::OnExit() {
    // Dropped first, so neither a late click nor a selection event during the strip's clearing
    // reaches the tool.
    listeners.clear();
    // The buttons slide out alongside the strip; only the strip's clearing is awaited before the
    // advert.
    if (controls) controls->StartSequence(controls->HideSequence(true, true));
    if (KurlosClusterSelector* selector = Selector()) co_await selector->ClearDataSequence();
    co_await ShowInterstitial(Owner().Name());
}

// Clears up without animation, since nothing can be awaited here, and restores initialPosition and
// showTutorial to their state before a visit.
void KurlosSelectionPhase::OnPhaseReset() {
    listeners.clear();
    if (controls) controls->InstantHide(true, true);
    if (KurlosClusterSelector* selector = Selector()) selector->ResetSelector();
    initialPosition = true;
    HideSelectionTutorial();
    showTutorial = false;
}

void KurlosSelectionPhase::ShowSelectionTutorial() {
    if (tutorials) tutorials->ShowKurlosSelectionPhaseTutorial(*this);
}

void KurlosSelectionPhase::HideSelectionTutorial() {
    if (tutorials) tutorials->HideKurlosSelectionPhaseTutorial();
}

}  // namespace kurlos
