#pragma once
// The hair colouring: the player scrolls the strip of her colours and the customer's hair takes
// whichever swatch stops under the cursor. Confirming plays the tool's feedback and completes the
// phase after a short pause; resetting (after an advert) scrolls the strip back to her own colour,
// the hair running through the colours on the way. While the strip moves the confirm button steps
// aside and comes back when the strip has settled.
//
// Once confirmed, the choice stands: the strip is frozen and no longer recolours her.

#include <memory>
#include <string>

#include "engine/core/events.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/request_bubble_holder.h"
#include "game/phases/hair_coloring_screen.h"
#include "game/tools/hair_coloring_tool.h"
#include "game/tools/rotation_tool.h"
#include "game/tutorials/kurlos_tutorial_manager.h"

namespace kurlos {

class HairColoringPhase : public LevelPhase {
    KURLOS_COMPONENT(HairColoringPhase, LevelPhase)

public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

    // The answers to the three buttons and the strip; they are bound to them, so can a test.
    void HandleConfirm();
    void HandleReset();
    void HandleRV();
    void HandleColorItemChange(ColorPaletteItem* item);
    void HandlePaletteStartMoving();
    void HandlePaletteStopMoving();

    bool IsRequestFulfilled() const { return isRequestFulfilled; }
    bool IsConfirmed() const { return confirmed; }
    // The colour her hair shows now as the strip chose it; null while she keeps her own.
    const std::shared_ptr<HairColorObject>& ChosenColor() const { return chosen; }

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    bool IsSpecial() const { return lvlCData && lvlCData->IsSpecial(); }
    ColorPaletteScroll* Palette() const;
    RVConfirmCancelControls* Controls() const;
    void BindButtons();
    void UnbindButtons();
    void ShowClientRequest();
    void ChooseConfirmSlot();
    eng::Sequence ResetSequence();
    eng::Sequence HideControlsWhileMoving();
    eng::Sequence ShowControlsWhenSettled();
    eng::Sequence CompleteOnceEntered();
    static eng::Sequence Interstitial(std::string placement);
    // The inventory id of a colour ("" when its item is unknown).
    static std::string ItemId(const HairColorObject* colour);
    void TraceChoice() const;

    eng::Ref<HairColoringScreen> screen;
    eng::Ref<KurlosLevel> kurlosLevel;
    eng::Ref<HairColoringTool> hairColoringTool;
    eng::Ref<Character> character;
    eng::Ref<RotationTool> rotationTool;
    eng::Ref<KurlosTutorialManager> tutorialManager;
    eng::Ref<RequestBubbleHolder> requestBubbleHolder;
    eng::Ref<LvlCData> lvlCData;
    eng::SequenceHandle showControlsRoutine;
    bool isRequestFulfilled = false;

    bool confirmed = false;
    std::shared_ptr<HairColorObject> chosen;
    eng::Subscription toolCompleted;
    eng::Subscription confirmClicked;
    eng::Subscription resetClicked;
    eng::Subscription rvClicked;
    eng::Subscription colorChanged;
    eng::Subscription startedMoving;
    eng::Subscription stoppedMoving;
};

}  // namespace kurlos
