/*
 * Keeps the debug flag across runs: it is read from the key-value store on waking and written back
 * at each flip, before listeners are told. Without a store the flag starts off and lives only in
 * memory.
 */
#include "game/flow/debug_manager.h"

#include "engine/platform/key_value_store.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(DebugSettings)
KURLOS_REGISTER(DebugManager)
KURLOS_STARTUP_SERVICE(DebugManager, StartupScope::Scene, 200)

void DebugManager::AwakeInstance() {
    SingletonComponent::AwakeInstance();
    eng::KeyValueStore* store = eng::KeyValueStore::Current();
    debugModeOn = store && store->GetInt(DebugModeKey, 0) != 0;
}

int DebugManager::UnlockThreshold() {
    DebugSettings* settings = DebugSettings::GlobalInstance();
    return settings ? settings->unlockTapCount : DebugSettings().unlockTapCount;
}

void DebugManager::Click() {
    ++clicks;
    // The flip comes on the tap after the threshold: with the default of 7, taps 1 to 7 only count
    // and the 8th flips.
    if (clicks <= UnlockThreshold()) return;
    clicks = 0;
    debugModeOn = !debugModeOn;
    if (eng::KeyValueStore* store = eng::KeyValueStore::Current())
        store->SetInt(DebugModeKey, debugModeOn ? 1 : 0);
    DebugModeChanged.Invoke(debugModeOn);
}

}  // namespace kurlos
