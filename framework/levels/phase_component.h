#pragma once
// Something that belongs to one or more level phases (a screen, a prop) and is switched on and
// off around them. It registers itself for every phase type it lists; the level controller calls
// the four hooks as it changes phases, and a component shared by two consecutive phases is left
// on between them.

#include <vector>

#include "engine/core/component.h"
#include "framework/levels/phase_component_controller.h"

namespace kurlos {

enum class EnableOn { BeforeEnter = 0, AfterEnter = 1 };
enum class DisableOn { BeforeExit = 0, AfterExit = 1 };

class PhaseComponent : public eng::Component {
    KURLOS_COMPONENT(PhaseComponent, eng::Component)
public:
    EnableOn enableOn = EnableOn::AfterEnter;
    DisableOn disableOn = DisableOn::BeforeExit;
    // Phase types this component belongs to. In data: a list of type names, each a kind of
    // LevelPhase (checked when the file is read).
    std::vector<const eng::TypeInfo*> levelPhases;

    // Null when the scene object has nothing to switch.
    IPhaseComponentController* PhaseComponentController() const { return controller.Get(); }

    void OnBeforeEnter();
    void OnAfterEnter();
    void OnBeforeExit();
    void OnAfterExit();
    // Always switches off, whatever the timing settings.
    void OnLevelReset();

    static void Describe(eng::Fields<PhaseComponent>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnableController();
    void DisableController();

    eng::Ref<IPhaseComponentController> controller;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::EnableOn, {"BeforeEnter", kurlos::EnableOn::BeforeEnter},
                  {"AfterEnter", kurlos::EnableOn::AfterEnter})
KURLOS_ENUM_NAMES(kurlos::DisableOn, {"BeforeExit", kurlos::DisableOn::BeforeExit},
                  {"AfterExit", kurlos::DisableOn::AfterExit})
