// The mixer on its own: pitch, volume, loops, voices. No device: the tests call Mix directly.

#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using eng::AudioBus;
using eng::AudioClip;
using eng::AudioMixer;
using eng::VoiceSettings;

// Left and right both ramp from 0 towards 1 over the clip, so a sample's value tells its frame.
std::shared_ptr<AudioClip> Ramp(int frames) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const float v = float(i) / float(frames);
        samples.push_back(v);
        samples.push_back(v);
    }
    return AudioClip::FromSamples(std::move(samples));
}

std::shared_ptr<AudioClip> Constant(int frames, float value) {
    return AudioClip::FromSamples(std::vector<float>(size_t(frames) * 2, value));
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames, int chunk = 256) {
    std::vector<float> out(size_t(frames) * 2);
    for (int done = 0; done < frames; done += chunk)
        mixer.Mix(out.data() + size_t(done) * 2, std::min(chunk, frames - done));
    return out;
}

// Frames until the voice has finished, mixing in small buffers as the device would.
int PlayedFrames(AudioMixer& mixer, std::uint32_t voice, int limit) {
    std::vector<float> buffer(2 * 64);
    int frames = 0;
    while (mixer.IsPlaying(voice) && frames < limit) {
        mixer.Mix(buffer.data(), 64);
        frames += 64;
    }
    return frames;
}

TEST(AudioMixerTest, PitchChangesHowLongAClipSounds) {
    struct Case {
        float pitch;
        int expectedFrames;  // a clip of 6400 frames, counted in buffers of 64
    };
    const Case cases[] = {{1.0f, 6400}, {2.0f, 3200}, {0.5f, 12800}, {4.0f, 1600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer;
        const auto voice = mixer.Play(Constant(6400, 0.1f), VoiceSettings{1.0f, c.pitch});
        ASSERT_NE(voice, 0u);
        EXPECT_EQ(PlayedFrames(mixer, voice, 100000), c.expectedFrames);
    }
}

TEST(AudioMixerTest, PitchResamplesTheClip) {
    struct Case {
        float pitch;
        int frame;
        float expected;
    };
    // Ramp of 100 frames: sample n is n / 100.
    const Case cases[] = {
        {2.0f, 10, 0.20f},   // reads frame 20
        {0.5f, 11, 0.055f},  // half way between frames 5 and 6
        {1.5f, 3, 0.045f},   // frame 4.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer;
        mixer.Play(Ramp(100), VoiceSettings{1.0f, c.pitch});
        const auto out = MixFrames(mixer, 40);
        EXPECT_NEAR(out[size_t(c.frame) * 2], c.expected, 1e-5f);
        EXPECT_NEAR(out[size_t(c.frame) * 2 + 1], c.expected, 1e-5f);
    }
}

TEST(AudioMixerTest, VolumeScalesThroughVoiceBusAndMaster) {
    struct Case {
        const char* label;
        float volume;
        AudioBus bus;
        float effects;
        float music;
        float master;
        float expected;  // of a constant 0.5
    };
    const Case cases[] = {
        {"full", 1.0f, AudioBus::Effects, 1.0f, 1.0f, 1.0f, 0.5f},
        {"voice", 0.5f, AudioBus::Effects, 1.0f, 1.0f, 1.0f, 0.25f},
        {"effects bus", 1.0f, AudioBus::Effects, 0.5f, 0.0f, 1.0f, 0.25f},
        {"music bus", 0.5f, AudioBus::Music, 0.0f, 0.5f, 1.0f, 0.125f},
        {"master", 1.0f, AudioBus::Music, 1.0f, 1.0f, 0.2f, 0.1f},
        {"muted effects leave music alone", 1.0f, AudioBus::Music, 0.0f, 1.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AudioMixer mixer;
        mixer.SetBusVolume(AudioBus::Effects, c.effects);
        mixer.SetBusVolume(AudioBus::Music, c.music);
        mixer.SetMasterVolume(c.master);
        mixer.Play(Constant(1000, 0.5f), VoiceSettings{c.volume, 1.0f, false, c.bus});
        const auto out = MixFrames(mixer, 10);
        EXPECT_NEAR(out[0], c.expected, 1e-6f);
        EXPECT_NEAR(out[19], c.expected, 1e-6f);
    }
}

TEST(AudioMixerTest, ALoopWrapsToItsStartAndKeepsPlaying) {
    AudioMixer mixer;
    const auto voice = mixer.Play(Ramp(100), VoiceSettings{1.0f, 1.0f, true});
    const auto out = MixFrames(mixer, 250, 37);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    for (int frame : {0, 42, 99, 100, 142, 205}) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(out[size_t(frame) * 2], float(frame % 100) / 100.0f, 1e-6f);
    }
    // At double speed the loop still lands on the clip's frames.
    AudioMixer fast;
    fast.Play(Ramp(100), VoiceSettings{1.0f, 2.0f, true});
    const auto quick = MixFrames(fast, 80, 33);
    EXPECT_NEAR(quick[size_t(60) * 2], 0.2f, 1e-6f);  // 120 wraps to 20
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    AudioMixer mixer;
    mixer.Play(Constant(100, 0.3f), {});
    mixer.Play(Constant(100, 0.4f), {});
    EXPECT_NEAR(MixFrames(mixer, 4)[0], 0.7f, 1e-6f);
    AudioMixer loud;
    loud.Play(Constant(100, 0.8f), {});
    loud.Play(Constant(100, 0.8f), {});
    EXPECT_FLOAT_EQ(MixFrames(loud, 4)[0], 1.0f);
}

TEST(AudioMixerTest, VoicesAreAFixedPoolAndStopAndPauseActOnOne) {
    AudioMixer mixer(2);
    const auto clip = Constant(1000, 0.25f);
    const auto a = mixer.Play(clip, {});
    const auto b = mixer.Play(clip, {});
    EXPECT_EQ(mixer.Play(clip, {}), 0u) << "no third voice";
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);

    mixer.SetPaused(a, true);
    MixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(mixer.Position(a), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(a)) << "paused still counts as playing";
    EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.25f, 1e-6f) << "only b sounds";

    mixer.Stop(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    const auto c = mixer.Play(clip, {});
    EXPECT_NE(c, 0u);
    EXPECT_NE(c, b) << "a freed voice gets a new id, so old handles stay stopped";
    EXPECT_FALSE(mixer.IsPlaying(b));
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// Freeing a clip's samples is a heap call the real-time thread must never make: the voice that
// finished on the audio thread hands its clip back for the main thread to drop.
TEST(AudioMixerTest, AClipThatEndsOnTheAudioThreadIsFreedOnTheMainThread) {
    AudioMixer mixer;
    std::thread::id freedOn;
    std::uint32_t voice = 0;
    {
        auto clip = Constant(100, 0.5f);
        // The mixer holds the last reference; its deleter tells which thread let go.
        std::shared_ptr<const AudioClip> watched(clip.get(), [clip, &freedOn](const AudioClip*) mutable {
            freedOn = std::this_thread::get_id();
            clip.reset();
        });
        voice = mixer.Play(std::move(watched), {});
    }
    std::thread audioThread([&] { MixFrames(mixer, 512); });
    audioThread.join();
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(freedOn, std::thread::id()) << "freed on the audio thread";

    mixer.Play(Constant(10, 0.0f), {});
    EXPECT_EQ(freedOn, std::this_thread::get_id());
}

}  // namespace
