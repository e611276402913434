/*
 * Keeps, for each phase type, a list of handles to the components that asked for it, and hands out
 * the live ones. PhaseComponent registers from Awake() and leaves from OnDestroy(). Dead handles
 * are dropped while registering and unregistering and skipped while reading, so callers get no
 * null pointers.
 */
#include "framework/levels/phase_component_registry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/phase_component.h"

namespace kurlos {

void PhaseComponentRegistry::RegisterPhaseComponent(const eng::TypeInfo& phaseType,
                                                    PhaseComponent& component) {
    // Checked before the map is touched, so a refused type leaves no entry behind.
    if (!phaseType.IsKindOf(LevelPhase::StaticType()))
        throw std::invalid_argument("You are trying to register a Type(" + phaseType.shortName +
                                    ") that does not inherit from LevelPhase. This is not allowed.");
    auto& list = levelPhaseComponents[&phaseType];
    // Components of worlds that are gone leave dead handles; they never count as repeats.
    list.erase(std::remove_if(list.begin(), list.end(), [](const eng::Ref<PhaseComponent>& c) { return !c; }),
               list.end());
    bool repeat = std::any_of(list.begin(), list.end(),
                              [&](const eng::Ref<PhaseComponent>& c) { return c.Get() == &component; });
    if (repeat) {
        eng::Log::Warning("You are trying to add the " + component.Owner().Name() +
                              " Phase Component to the " + phaseType.shortName +
                              " Level Phase more than once.",
                          &component);
        return;
    }
    list.emplace_back(&component);
}

void PhaseComponentRegistry::UnregisterPhaseComponent(PhaseComponent& component) {
    // Goes through the lists of all types, since one component can be registered under several. A
    // list that becomes empty stays in the map, and lookups then return an empty result.
    for (auto& [type, list] : levelPhaseComponents)
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](const eng::Ref<PhaseComponent>& c) { return !c || c.Get() == &component; }),
            list.end());
}

std::vector<PhaseComponent*> PhaseComponentRegistry::GetComponentsForType(
    const eng::TypeInfo& phaseType) const {
    // The result is a separate vector, so components that register or leave while a caller walks
    // it do not disturb the walk. The plain pointers in it do not keep a component alive.
    std::vector<PhaseComponent*> live;
    // The key is the type's address, with no search through base types: a component registered for
    // a base phase type is not found for a derived one.
    auto it = levelPhaseComponents.find(&phaseType);
    if (it == levelPhaseComponents.end()) return live;
    for (const auto& c : it->second)
        if (PhaseComponent* component = c.Get()) live.push_back(component);
    return live;
}

std::vector<PhaseComponent*> PhaseComponentRegistry::GetComponentsForPhase(const LevelPhase& phase) const {
    return GetComponentsForType(phase.GetType());
}

bool PhaseComponentRegistry::IsRegisteredFor(const PhaseComponent& component,
                                             const eng::TypeInfo& phaseType) const {
    auto it = levelPhaseComponents.find(&phaseType);
    if (it == levelPhaseComponents.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const eng::Ref<PhaseComponent>& c) { return c.Get() == &component; });
}

}  // namespace kurlos
