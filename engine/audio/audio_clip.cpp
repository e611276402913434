/*
 * Builds audio clips from WAV data and plugs that into the asset database. A file is read whole,
 * decoded by SDL, converted to the mixer's format and handed to FromSamples as floats. Failures
 * come back as null with a reason, which the registered loader logs under the asset's address.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

namespace eng {

KURLOS_REGISTER(AudioClip)

namespace {

// Callers may pass null when they do not want the reason.
void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string* error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        SetError(error, "cannot be read");
        return nullptr;
    }
    SDL_AudioSpec wavFormat{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, on failure too. The decoded buffer belongs to SDL
    // and must be freed with SDL_FreeWAV on each path below.
    if (!SDL_LoadWAV_RW(stream, 1, &wavFormat, &raw, &length)) {
        SetError(error, "not a readable WAV file");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Negative means unsupported, zero that the data already has the right format, and positive
    // that a conversion has to run.
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                                        audio_format::kChannels, audio_format::kSampleRate);
    if (built < 0) {
        SDL_FreeWAV(raw);
        SetError(error, "unsupported WAV format");
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. For 1000
    // bytes of 16-bit mono at 44100 Hz, floats double the size and stereo doubles it again, to
    // 4000 bytes or 500 frames.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), raw, length);
    SDL_FreeWAV(raw);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
        SetError(error, "cannot convert WAV samples");
        return nullptr;
    }
    // Only a conversion that ran fills in len_cvt; otherwise the original length stands.
    const std::size_t bytesOut = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytesOut / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Drops a trailing half frame, so 7 samples become 6 and the mixer can read both channels of
    // each frame.
    samples.resize(samples.size() - samples.size() % audio_format::kChannels);
    return FromSamples(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot be read");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return FromWav(bytes, error);
}

// Takes over the samples without checking or converting them, so rate and channel order are up to
// the caller.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleavedStereo) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples = std::move(interleavedStereo);
    return clip;
}

void RegisterAudioAssets(AssetDatabase& database) {
    database.RegisterLoader(".wav", [](const std::filesystem::path& file, const std::string& address) {
        std::string error;
        auto clip = AudioClip::FromWavFile(file.string(), &error);
        if (!clip) {
            Log::Error(address + ": " + error);
            // The type is spelled out because both returns of the lambda must have the same type.
            return std::shared_ptr<Object>();
        }
        clip->SetName(address);
        return std::static_pointer_cast<Object>(clip);
    });
}

}  // namespace eng
