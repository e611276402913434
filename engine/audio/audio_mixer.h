#pragma once
// The game's mixer: a fixed set of voices, each a clip played at its own volume and pitch, summed
// into the SDL audio device. Our own rather than SDL2_mixer: SDL2 is already a dependency, and per
// voice pitch (resampling) and volume under three volume controls (master, music, effects) is all
// the game asks of audio — a page of code, where SDL2_mixer would add a library without pitch.
//
// Threads: SDL calls Mix from its audio thread. Everything the audio thread reads — the voices and
// the volumes — is handed over under one small lock (`lock` below), taken by each call here and by
// Mix for one buffer. It is the only lock in the game besides the main-thread queue's. Mix can be
// called directly (tests; no device needed): with no device open, nothing else calls it.
// The audio thread never frees memory: a voice that ends there keeps its clip until the main
// thread next calls in (Play, Stop, ...), which drops the clips of ended voices outside the lock.
//
// One mixer is current at a time (AudioMixer::Current()), set by constructing it, like the other
// single-instance services; without one, audio sources stay silent.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scoped_current.h"

namespace eng {

enum class AudioBus { Effects, Music };

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;  // 2 plays twice as fast, an octave up
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

class AudioMixer : public ScopedCurrent<AudioMixer> {
public:
    static constexpr int kDefaultVoices = 32;

    explicit AudioMixer(int voices = kDefaultVoices);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output device and starts it (SDL_AUDIODRIVER=dummy works headless);
    // false, with a warning, when there is none: the game then plays silently.
    bool OpenDevice();
    void CloseDevice();
    bool DeviceOpen() const { return device != 0; }

    // Starts `clip` on a free voice; returns its id (0 when every voice is busy or no clip).
    std::uint32_t Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(std::uint32_t voice);
    void SetPaused(std::uint32_t voice, bool paused);
    void Update(std::uint32_t voice, const VoiceSettings& settings);
    // Playing or paused, not yet finished or stopped.
    bool IsPlaying(std::uint32_t voice) const;
    // Seconds into the clip; 0 for a voice that is not playing.
    float Position(std::uint32_t voice) const;
    int ActiveVoices() const;
    void StopAll();

    void SetMasterVolume(float volume);
    void SetBusVolume(AudioBus bus, float volume);
    float MasterVolume() const;
    float BusVolume(AudioBus bus) const;

    // Writes `frames` frames of interleaved stereo into `out`, advancing every voice.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: free
        VoiceSettings settings;
        double position = 0.0;  // in clip frames
        std::uint32_t id = 0;
        bool paused = false;
        bool ended = false;  // played out on the audio thread; the main thread drops the clip

        bool Sounding() const { return clip && !ended; }
    };

    Voice* Find(std::uint32_t id);
    const Voice* Find(std::uint32_t id) const;
    static void MixVoice(Voice& voice, float gain, float* out, int frames);
    // Under the lock: moves the clips of ended voices to `spent`, freeing those voices.
    void CollectEnded();
    // Outside the lock: drops them, on the main thread.
    void ReleaseSpent() { spent.clear(); }

    mutable std::mutex lock;
    std::vector<Voice> voices;
    std::vector<std::shared_ptr<const AudioClip>> spent;  // main thread only; room for every voice
    float master = 1.0f;
    float busVolume[2] = {1.0f, 1.0f};
    std::uint32_t nextId = 1;
    std::uint32_t device = 0;
    bool startedAudio = false;  // we initialised SDL's audio subsystem
};

}  // namespace eng
