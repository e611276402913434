/*
 * Mixes playing clips into one stereo stream and lets the main thread steer them by id. Play puts
 * a clip on a free voice, Mix adds up the sounding voices, and a voice that runs out is only
 * flagged as ended. The next changing call, such as Play or Stop, collects flagged clips under the
 * lock and releases them after it. Ids, not pointers, link callers to voices, so a stale id simply
 * finds nothing.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

void DeviceCallback(void* user, Uint8* stream, int bytes) {
    // SDL gives the size in bytes, and a stereo float frame takes 8: a buffer of 8192 bytes is
    // 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * audio_format::kChannels);
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioMixer::AudioMixer(int voiceCount)
    : ScopedCurrent("audio mixer"), voices(static_cast<std::size_t>(std::max(voiceCount, 1))) {
    // A voice gives up at most one clip between two releases, so this capacity is enough and
    // push_back does not allocate while the lock is held.
    spent.reserve(voices.size());
}

AudioMixer::~AudioMixer() {
    // The device has to close before the members go away, because its callback mixes through this
    // object.
    CloseDevice();
}

bool AudioMixer::OpenDevice() {
    if (device) return true;
    // Audio is started here only if nobody else did, and the flag makes sure that only our own
    // start is undone later.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No audio: ") + SDL_GetError());
            return false;
        }
        startedAudio = true;
    }
    SDL_AudioSpec want{};
    want.freq = audio_format::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = audio_format::kChannels;
    want.samples = 1024;
    want.callback = DeviceCallback;
    want.userdata = this;
    // No changes allowed: SDL converts behind the callback if the hardware differs, so the mixer
    // and every clip stay in one format.
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError());
        if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio = false;
        return false;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

// Does nothing harmful when called twice or with no device. It must not be called with the lock
// held, since the callback being waited for may need that lock.
void AudioMixer::CloseDevice() {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback to return
    device = 0;
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio = false;
}

// Callers hold the lock. A voice keeps its old id after its clip is gone, so the id alone is not
// enough and Sounding is checked too.
AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) {
    if (id == 0) return nullptr;
    for (Voice& voice : voices)
        if (voice.id == id && voice.Sounding()) return &voice;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

void AudioMixer::CollectEnded() {
    for (Voice& voice : voices) {
        if (!voice.ended) continue;
        spent.push_back(std::move(voice.clip));  // never grows: reserved for every voice
        // A null clip is what marks the voice as free for Play.
        voice.clip = nullptr;
        voice.ended = false;
    }
}

std::uint32_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // An empty clip is refused here, which also keeps MixVoice from wrapping a position by a
    // length of zero.
    if (!clip || clip->Frames() == 0) return 0;
    std::uint32_t id = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Collecting first lets voices that have just played out be reused by this call.
        CollectEnded();
        for (Voice& voice : voices) {
            if (voice.clip) continue;
            voice.clip = std::move(clip);
            voice.settings = settings;
            voice.position = 0.0;
            voice.paused = false;
            voice.id = id = nextId++;
            // Zero means "no voice", so the counter skips it when it wraps around.
            if (nextId == 0) nextId = 1;
            break;
        }
    }
    // Runs after the guard's scope has closed: freeing samples under the lock could hold up the
    // audio thread.
    ReleaseSpent();
    return id;
}

void AudioMixer::Stop(std::uint32_t id) {
    {
        std::lock_guard<std::mutex> guard(lock);
        CollectEnded();
        if (Voice* voice = Find(id)) spent.push_back(std::exchange(voice->clip, nullptr));
    }
    ReleaseSpent();
}

void AudioMixer::SetPaused(std::uint32_t id, bool paused) {
    {
        std::lock_guard<std::mutex> guard(lock);
        CollectEnded();
        if (Voice* voice = Find(id)) voice->paused = paused;
    }
    ReleaseSpent();
}

void AudioMixer::Update(std::uint32_t id, const VoiceSettings& settings) {
    {
        std::lock_guard<std::mutex> guard(lock);
        CollectEnded();
        // Replaces the settings as a whole, loop and bus included, while position and pause state
        // stay as they were.
        if (Voice* voice = Find(id)) voice->settings = settings;
    }
    ReleaseSpent();
}

bool AudioMixer::IsPlaying(std::uint32_t id) const {
    std::lock_guard<std::mutex> guard(lock);
    // A voice that has ended but still waits for its clip to be collected already counts as not
    // playing.
    return Find(id) != nullptr;
}

float AudioMixer::Position(std::uint32_t id) const {
    std::lock_guard<std::mutex> guard(lock);
    const Voice* voice = Find(id);
    return voice ? static_cast<float>(voice->position / audio_format::kSampleRate) : 0.0f;
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.Sounding(); }));
}

void AudioMixer::StopAll() {
    {
        std::lock_guard<std::mutex> guard(lock);
        CollectEnded();
        // Ended voices were emptied just above, so each clip is moved out once and the reserved
        // room suffices.
        for (Voice& voice : voices)
            if (voice.clip) spent.push_back(std::exchange(voice.clip, nullptr));
    }
    ReleaseSpent();
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> guard(lock);
    // Negative volumes become silence. There is no upper limit; Mix clamps the final sum instead.
    master = std::max(volume, 0.0f);
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard<std::mutex> guard(lock);
    busVolume[static_cast<int>(bus)] = std::max(volume, 0.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard<std::mutex> guard(lock);
    return master;
}

float AudioMixer::BusVolume(AudioBus bus) const {
    std::lock_guard<std::mutex> guard(lock);
    return busVolume[static_cast<int>(bus)];
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start as silence; this needs no shared state and stays
    // outside the lock.
    std::fill(out, out + static_cast<std::size_t>(frames) * audio_format::kChannels, 0.0f);
    std::lock_guard<std::mutex> guard(lock);
    for (Voice& voice : voices) {
        if (!voice.Sounding() || voice.paused) continue;
        // Worked out once per voice and buffer: volume 0.5, bus 0.8 and master 0.5 give 0.2. A
        // volume change is therefore heard from the next buffer on.
        const float gain =
            std::max(voice.settings.volume, 0.0f) * busVolume[static_cast<int>(voice.settings.bus)] * master;
        MixVoice(voice, gain, out, frames);
    }
    // Clamped after summing, since voices can exceed the range together: 0.7 and 0.7 make 1.4,
    // which is written as 1.0.
    for (int i = 0; i < frames * audio_format::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between neighbouring frames: cheap, and clean enough for short effects
// pitched within an octave or so. A finished voice only ends here: dropping its clip could free
// the samples, a heap call the real-time thread must not make, so the main thread does it.
void AudioMixer::MixVoice(Voice& voice, float gain, float* out, int frames) {
    const std::vector<float>& samples = voice.clip->Samples();
    const std::size_t length = voice.clip->Frames();
    // The step is in clip frames per output frame. A negative pitch counts as 0, which holds the
    // voice in place, so the position never runs backwards below the first frame.
    const double step = std::max(voice.settings.pitch, 0.0f);
    const auto end = static_cast<double>(length);
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= end) {
            if (!voice.settings.loop) {
                voice.ended = true;
                return;
            }
            // Wrapping keeps the overshoot, so the loop stays in time: with 100 frames, position
            // 101.5 continues at 1.5.
            voice.position = std::fmod(voice.position, end);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        // The fraction between two frames: position 10.25 gives index 10 and t 0.25, so samples
        // 0.2 and 0.6 blend to 0.3.
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        std::size_t next = index + 1;
        // The last frame has no successor: a loop blends into the first frame, a single play
        // repeats the last one.
        if (next >= length) next = voice.settings.loop ? 0 : index;
        for (int c = 0; c < audio_format::kChannels; ++c) {
            const float a = samples[index * audio_format::kChannels + static_cast<std::size_t>(c)];
            const float b = samples[next * audio_format::kChannels + static_cast<std::size_t>(c)];
            out[frame * audio_format::kChannels + c] += (a + (b - a) * t) * gain;
        }
        voice.position += step;
    }
    // Catches a clip that finishes exactly with the buffer, so it counts as ended now and not one
    // buffer later.
    if (!voice.settings.loop && voice.position >= end) voice.ended = true;
}

}  // namespace eng
