#pragma once
// The kurlo selection: for each kurlo place of the customer, camera position by camera position,
// the player picks the cluster that goes there from the strip of those that fit; it goes on her
// head at once with its guide pulsing. Confirm moves on to the next place, reset (after an
// advert) goes back one. After the last place the chosen clusters are hers for the drawing.

#include <vector>

#include "framework/ui/confirm_cancel_controls.h"
#include "game/phases/kurlos_selection_screen.h"
#include "game/phases/kurlos_styling_phase.h"
#include "game/tools/kurlos/kurlos_selection_tool.h"

namespace kurlos {

class KurlosSelectionPhase : public KurlosStylingPhase {
    KURLOS_COMPONENT(KurlosSelectionPhase, KurlosStylingPhase)
public:
    static constexpr const char* LockedMessage = "Unlock at day ";

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    void OnPositionStarted();
    void OnClusterSelected(const DisplayableSelectorData& data);
    void OnLockedClusterSelected(const DisplayableSelectorData& data);
    void OnConfirm();
    void OnReset();
    eng::Sequence ResetSequence();
    void ShowSelectionTutorial();
    void HideSelectionTutorial();
    KurlosClusterSelector* Selector() const;

    eng::Ref<KurlosSelectionTool> selectionTool;
    eng::Ref<KurlosSelectionScreen> screen;
    eng::Ref<ConfirmCancelControls> controls;
    std::vector<eng::Subscription> listeners;
    bool initialPosition = true;
    bool showTutorial = false;
};

}  // namespace kurlos
