#pragma once
// Puts each newly dressed customer straight on the stage, idling and blinking, for a salon whose
// levels have no customer-visit phases to walk her in. Sits beside the Character it serves; a
// scene with those phases leaves it out.

#include "engine/core/component.h"
#include "game/character/character.h"

namespace kurlos {

class CustomerOnStage : public eng::Component {
    KURLOS_COMPONENT(CustomerOnStage, eng::Component)

protected:
    void LateUpdate() override;

private:
    eng::Ref<MixerCharacter> staged;
};

}  // namespace kurlos
