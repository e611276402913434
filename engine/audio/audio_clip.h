#pragma once
// A sound: its samples already in the mixer's format (32-bit float, interleaved stereo, at the
// mixer's rate), converted once when loaded so that mixing never converts. Clips are shared
// assets; the mixer holds its own reference to a playing clip, so freeing one from gameplay
// while it sounds is safe, and it lets go of it on the main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

class AssetDatabase;

namespace audio_format {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
}  // namespace audio_format

class AudioClip : public Asset {
    KURLOS_OBJECT(AudioClip, Asset)

public:
    // Null (with a reason in `error` when given) when the bytes are not a WAV file SDL can read.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromWavFile(const std::string& path, std::string* error = nullptr);
    // From samples already in the mixer's format.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleavedStereo);

    std::size_t Frames() const { return samples.size() / audio_format::kChannels; }
    float Length() const { return static_cast<float>(Frames()) / audio_format::kSampleRate; }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::vector<float> samples;
};

// Teaches an asset database to load ".wav" files as AudioClips.
void RegisterAudioAssets(AssetDatabase& database);

}  // namespace eng
