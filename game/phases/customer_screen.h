#pragma once
// The screen the customer waits behind: the day and its progress, a tap-to-start button, the shop
// and album buttons, and her chat bubble (the requested item's icon, or a line of text).

#include <string>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/ui/day_progress_ui.h"
#include "framework/ui/phase_screen.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class CustomerScreenSettings : public SettingsAsset<CustomerScreenSettings> {
    KURLOS_OBJECT(CustomerScreenSettings, eng::Asset)
public:
    float dayProgressDelay = 0.5f;
    eng::Json levelStart;  // sound records; null: none
    eng::Json swooshSound;
    eng::Json chatBubbleSound;
    float chatBubbleAnimationDuration = 0.5f;

    static void Describe(eng::Fields<CustomerScreenSettings>& f);
};

class CustomerScreen : public PhaseScreen {
    KURLOS_COMPONENT(CustomerScreen, PhaseScreen)
public:
    eng::Ref<eng::ui::UIText> DayText;
    eng::Ref<kurlos::DayProgressUI> DayProgressUI;
    eng::Ref<eng::ui::Button> TapToStartButton;
    eng::Ref<eng::ui::Button> ShopButton;
    eng::Ref<eng::ui::Button> AlbumButton;
    eng::Ref<eng::ui::CanvasGroup> ChatBubbleCanvasGroup;
    eng::Ref<eng::SceneObject> ChatBubble;
    eng::Ref<eng::ui::UIImage> RequestImage;
    eng::Ref<eng::ui::UIText> ChatBubbleText;
    std::string AngryParticlesRevenge;  // template address of the angry-customer effect

    eng::TweenHandle AnimateChatBubble();
    void EnableButtons() { SetButtons(true); }
    void DisableButtons() { SetButtons(false); }

    // The first call after the screen is made sets the bar at once; later ones animate unless the
    // level opens its day.
    eng::Sequence UpdateDayProgressSequence(int currentLevelInDay, int currentDay, int levelCount,
                                            int displayableDay, bool isRevengeLevel);
    void UpdateDayProgress(int currentLevelInDay, int currentDay, int levelCount, int displayableDay,
                           bool isRevengeLevel);

    void SetupChatBubble(bool hasRequest);
    void SetRequestImage(const std::string& iconAddress);
    void ShowChatBubble(bool show);
    void SetRevengeCTAText(const std::string& text);

    static std::string DayLabel(int displayableDay, bool isRevengeLevel);
    static void Describe(eng::Fields<CustomerScreen>& f);

protected:
    eng::Sequence Show() override;
    eng::Sequence Hide() override;

private:
    void SetButtons(bool interactable);

    bool firstTimeUpdatingDayProgress = true;
    eng::TweenHandle bubbleTween;
};

}  // namespace kurlos
