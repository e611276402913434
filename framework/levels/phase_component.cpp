/*
 * Connects a scene object to the level phases it lists. On waking it finds a controller among the
 * components of its own object and registers itself for each listed phase type. The four phase
 * hooks then switch that controller, each acting just when the timing setting picks it.
 * Destruction takes the component out of the registry again.
 */
#include "framework/levels/phase_component.h"

#include "engine/core/log.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/phase_component_registry.h"

namespace kurlos {

KURLOS_REGISTER(PhaseComponent)
KURLOS_REGISTER(PhaseSceneObject)

void PhaseComponent::Describe(eng::Fields<PhaseComponent>& f) {
    f("enableOn", &PhaseComponent::enableOn);
    f("disableOn", &PhaseComponent::disableOn);
    // Checked here, so a bad scene file fails to load with the file and field named instead of
    // throwing from the registry later.
    f.Custom("levelPhases", [](PhaseComponent& self, const eng::Json& value, eng::LoadContext&) {
        if (!value.is_array())
            eng::ThrowFieldError("expected a list of phase type names, found " + eng::JsonKind(value));
        // Cleared first, so reading the field replaces an earlier list instead of adding to it.
        self.levelPhases.clear();
        for (const auto& entry : value) {
            if (!entry.is_string())
                eng::ThrowFieldError("expected a phase type name, found " + eng::JsonKind(entry));
            const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(entry.get<std::string>());
            if (!type) eng::ThrowFieldError("unknown type \"" + entry.get<std::string>() + "\"");
            if (!type->IsKindOf(LevelPhase::StaticType()))
                eng::ThrowFieldError("type \"" + type->shortName + "\" is not a kind of LevelPhase");
            self.levelPhases.push_back(type);
        }
    });
}

void PhaseComponent::Awake() {
    // The controller interface is not an eng::Component, so each component is cast across to it;
    // the first match in component order wins.
    for (const auto& component : Owner().Components()) {
        if (auto* found = dynamic_cast<IPhaseComponentController*>(component.get())) {
            controller = found;
            break;
        }
    }
    // The component still registers below without a controller, but its hooks then switch nothing.
    if (!controller)
        eng::Log::Error(
            "You are using a PhaseComponent that doesn't control anything. Probably missing a controller.",
            this);
    // A type listed twice ends up registered once: the registry warns and drops the repeat.
    for (const eng::TypeInfo* type : levelPhases)
        if (type) PhaseComponentRegistry::Instance().RegisterPhaseComponent(*type, *this);
}

void PhaseComponent::OnDestroy() {
    PhaseComponentRegistry::Instance().UnregisterPhaseComponent(*this);
}

void PhaseComponent::EnableController() {
    if (IPhaseComponentController* c = controller.Get()) c->Enable();
}

void PhaseComponent::DisableController() {
    if (IPhaseComponentController* c = controller.Get()) c->Disable();
}

void PhaseComponent::OnBeforeEnter() {
    // The defaults are AfterEnter and BeforeExit, so this hook and OnAfterExit() do nothing unless
    // those settings are changed.
    if (enableOn == EnableOn::BeforeEnter) EnableController();
}

void PhaseComponent::OnAfterEnter() {
    if (enableOn == EnableOn::AfterEnter) EnableController();
}

void PhaseComponent::OnBeforeExit() {
    if (disableOn == DisableOn::BeforeExit) DisableController();
}

void PhaseComponent::OnAfterExit() {
    if (disableOn == DisableOn::AfterExit) DisableController();
}

void PhaseComponent::OnLevelReset() {
    DisableController();
}

}  // namespace kurlos
