// Level phases switch multitouch on entering: a phase that overrides it gets its own choice, the
// others the settings' default; the manager only lets it on where multitouch is supported.

#include "framework/levels/phase_services.h"
#include "toolkit/multitouch/multitouch_manager.h"

namespace kurlos {

namespace {
[[maybe_unused]] const bool kPhaseMultitouchPlugged = [] {
    PhaseServices::SetMultitouchHandler([](bool overrideMultitouch, bool hasMultitouch) {
        MultitouchManager* manager = MultitouchManager::Instance();
        if (!manager) return;
        manager->SetMultitouch(overrideMultitouch ? hasMultitouch
                                                  : MultitouchManager::Values().isDefaultMultitouchEnabled);
    });
    return true;
}();
}  // namespace

}  // namespace kurlos
