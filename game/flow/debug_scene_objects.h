#pragma once
// The pieces of the debug mode that sit in the scene: the hidden tap target, the objects shown
// only in debug mode, the money button, the button that opens or closes the developer menu, and
// the menu's level list.

#include "engine/core/component.h"
#include "framework/levels/debug_level_selector.h"
#include "game/flow/debug_manager.h"
#include "toolkit/ui/button_listener.h"

namespace kurlos {

// On the hidden control: each tap goes to DebugManager::Click.
class DebugEnabler : public ButtonListener {
    KURLOS_COMPONENT(DebugEnabler, ButtonListener)
public:
    void OnTap();

protected:
    void OnButtonClick() override { OnTap(); }
};

// Keeps its scene object active exactly while debug mode is on, from its first frame.
class DebugSceneObject : public eng::Component {
    KURLOS_COMPONENT(DebugSceneObject, eng::Component)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Ref<DebugManager> manager;
    int token = 0;
};

// On a button: each press adds Amount to the player's money.
class DebugMoney : public ButtonListener {
    KURLOS_COMPONENT(DebugMoney, ButtonListener)
public:
    static constexpr int Amount = 10000;
    void GiefMoney();

protected:
    void OnButtonClick() override { GiefMoney(); }
};

// On a button: shows the developer menu (Open) or hides it.
class DevMenuButton : public ButtonListener {
    KURLOS_COMPONENT(DevMenuButton, ButtonListener)
public:
    eng::Ref<eng::SceneObject> DevMenu;
    bool Open = true;

    static void Describe(eng::Fields<DevMenuButton>& f) {
        f("DevMenu", &DevMenuButton::DevMenu);
        f("Open", &DevMenuButton::Open);
    }

protected:
    void OnButtonClick() override;
};

// The level list, playing the picked level through the game's level controller.
class KurlosDebugLevelSelector : public DebugLevelSelector {
    KURLOS_COMPONENT(KurlosDebugLevelSelector, DebugLevelSelector)

protected:
    void LoadLevel(const Level* level, bool isSpecial) override;
};

}  // namespace kurlos
