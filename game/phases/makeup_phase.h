#pragma once
// Makeup: the player paints eyeshadow, lipstick and stickers onto the customer's face with an
// applicator that follows the finger. Each tab opens one layer with its camera, its strip of items
// (the first one chosen the first time the tab opens) and, for stickers, a pulsing hint of where
// the sticker goes. Painting brings up the reset button (which empties only the open layer, after
// an advert); confirming completes the phase. It runs only when the bonus choice picked makeup
// (bonus_phase_rules.h).

#include <memory>

#include "engine/core/events.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/level_runtime_data.h"
#include "game/flow/request_bubble_holder.h"
#include "game/makeup/makeup_camera.h"
#include "game/makeup/makeup_tool.h"
#include "game/phases/makeup_screen.h"
#include "game/tutorials/kurlos_tutorial_manager.h"

namespace kurlos {

class MakeupPhase : public LevelPhase {
    KURLOS_COMPONENT(MakeupPhase, LevelPhase)
public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;
    void OnLevelReset() override;

    // The screen's tabs, strips and buttons and the tool call these.
    void OnTabShown(MakeupLayerType type);
    void OnItemSelected(MakeupLayerType type, const DisplayableSelectorData& data);
    void OnPaint();
    void OnConfirm();
    void OnReset();

    static const char* Collection(MakeupLayerType type);

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    KurlosSelector* Selector(MakeupLayerType type) const;
    bool& Shown(MakeupLayerType type);
    Tutorial* TabTutorial(MakeupLayerType type) const;
    std::shared_ptr<MakeupObject> SelectedMakeup(MakeupLayerType type) const;
    void SetUpSelector(KurlosSelector* selector);
    void HideTutorials();
    void AddListeners();
    void RemoveListeners();
    void TracePaint() const;
    eng::Sequence ResetSequence();
    static eng::Sequence Interstitial(std::string placement);
    bool IsSpecial() const { return lvlCData && lvlCData->IsSpecial(); }

    eng::Ref<KurlosTutorialManager> kurlosTutorialManager;
    eng::Ref<MakeupCamera> makeupCamera;
    eng::Ref<MakeupScreen> makeupScreen;
    eng::Ref<Character> character;
    eng::Ref<MakeupTool> makeupTool;
    eng::Ref<LvlCData> lvlCData;
    eng::Ref<KurlosLevel> kurlosLevel;
    eng::Ref<LevelRuntimeData> levelRuntimeData;
    eng::Ref<RequestBubbleHolder> requestBubbleHolder;

    bool showTutorial = false;
    bool eyeshadowShown = false;
    bool lipstickShown = false;
    bool stickersShown = false;
    // The reset button is out for the open layer: painting does not slide it in again each frame.
    bool resetShown = false;
    std::vector<eng::Subscription> listeners;
};

}  // namespace kurlos
