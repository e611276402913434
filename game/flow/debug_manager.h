#pragma once
// Debug mode: a hidden control counts taps; enough of them flip the mode, which is remembered in
// the settings store ("DebugMode", 0 = off) and switches every debug-only scene object.

#include "engine/core/events.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class DebugSettings : public SettingsAsset<DebugSettings> {
    KURLOS_OBJECT(DebugSettings, eng::Asset)
public:
    // Taps beyond this many flip the mode.
    int unlockTapCount = 7;

    static void Describe(eng::Fields<DebugSettings>& f) {
        f("unlockTapCount", &DebugSettings::unlockTapCount);
    }
};

class DebugManager : public SingletonComponent<DebugManager> {
    KURLOS_COMPONENT(DebugManager, eng::Component)
public:
    static constexpr const char* DebugModeKey = "DebugMode";

    // Raised with the new mode whenever it flips.
    eng::BoolEvent DebugModeChanged;

    bool IsDebugModeOn() const { return debugModeOn; }
    // Counts one tap; past the threshold the count starts again and the mode flips.
    void Click();
    // Forgets the taps counted so far.
    void Restart() { clicks = 0; }
    int ClickCount() const { return clicks; }

protected:
    void AwakeInstance() override;

private:
    static int UnlockThreshold();

    bool debugModeOn = false;
    int clicks = 0;
};

}  // namespace kurlos
