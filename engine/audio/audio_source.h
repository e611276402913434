#pragma once
// Plays a clip from a scene object through the current AudioMixer; PlayOnAwake starts it each time
// the source is enabled. Changes to Volume, Pitch and
// Loop while it plays reach the mixer on the next update. Disabling the source (or its object)
// stops it, like destroying it; a paused source keeps its place. Without a mixer it stays silent
// and IsPlaying() reads false.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource final : public Component {
    KURLOS_COMPONENT(AudioSource, Component)

public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool PlayOnAwake = true;
    AudioBus Bus = AudioBus::Effects;

    // Starts the clip from its beginning (restarting it when it already plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding or paused, until the clip ends or Stop.
    bool IsPlaying() const;
    bool IsPaused() const { return paused && IsPlaying(); }
    // Seconds into the clip.
    float Time() const;

    static void Describe(Fields<AudioSource>& f);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceSettings Settings() const;

    std::uint32_t voice = 0;
    VoiceSettings sent;
    bool paused = false;
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::AudioBus, {"Effects", eng::AudioBus::Effects}, {"Music", eng::AudioBus::Music})
