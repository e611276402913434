/*
 * Carries the multitouch settings to the current input: the default is applied when the instance
 * awakes and later switches go through the setter. No state is kept here; queries read the input
 * itself.
 */
#include "toolkit/multitouch/multitouch_manager.h"

#include "engine/input/input.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(MultitouchSettings)
KURLOS_REGISTER(MultitouchManager)
KURLOS_STARTUP_SERVICE(MultitouchManager, StartupScope::Persistent, 10)

const MultitouchSettings& MultitouchManager::Values() {
    return SettingsOrDefault(MultitouchSettings::GlobalInstance());
}

void MultitouchManager::AwakeInstance() {
    SingletonComponent::AwakeInstance();
    const MultitouchSettings& s = Values();
    if (eng::Input* input = eng::Input::Current())
        input->SetMultitouchEnabled(s.supportMultitouch && s.isDefaultMultitouchEnabled);
}

void MultitouchManager::SetMultitouch(bool enabled) {
    // Without support the whole call is ignored, for false as well as for true.
    if (!Values().supportMultitouch) return;
    if (eng::Input* input = eng::Input::Current()) input->SetMultitouchEnabled(enabled);
}

bool MultitouchManager::IsMultitouchEnabled() const {
    eng::Input* input = eng::Input::Current();
    // With no current input the answer is false.
    return input && input->MultitouchEnabled();
}

}  // namespace kurlos
