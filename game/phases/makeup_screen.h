#pragma once
// The makeup phase's screen: a tab per kind of makeup (eyeshadow, lipstick, stickers), the strip of
// the open tab's items and the confirm/reset controls. Only the open tab's strip is active.

#include <string>

#include "framework/ui/confirm_cancel_controls.h"
#include "framework/ui/phase_screen.h"
#include "game/ui/selectors/kurlos_selector.h"
#include "toolkit/ui/tab_group.h"

namespace kurlos {

class MakeupScreen : public PhaseScreen {
    KURLOS_COMPONENT(MakeupScreen, PhaseScreen)
public:
    eng::Ref<ConfirmCancelControls> Controls;
    eng::Ref<KurlosSelector> EyeshadowSelector;
    eng::Ref<KurlosSelector> LipstickSelector;
    eng::Ref<KurlosSelector> StickersSelector;
    eng::Ref<kurlos::TabGroup> TabGroup;
    eng::Ref<TabPanel> EyeshadowPanel;
    eng::Ref<TabPanel> LipstickPanel;
    eng::Ref<TabPanel> StickerPanel;

    // Activates the strip of "Eyeshadow", "Lipstick" or "Sticker" and deactivates the others; any
    // other name leaves all three inactive.
    void SetActiveSelector(const std::string& collectionType);
    KurlosSelector* GetActiveSelector() const;
    void DisableSelectors();

    static void Describe(eng::Fields<MakeupScreen>& f);

private:
    std::string activeCollection;
};

}  // namespace kurlos
