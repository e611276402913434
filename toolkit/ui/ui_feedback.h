#pragma once
// Haptic ticks and sounds the controls give. The haptics and sound services live in libraries built
// on top of this one; each plugs its handler in when it starts. Until then the calls do nothing,
// which is also what a control without a sound, or a device without haptics, gets.

#include <functional>

#include "engine/core/fields.h"

namespace kurlos {

// The haptics library's kinds of tap.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

class UiFeedback {
public:
    using HapticHandler = std::function<void(HapticType)>;
    // An authored sound record; an empty one plays nothing.
    using SoundHandler = std::function<void(const eng::Json& sound)>;
    // An authored haptic record; start or stop its pulse.
    using ContinuousHapticHandler = std::function<void(const eng::Json& haptic, bool start)>;
    // An authored sound record played over and over; start or stop it.
    using LoopingSoundHandler = std::function<void(const eng::Json& sound, bool start)>;

    static void SetHapticHandler(HapticHandler handler);
    static void SetSoundHandler(SoundHandler handler);
    static void SetContinuousHapticHandler(ContinuousHapticHandler handler);
    static void SetLoopingSoundHandler(LoopingSoundHandler handler);

    static void PlayHaptic(HapticType type);
    static void PlaySound(const eng::Json& sound);
    static void StartHaptic(const eng::Json& haptic);
    static void StopHaptic(const eng::Json& haptic);
    static void StartSoundLoop(const eng::Json& sound);
    static void StopSoundLoop(const eng::Json& sound);
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::HapticType, {"Selection", kurlos::HapticType::Selection},
                  {"Success", kurlos::HapticType::Success}, {"Warning", kurlos::HapticType::Warning},
                  {"Failure", kurlos::HapticType::Failure}, {"LightImpact", kurlos::HapticType::LightImpact},
                  {"MediumImpact", kurlos::HapticType::MediumImpact},
                  {"HeavyImpact", kurlos::HapticType::HeavyImpact},
                  {"RigidImpact", kurlos::HapticType::RigidImpact},
                  {"SoftImpact", kurlos::HapticType::SoftImpact})
