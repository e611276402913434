/*
 * Keeps one replaceable handler for multitouch and one for sound, and forwards each call when a
 * handler is set.
 */
#include "framework/levels/phase_services.h"

namespace kurlos {
namespace {
// A function-local static is built on first use, so a handler can be set even during another
// source file's static initialisation.
PhaseServices::MultitouchHandler& Multitouch() {
    static PhaseServices::MultitouchHandler handler;
    return handler;
}
PhaseServices::SoundHandler& Sound() {
    static PhaseServices::SoundHandler handler;
    return handler;
}
}  // namespace

void PhaseServices::SetMultitouchHandler(MultitouchHandler handler) {
    Multitouch() = std::move(handler);
}
void PhaseServices::SetSoundHandler(SoundHandler handler) {
    Sound() = std::move(handler);
}

void PhaseServices::ApplyMultitouch(bool overrideMultitouch, bool hasMultitouch) {
    if (Multitouch()) Multitouch()(overrideMultitouch, hasMultitouch);
}

void PhaseServices::PlaySound(const eng::Json& sound) {
    if (sound.is_null() || !Sound()) return;
    Sound()(sound);
}

}  // namespace kurlos
