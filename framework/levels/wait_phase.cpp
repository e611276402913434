/*
 * Keeps the phase's enter sequence running for the configured time.
 */
#include "framework/levels/wait_phase.h"

namespace kurlos {

KURLOS_REGISTER(WaitPhase)

eng::Sequence WaitPhase::OnEnter() {
    co_await eng::Wait::Seconds(Seconds);
}

}  // namespace kurlos
