/*
 * Gives both phases an entry sequence that ends at once, without waiting.
 */
#include "game/flow/game_event_phases.h"

namespace kurlos {

KURLOS_REGISTER(GameStartedPhase)
KURLOS_REGISTER(GameEndedPhase)

eng::Sequence GameStartedPhase::OnEnter() {
    co_return;
}

eng::Sequence GameEndedPhase::OnEnter() {
    co_return;
}

}  // namespace kurlos
