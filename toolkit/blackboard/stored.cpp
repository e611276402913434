/*
 * Treats the component in StoreAsType only as a sample of a type: what gets published is the
 * owner's first live component of that type, which may be a different one.
 */
#include "toolkit/blackboard/stored.h"

namespace kurlos {

KURLOS_REGISTER(StoredBehaviour)
KURLOS_REGISTER(StoredComponent)

void StoredComponent::SaveToBlackboard(Blackboard& blackboard) {
    eng::Component* wanted = StoreAsType.Get();
    if (wanted) {
        for (auto& c : Owner().Components()) {
            // Comparing type pointers demands the exact type, so a derived component does not
            // match.
            if (c->IsAlive() && &c->GetType() == &wanted->GetType()) {
                blackboard.AddAs(&c->GetType(), c.get());
                return;
            }
        }
    }
    std::string typeText = wanted ? wanted->GetType().shortName : std::string("null");
    eng::Log::Error("You are trying to add scene object '" + Owner().Name() + "' to storage as type '" + typeText +
                    "', but it has no component of that type.");
}

}  // namespace kurlos
