/*
 * Connects the scene's debug controls to the objects that do the work. Taps, money and level picks
 * are passed on, and do nothing when their target has no instance. Debug-only objects follow
 * DebugManager's change event instead, and hide when there is no manager.
 */
#include "game/flow/debug_scene_objects.h"

#include "game/flow/kurlos_level_controller.h"
#include "game/services/kurlos_inventory.h"

namespace kurlos {

KURLOS_REGISTER(DebugEnabler)
KURLOS_REGISTER(DebugSceneObject)
KURLOS_REGISTER(DebugMoney)
KURLOS_REGISTER(DevMenuButton)
KURLOS_REGISTER(KurlosDebugLevelSelector)

void DebugEnabler::OnTap() {
    if (DebugManager* debug = DebugManager::Instance()) debug->Click();
}

void DebugSceneObject::Start() {
    manager = DebugManager::Instance();
    DebugManager* debug = manager.Get();
    if (!debug) {
        Owner().SetActive(false);
        return;
    }
    eng::SceneObject* self = &Owner();
    eng::Ref<eng::SceneObject> object(self);
    // The callback holds a reference it can test rather than a bare pointer, so an event that
    // finds the object gone does nothing.
    token = debug->DebugModeChanged.Subscribe([object](bool on) {
        if (eng::SceneObject* o = object.Get()) o->SetActive(on);
    });
    // The event reports only later flips, so the present mode has to be applied once by hand.
    Owner().SetActive(debug->IsDebugModeOn());
}

void DebugSceneObject::OnDestroy() {
    // Uses the manager kept from Start, because the token belongs to that one; the reference is
    // empty when Start found none.
    if (DebugManager* debug = manager.Get()) debug->DebugModeChanged.Unsubscribe(token);
}

void DebugMoney::GiefMoney() {
    if (KurlosInventory* inventory = KurlosInventory::Instance()) inventory->UpdateMoney(Amount);
}

void DevMenuButton::OnButtonClick() {
    if (eng::SceneObject* menu = DevMenu.Get()) menu->SetActive(Open);
}

void KurlosDebugLevelSelector::LoadLevel(const Level* level, bool isSpecial) {
    if (KurlosLevelController* controller = KurlosLevelController::Instance())
        controller->LoadLevel(level, isSpecial);
}

}  // namespace kurlos
