#pragma once
// Components that publish themselves in the blackboard under their own run-time type. Screens,
// tools, the customer and the scene services derive from these, so they are always reachable by
// type.

#include "engine/core/component.h"
#include "toolkit/blackboard/blackboard.h"

namespace kurlos {

class StoredBehaviour : public eng::Component {
    KURLOS_COMPONENT(StoredBehaviour, eng::Component)
public:
    virtual void SaveToBlackboard(Blackboard& blackboard) { blackboard.Add<eng::Object>(this); }
};

// Publishes another component of its own scene object: the first one whose type equals the
// run-time type of StoreAsType.
class StoredComponent : public eng::Component {
    KURLOS_COMPONENT(StoredComponent, eng::Component)
public:
    eng::Ref<eng::Component> StoreAsType;

    void SaveToBlackboard(Blackboard& blackboard);

    static void Describe(eng::Fields<StoredComponent>& f) { f("StoreAsType", &StoredComponent::StoreAsType); }
};

}  // namespace kurlos
