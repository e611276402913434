#pragma once
// Which phase components belong to which phase type. One registry for the game; components
// register on creation and leave on destruction.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class PhaseComponent;
class LevelPhase;

class PhaseComponentRegistry : public Singleton<PhaseComponentRegistry> {
public:
    // Throws std::invalid_argument when `phaseType` is not a kind of LevelPhase; warns and
    // ignores a component registered twice for the same type.
    void RegisterPhaseComponent(const eng::TypeInfo& phaseType, PhaseComponent& component);
    void UnregisterPhaseComponent(PhaseComponent& component);

    // The live components registered for the phase's exact run-time type, in registration order.
    std::vector<PhaseComponent*> GetComponentsForPhase(const LevelPhase& phase) const;
    std::vector<PhaseComponent*> GetComponentsForType(const eng::TypeInfo& phaseType) const;
    bool IsRegisteredFor(const PhaseComponent& component, const eng::TypeInfo& phaseType) const;

private:
    std::map<const eng::TypeInfo*, std::vector<eng::Ref<PhaseComponent>>> levelPhaseComponents;
};

}  // namespace kurlos
