#pragma once
// One step of a phase's entrance: a camera switch, a blend, a flash. Authored inside a phase's
// transition driver as {"type": "<kind>", ...fields}.

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace kurlos {

class ITransition : public eng::Object {
    KURLOS_OBJECT(ITransition, eng::Object)
public:
    virtual eng::Sequence GetTransitionSequence() = 0;
};

}  // namespace kurlos
