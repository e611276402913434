/*
 * Runs the face-painting phase by passing events between the screen's tabs, strips and buttons,
 * the painting tool and the camera. OnEnter subscribes to those events, gives the tool the
 * customer's head and preselects a tab; from then on the handlers do the work. Opening a tab moves
 * the tool, camera and active strip to one layer, a picked item becomes that layer's paint, and
 * the first stroke brings out the reset button. The handlers share resetShown, showTutorial and
 * the per-layer shown flags, so OnEnter sets these before a tab can open. OnExit drops the
 * subscriptions before it clears the strips.
 */
#include "game/phases/makeup_phase.h"

#include "engine/core/trace.h"
#include "framework/ads/ads_manager.h"
#include "game/character/item_data.h"
#include "game/makeup/makeup_coverage.h"
#include "game/phases/bonus_phase_rules.h"

namespace kurlos {

KURLOS_REGISTER(MakeupPhase)

namespace {

// Subscribing, hiding hints, tracing and resetting the strips loop over this list, so a layer
// missing here gets none of them. OnEnter and OnExit spell out the same three layers themselves
// and need the same change.
constexpr MakeupLayerType kLayers[] = {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK,
                                       MakeupLayerType::STICKER};

// Names for the trace in upper case; Collection below gives the mixed-case names the strips use,
// and the two are not interchangeable.
const char* LayerName(MakeupLayerType type) {
    switch (type) {
        case MakeupLayerType::LIPSTICK:
            return "LIPSTICK";
        case MakeupLayerType::EYESHADOW:
            return "EYESHADOW";
        case MakeupLayerType::STICKER:
            // The sticker case leaves the switch, so the return after it also covers a value
            // outside the enumeration and the function has a result on every path. The other
            // switches over the layer type follow the same pattern.
            break;
    }
    return "STICKER";
}

}  // namespace

const char* MakeupPhase::Collection(MakeupLayerType type) {
    switch (type) {
        case MakeupLayerType::LIPSTICK:
            return "Lipstick";
        case MakeupLayerType::EYESHADOW:
            return "Eyeshadow";
        case MakeupLayerType::STICKER:
            break;
    }
    return "Sticker";
}

void MakeupPhase::InjectFromBB() {
    kurlosTutorialManager = BB().Get<KurlosTutorialManager>();
    makeupCamera = BB().Get<MakeupCamera>();
    makeupScreen = BB().Get<MakeupScreen>();
    character = BB().Get<Character>();
    makeupTool = BB().Get<MakeupTool>();
    lvlCData = BB().Get<LvlCData>();
    kurlosLevel = BB().Get<KurlosLevel>();
    levelRuntimeData = BB().Get<LevelRuntimeData>();
    requestBubbleHolder = BB().Get<RequestBubbleHolder>();
}

bool MakeupPhase::ShouldSkipPhase() {
    // Without the level or its runtime data the bonus choice can't be read, so the phase is
    // skipped instead of entered.
    if (!kurlosLevel || !levelRuntimeData) return true;
    const BonusLevelKind kind{kurlosLevel->RvChoice, kurlosLevel->RevengeLevel, IsSpecial()};
    return !RunsBonusPhase(kind, levelRuntimeData->ChoicePhase, RVChoice::Makeup);
}

// Null without a screen, and the strip's own reference may be empty too, so callers check the
// result.
KurlosSelector* MakeupPhase::Selector(MakeupLayerType type) const {
    if (!makeupScreen) return nullptr;
    switch (type) {
        case MakeupLayerType::LIPSTICK:
            return makeupScreen->LipstickSelector.Get();
        case MakeupLayerType::EYESHADOW:
            return makeupScreen->EyeshadowSelector.Get();
        case MakeupLayerType::STICKER:
            break;
    }
    return makeupScreen->StickersSelector.Get();
}

// Returns a reference to the flag itself, because OnTabShown both reads it and sets it through the
// result.
bool& MakeupPhase::Shown(MakeupLayerType type) {
    switch (type) {
        case MakeupLayerType::LIPSTICK:
            return lipstickShown;
        case MakeupLayerType::EYESHADOW:
            return eyeshadowShown;
        case MakeupLayerType::STICKER:
            break;
    }
    return stickersShown;
}

Tutorial* MakeupPhase::TabTutorial(MakeupLayerType type) const {
    if (!kurlosTutorialManager) return nullptr;
    switch (type) {
        case MakeupLayerType::LIPSTICK:
            return kurlosTutorialManager->LipstickTutorial.Get();
        case MakeupLayerType::EYESHADOW:
            return kurlosTutorialManager->EyeshadowTutorial.Get();
        case MakeupLayerType::STICKER:
            break;
    }
    return kurlosTutorialManager->StickersTutorial.Get();
}

// Gives null when the strip is absent, has nothing selected or its selection carries no item;
// OnTabShown passes that null on to the tool as the paint.
std::shared_ptr<MakeupObject> MakeupPhase::SelectedMakeup(MakeupLayerType type) const {
    KurlosSelector* selector = Selector(type);
    if (!selector || !selector->SelectedData() || !selector->SelectedData()->Item) return nullptr;
    return LoadItemData<MakeupObject>(selector->SelectedData()->Item.get());
}

// The placement is taken by value so that the suspended sequence owns its text; callers pass
// temporaries that are gone before the advert ends. Without an ads manager the sequence ends at
// once.
eng::Sequence MakeupPhase::Interstitial(std::string placement) {
    if (AdsManager* ads = AdsManager::Instance())
        co_await ads->ShowInterstitialAdSequence(std::move(placement));
}

// ---- entering ----

void MakeupPhase::AddListeners() {
    // Clearing first keeps a second entry from subscribing twice, which would make one tap run its
    // handler two times.
    listeners.clear();
    for (MakeupLayerType type : kLayers)
        if (KurlosSelector* selector = Selector(type))
            listeners.emplace_back(selector->ItemSelected, [this, type](const DisplayableSelectorData& data) {
                OnItemSelected(type, data);
            });
    if (makeupScreen) {
        const std::pair<TabPanel*, MakeupLayerType> panels[] = {
            {makeupScreen->EyeshadowPanel.Get(), MakeupLayerType::EYESHADOW},
            {makeupScreen->LipstickPanel.Get(), MakeupLayerType::LIPSTICK},
            {makeupScreen->StickerPanel.Get(), MakeupLayerType::STICKER}};
        // The layer is copied into the handler because the panels array is gone by the time a tab
        // opens.
        for (const auto& [panel, type] : panels)
            if (panel) listeners.emplace_back(panel->OnShow, [this, type = type] { OnTabShown(type); });
        if (ConfirmCancelControls* controls = makeupScreen->Controls.Get()) {
            if (controls->ConfirmButton())
                listeners.emplace_back(controls->ConfirmButton()->OnClick, [this] { OnConfirm(); });
            if (controls->ResetButton())
                listeners.emplace_back(controls->ResetButton()->OnClick, [this] { OnReset(); });
        }
    }
    if (makeupTool) listeners.emplace_back(makeupTool->OnPaint, [this] { OnPaint(); });
}

void MakeupPhase::RemoveListeners() {
    listeners.clear();
}

// Started on the phase, not on the strip: the strips of the closed tabs are inactive, and a
// sequence of an inactive object would end before its strip slides in.
void MakeupPhase::SetUpSelector(KurlosSelector* selector) {
    if (!selector) return;
    // Without a level controller the strip is set up for day 0 and level 0.
    ILevelController* controller = LvlC();
    const int day = controller ? controller->GetCurrentDayIndex() : 0;
    const int global = controller ? controller->GetCurrentGlobalLevelIndex() : 0;
    StartSequence(selector->SetupDataSequenceForCurrentDay(day, global, IsSpecial()));
}

eng::Sequence MakeupPhase::OnEnter() {
    // Started on the character and not awaited, so the pose plays while the rest of the phase is
    // set up.
    if (character) character->StartSequence(character->MakeupPoseIn());
    AddListeners();
    for (MakeupLayerType type :
         {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK, MakeupLayerType::STICKER})
        SetUpSelector(Selector(type));
    if (makeupTool) {
        makeupTool->SetEnabled(true);
        if (character) {
            // The order matters: the tool takes the head's present skin texture before the head is
            // switched to the tool's paint texture. Swapped, the tool would receive its own paint
            // texture as the skin.
            makeupTool->SetCharacterMaterial(character->GetHeadSkinMaterial());
            makeupTool->SetPaintSurface(character->GetHeadCollider());
            makeupTool->SetSkinTexture(character->GetHeadSkinTexture());
            character->SetHeadSkinTexture(makeupTool->GetPaintTexture());
        }
    }
    eyeshadowShown = lipstickShown = stickersShown = false;
    resetShown = false;
    ConfirmCancelControls* controls = makeupScreen ? makeupScreen->Controls.Get() : nullptr;
    // The first argument stands for the reset button and the second for confirm, here and in the
    // hide calls: only confirm slides in, as nothing has been painted yet.
    if (controls) controls->StartSequence(controls->ShowSequence(false, true));
    SetUpSelector(Selector(MakeupLayerType::EYESHADOW));
    // Worked out before the preselect below, because OnTabShown reads it to decide whether to show
    // the tab's hint.
    showTutorial = kurlosTutorialManager && !kurlosTutorialManager->HasTutorialBeenShown(*this);
    if (makeupScreen && makeupScreen->TabGroup) makeupScreen->TabGroup->PreselectFirstTab();
    // Comes after the preselect: OnTabShown hides the onboarding hint while showTutorial is set,
    // so a hint shown earlier could be taken down by the first tab.
    if (showTutorial && kurlosTutorialManager)
        kurlosTutorialManager->ShowMakeupPhaseOnboardingTutorial(*this);
    // Nothing in this method is awaited, so entering doesn't wait for strips, buttons or pose;
    // this statement is what makes the function a sequence.
    co_return;
}

// ---- the player's answers ----

void MakeupPhase::OnTabShown(MakeupLayerType type) {
    // Runs each time the lipstick tab opens, not just the first, and the tab's setup below goes on
    // without waiting for the advert.
    if (type == MakeupLayerType::LIPSTICK && !IsSpecial())
        StartSequence(Interstitial(Owner().Name() + " Lipstick Category Selected"));
    KurlosSelector* selector = Selector(type);
    bool& shown = Shown(type);
    if (!shown) {
        // The layer is chosen first, so that the item lands on it (below).
        if (makeupTool) makeupTool->SetLayer(type);
        // The selection comes back through OnItemSelected, which compares the strip's layer with
        // the tool's current one. The flag then keeps later openings from replacing the player's
        // own choice with the first item.
        if (selector) selector->SelectFirstAvailableItem();
        shown = true;
    }
    if (makeupTool) {
        makeupTool->SetLayer(type);
        makeupTool->SetTelegraph(type == MakeupLayerType::STICKER);
    }
    if (makeupCamera) makeupCamera->SetCamera(type);
    if (makeupScreen) makeupScreen->SetActiveSelector(Collection(type));
    if (makeupTool) makeupTool->SetPaint(SelectedMakeup(type));
    ConfirmCancelControls* controls = makeupScreen ? makeupScreen->Controls.Get() : nullptr;
    // Asked after SetLayer, so the answer is about the layer just opened. A blank lipstick layer
    // gives false: reset slides out and the tab's hint may show. Going back to a painted eyeshadow
    // layer gives true: reset slides in and no hint appears.
    resetShown = makeupTool && makeupTool->HasPaintCurrentLayer();
    if (controls)
        controls->StartSequence(resetShown ? controls->ShowSequence(true, false)
                                           : controls->HideSequence(true, false));
    if (showTutorial) {
        HideTutorials();
        if (kurlosTutorialManager) kurlosTutorialManager->HideMakeupPhaseOnboardingTutorial();
        if (!resetShown && kurlosTutorialManager)
            kurlosTutorialManager->ShowTutorial(TabTutorial(type), *this);
    }
}

void MakeupPhase::OnItemSelected(MakeupLayerType type, const DisplayableSelectorData& data) {
    // Emitted before the tool check, so the choice is traced even without a tool; a selection
    // without an item is traced with an empty id.
    eng::Trace::Emit("item", {{"phase", Owner().Name()}, {"id", data.Item ? data.Item->GetUniqueId() : ""}});
    if (!makeupTool) return;
    std::shared_ptr<MakeupObject> makeup = data.Item ? LoadItemData<MakeupObject>(data.Item.get()) : nullptr;
    // An item goes onto the layer of the strip it came from, whichever layer is open.
    if (type == makeupTool->CurrentLayer())
        makeupTool->SetPaint(std::move(makeup));
    else if (MakeupLayer* layer = makeupTool->Layer(type))
        layer->SetPaint(std::move(makeup));
}

void MakeupPhase::OnPaint() {
    ConfirmCancelControls* controls = makeupScreen ? makeupScreen->Controls.Get() : nullptr;
    // Only the first stroke on a blank layer starts the slide. With resetShown false the buttons
    // are shown and the flag turns true; the next paint event finds it true and starts nothing.
    if (!resetShown && controls) controls->StartSequence(controls->ShowSequence(true, true));
    resetShown = true;
    // Takes down the hints but leaves showTutorial set, so another tab that is still blank shows
    // its own hint when opened.
    if (showTutorial) HideTutorials();
}

void MakeupPhase::HideTutorials() {
    if (!kurlosTutorialManager) return;
    for (MakeupLayerType type : kLayers) kurlosTutorialManager->HideTutorial(TabTutorial(type));
}

void MakeupPhase::OnConfirm() {
    // A tap while the phase is still entering is dropped, not kept for later; the player has to
    // confirm again.
    if (!HasEnteredPhase()) return;
    TracePaint();
    CompletePhase();
}

void MakeupPhase::TracePaint() const {
    // Skips the coverage work when no trace is being recorded.
    if (!makeupTool || !eng::Trace::Current()) return;
    for (MakeupLayerType type : kLayers) {
        MakeupLayer* layer = makeupTool->Layer(type);
        if (!layer) continue;
        const auto& item = layer->CurrentPaint();
        // Coverage is measured against the texture of the item the layer holds now. A layer with
        // no item, no paint or no paint texture is still traced, with 0.
        const float coverage = item && layer->HasPaint() && layer->GetPaintTexture()
                                   ? StencilCoverage(*layer->GetPaintTexture(), item->Texture)
                                   : 0.0f;
        eng::Trace::Emit("paint", {{"layer", LayerName(type)}, {"coverage", coverage}});
    }
}

void MakeupPhase::OnReset() {
    StartSequence(ResetSequence());
}

eng::Sequence MakeupPhase::ResetSequence() {
    // Everything below waits for the advert, so the layer emptied is the one open when it ends.
    co_await Interstitial(Owner().Name() + " Reset");
    if (makeupTool) {
        // The strip still shows its item: the emptied layer paints with it again.
        MakeupLayer* layer = makeupTool->Layer(makeupTool->CurrentLayer());
        // Taken before ResetLayer; the shared pointer keeps the item alive until it is handed back
        // to the tool.
        std::shared_ptr<MakeupObject> kept = layer ? layer->CurrentPaint() : nullptr;
        makeupTool->ResetLayer();
        makeupTool->SetPaint(std::move(kept));
    }
    resetShown = false;
    ConfirmCancelControls* controls = makeupScreen ? makeupScreen->Controls.Get() : nullptr;
    if (controls) controls->StartSequence(controls->HideSequence(true, false));
}

// ---- leaving ----

eng::Sequence MakeupPhase::OnExit() {
    if (character) character->StartSequence(character->MakeupPoseOut());
    if (makeupTool) makeupTool->SetTelegraph(false);
    // Comes before the strips are cleared, so nothing that clearing raises can reach the handlers.
    RemoveListeners();
    ConfirmCancelControls* controls = makeupScreen ? makeupScreen->Controls.Get() : nullptr;
    if (controls) controls->StartSequence(controls->HideSequence(true, true));
    // The strips are cleared one after another, and the advert follows the last; the exit isn't
    // finished until that advert is over.
    for (MakeupLayerType type :
         {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK, MakeupLayerType::STICKER})
        if (KurlosSelector* selector = Selector(type)) co_await selector->ClearDataSequence();
    co_await Interstitial(Owner().Name());
}

void MakeupPhase::OnPhaseReset() {
    // Puts the phase back at once, without sequences: the buttons hide instantly and the strips
    // reset directly instead of sliding out.
    eyeshadowShown = lipstickShown = stickersShown = false;
    resetShown = false;
    if (kurlosTutorialManager) {
        kurlosTutorialManager->HideMakeupPhaseOnboardingTutorial();
        HideTutorials();
    }
    RemoveListeners();
    if (makeupScreen && makeupScreen->Controls) makeupScreen->Controls->InstantHide(true, true);
    for (MakeupLayerType type : kLayers)
        if (KurlosSelector* selector = Selector(type)) selector->ResetSelector();
    if (makeupTool) makeupTool->SetEnabled(false);
}

// The tool's own Reset is called here and not in OnPhaseReset, which only disables the tool.
void MakeupPhase::OnLevelReset() {
    if (makeupTool) makeupTool->Reset();
}

}  // namespace kurlos
