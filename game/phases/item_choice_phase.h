#pragma once
// The shape every item-choosing styling phase has (hair colour, hairstyle, accessories, jewellery,
// the revenge choices): on entering, the customer blinks, the rotation tool and the phase's item
// tool are put on her, the strip of the phase's items comes up scrolled to the newest reward, only
// the confirm button slides in, and the phase's hint shows the first time. A choice puts the item
// on her (the tool) and, the first time, swaps the confirm button for the reset one; confirming
// completes the phase through the tool, with a cheer first when she got what she asked for;
// resetting (after an advert) takes the item off again.
//
// A phase derives from ItemChoicePhase<TScreen, TTool> and names its piece kind, item collection,
// hint and skip rule:
//
//   class AccessoriesPhase : public ItemChoicePhase<AccessoriesScreen, AccessoriesTool> {
//       MixerPartType PieceKind() const override { return MixerPartType::AccHead; }
//       std::string ItemCollection() const override { return "HeadAccessories"; }
//       Tutorial* PhaseTutorial(KurlosTutorialManager& t) const override { return
//       t.AccessoriesPhaseTutorial.Get(); } bool ShouldSkipPhase() override { return !level ||
//       level->SkippablePhases.Accessories; }
//   };

#include <memory>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/request_bubble_holder.h"
#include "game/phases/item_choice_screen.h"
#include "game/tools/piece_tool.h"
#include "game/tools/rotation_tool.h"
#include "game/tutorials/kurlos_tutorial_manager.h"

namespace kurlos {

class ItemChoicePhaseBase : public LevelPhase {
    KURLOS_COMPONENT(ItemChoicePhaseBase, LevelPhase)

public:
    static constexpr float kCorrectChoiceCheerTime = 1.2f;

    void InjectFromBB() override;

    bool IsItemSelected() const { return isItemSelected; }
    const std::shared_ptr<IDisplayableInventoryItem>& SelectedItem() const { return selecteditem; }
    bool ShowsTutorial() const { return showTutorial; }

    // The answers of the phase's strip and buttons; the strip and buttons call them, so can a bot.
    void OnItemSelected(const DisplayableSelectorData& data);
    void OnLockedItemSelected(const DisplayableSelectorData& data);
    void OnConfirm();
    void OnReset();

    // The message a locked item shows; none for an item a video unlocks where the phase says so.
    std::optional<std::string> LockedMessage(const DisplayableSelectorData& data) const;

    // The phase's strip (null without a screen), and whether an item is what she asked for.
    KurlosSelector* Selector() const;
    bool IsRequested(const IInventoryItem* item) const;

protected:
    virtual MixerPartType PieceKind() const = 0;
    // The inventory collection the strip shows ("Hairstyle", "HeadAccessories", ...).
    virtual std::string ItemCollection() const = 0;
    virtual Tutorial* PhaseTutorial(KurlosTutorialManager& tutorials) const = 0;
    // Phases whose strip offers items behind a rewarded video say nothing when one is picked.
    virtual bool SilentOnVideoLocks() const { return false; }

    virtual ItemChoiceScreen* Screen() const = 0;
    virtual PhaseSpecificToolBase* Tool() const = 0;

    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

    virtual void EnableTools();
    virtual void DisableTools();
    void AddListeners();
    void RemoveListeners();
    void ShowTutorial();
    void HideTutorial();
    // The bubble shows what she asked for when it is an item of this phase.
    void ShowClientRequest();
    void ScrollToNewestReward();
    bool IsSpecial() const { return lvlCData && lvlCData->IsSpecial(); }

    eng::Ref<KurlosLevel> level;
    eng::Ref<Character> character;
    eng::Ref<ConfirmCancelControls> controls;
    eng::Ref<KurlosTutorialManager> tutorialManager;
    eng::Ref<RotationTool> rotationTool;
    eng::Ref<LvlCData> lvlCData;
    eng::Ref<RequestBubbleHolder> requestBubbleHolder;

private:
    eng::Sequence ConfirmSequence();
    eng::Sequence ResetSequence();
    // Without an ads service there is nothing to wait for.
    static eng::Sequence Interstitial(std::string placement);

    bool isItemSelected = false;
    std::shared_ptr<IDisplayableInventoryItem> selecteditem;
    bool showTutorial = false;
    eng::Subscription itemSelected;
    eng::Subscription lockedItemSelected;
    eng::Subscription confirmClicked;
    eng::Subscription resetClicked;
    eng::Subscription toolCompleted;
};

template <class TScreen, class TTool>
class ItemChoicePhase : public ItemChoicePhaseBase {
public:
    void InjectFromBB() override {
        ItemChoicePhaseBase::InjectFromBB();
        screen = BB().template Get<TScreen>();
        tool = BB().template Get<TTool>();
        if (!controls && screen) controls = screen->Controls;
    }

protected:
    ItemChoiceScreen* Screen() const override { return screen.Get(); }
    PhaseSpecificToolBase* Tool() const override { return tool.Get(); }

    eng::Ref<TScreen> screen;
    eng::Ref<TTool> tool;
};

}  // namespace kurlos
