/*
 * Forwards haptic and sound requests to the plugged-in handlers, held in one set shared by the
 * whole program. Setting a handler replaces the one before, and setting an empty one unplugs it.
 */
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {
namespace {
struct Handlers {
    UiFeedback::HapticHandler haptic;
    UiFeedback::SoundHandler sound;
    UiFeedback::ContinuousHapticHandler continuous;
    UiFeedback::LoopingSoundHandler loop;
};
Handlers& Plugged() {
    // A local static is built on first use, so a handler may be set even during another file's
    // static initialisation.
    static Handlers handlers;
    return handlers;
}
}  // namespace

void UiFeedback::SetHapticHandler(HapticHandler handler) {
    Plugged().haptic = std::move(handler);
}
void UiFeedback::SetSoundHandler(SoundHandler handler) {
    Plugged().sound = std::move(handler);
}
void UiFeedback::SetContinuousHapticHandler(ContinuousHapticHandler handler) {
    Plugged().continuous = std::move(handler);
}
void UiFeedback::SetLoopingSoundHandler(LoopingSoundHandler handler) {
    Plugged().loop = std::move(handler);
}

void UiFeedback::PlayHaptic(HapticType type) {
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (Plugged().haptic) Plugged().haptic(type);
}
void UiFeedback::PlaySound(const eng::Json& sound) {
    if (!sound.is_null() && Plugged().sound) Plugged().sound(sound);
}
void UiFeedback::StartHaptic(const eng::Json& haptic) {
    // Start and stop share one handler; the flag tells it which is meant.
    if (!haptic.is_null() && Plugged().continuous) Plugged().continuous(haptic, true);
}
void UiFeedback::StopHaptic(const eng::Json& haptic) {
    if (!haptic.is_null() && Plugged().continuous) Plugged().continuous(haptic, false);
}
void UiFeedback::StartSoundLoop(const eng::Json& sound) {
    if (!sound.is_null() && Plugged().loop) Plugged().loop(sound, true);
}
void UiFeedback::StopSoundLoop(const eng::Json& sound) {
    if (!sound.is_null() && Plugged().loop) Plugged().loop(sound, false);
}

}  // namespace kurlos
