// Audio sources on scene objects, and clips read from WAV files.

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::AudioClip;
using eng::AudioMixer;
using eng::AudioSource;

// Plays AudioSource components through a mixer without a device: a test changes a source, pulls
// frames with Mix, and reads the samples or the source's time. Nothing hands the mixer to a
// source, so a mixer has to exist before a source starts. The clip tests build WAV bytes in memory
// and decode them directly or through an AssetDatabase, which gets RegisterAudioAssets before its
// first load. The last test opens a real device on SDL's dummy driver.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { world.Time().fixedStep = 1.0f / 60.0f; }

    // The object is inactive while the clip and flag are set, because PlayOnAwake acts when the
    // source becomes enabled; set later, they would miss that moment. Samples are left and right
    // pairs, hence frames times two.
    AudioSource& AddSource(bool playOnAwake, float value = 0.5f, int frames = 4410) {
        auto& object = world.CreateObject("Speaker");
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.Clip = AudioClip::FromSamples(std::vector<float>(size_t(frames) * 2, value));
        source.PlayOnAwake = playOnAwake;
        object.SetActive(true);
        return source;
    }
    // Returns the left sample, and also moves each sounding voice on by one frame, so calling it
    // is not a pure read.
    float MixOne() {
        float frame[2];
        mixer.Mix(frame, 1);
        return frame[0];
    }

    // Declared before the world, so it is destroyed after it and outlives the sources that play
    // through it.
    AudioMixer mixer;
    eng::World world;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    auto& quiet = AddSource(false);
    EXPECT_FALSE(quiet.IsPlaying());
    auto& source = AddSource(true);
    EXPECT_TRUE(source.IsPlaying());
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Counts both sources: the quiet one never took a voice and the disabled one gave its voice
    // back.
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    source.Owner().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndTheClipEndingEndsIt) {
    auto& source = AddSource(false, 0.5f, 100);
    source.Play();
    std::vector<float> buffer(2 * 60);
    mixer.Mix(buffer.data(), 60);
    EXPECT_NEAR(source.Time(), 60.0f / 44100.0f, 1e-6f);
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 1) << "a restart reuses no second voice";
    // The restart began again at frame 0 of 100, so the first 60 frames leave the clip playing and
    // the second 60 run past its end.
    mixer.Mix(buffer.data(), 60);
    mixer.Mix(buffer.data(), 60);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(MixOne(), 0.0f);
}

TEST_F(AudioSourceTest, ChangesWhilePlayingReachTheMixerOnTheNextUpdate) {
    auto& source = AddSource(true);
    EXPECT_NEAR(MixOne(), 0.5f, 1e-6f);
    source.Volume = 0.5f;
    // Setting Volume alone does not reach the mixer, so this frame is still 0.5. The tick below
    // passes the change on, and 0.5 at half volume gives 0.25.
    EXPECT_NEAR(MixOne(), 0.5f, 1e-6f);
    world.Tick(0.0f);
    EXPECT_NEAR(MixOne(), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, PauseKeepsThePlace) {
    auto& source = AddSource(true);
    std::vector<float> buffer(2 * 100);
    mixer.Mix(buffer.data(), 100);
    source.Pause();
    // Reuses a buffer that held 0.5, so the zero shows that Mix writes silence over old samples.
    // The paused frames do not count: 100 before and 100 after give a time of 200 frames.
    mixer.Mix(buffer.data(), 100);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FLOAT_EQ(buffer[0], 0.0f);
    source.UnPause();
    mixer.Mix(buffer.data(), 100);
    EXPECT_NEAR(source.Time(), 200.0f / 44100.0f, 1e-6f);
}

// A 16-bit PCM WAV file of one channel.
std::string Wav(int rate, const std::vector<std::int16_t>& samples) {
    std::string out;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out += "RIFF";
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples. For 441 samples that is 36 + 882 = 918.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(rate));
    // Bytes per second: one channel of two bytes, so 44100 gives 88200. The next two fields are
    // bytes per frame and bits per sample, and must agree with it.
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (std::int16_t s : samples) u16(std::uint16_t(s));
    return out;
}

TEST(AudioClipTest, AWavFileIsConvertedToTheMixerFormatOnce) {
    const std::vector<std::int16_t> half(4410, 16384);  // 0.1 s at 44.1 kHz of +0.5
    const std::string bytes = Wav(44100, half);
    const auto clip = AudioClip::FromWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 4410u);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-4f);
    // Indices 100 and 101 are the left and right samples of frame 50.
    EXPECT_NEAR(clip->Samples()[100], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->Samples()[101], 0.5f, 1e-3f) << "mono is heard on both sides";

    const std::string slow = Wav(22050, std::vector<std::int16_t>(2205, 16384));
    const auto resampled =
        AudioClip::FromWav({reinterpret_cast<const std::uint8_t*>(slow.data()), slow.size()});
    ASSERT_NE(resampled, nullptr);
    EXPECT_NEAR(resampled->Length(), 0.1f, 2e-3f) << "the rate is converted, the length kept";
}

TEST(AudioClipTest, TheAssetDatabaseLoadsWavAndReportsABadOne) {
    testing_support::TempDir dir;
    dir.Write("sounds/pop.wav", Wav(44100, std::vector<std::int16_t>(441, 1000)));
    dir.Write("sounds/broken.wav", "RIFF nonsense");
    eng::AssetDatabase database({dir.Path()});
    eng::RegisterAudioAssets(database);
    const auto pop = database.Load<AudioClip>("sounds/pop.wav");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Frames(), 441u);
    EXPECT_EQ(pop->Name(), "sounds/pop.wav");

    eng::LogCapture log;
    EXPECT_EQ(database.Load<AudioClip>("sounds/broken.wav"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "sounds/broken.wav: not a readable WAV file"));
}

TEST(AudioClipTest, ASourceInATemplateFindsItsClipByAddress) {
    testing_support::TempDir dir;
    dir.Write("sounds/loop.wav", Wav(44100, std::vector<std::int16_t>(441, 8192)));
    eng::World world;
    eng::AssetDatabase database({dir.Path()});
    eng::RegisterAudioAssets(database);
    // Has to exist before the template is instantiated, because the source is expected to be
    // playing without a tick.
    AudioMixer mixer;
    eng::LogCapture log;
    const auto json = eng::Json::parse(R"({"name": "Music", "components": [{"type": "AudioSource",
        "Clip": "sounds/loop.wav", "Volume": 0.5, "Loop": true, "Bus": "Music"}]})");
    eng::SceneObject* object = database.InstantiateJson(json, "music", world.ActiveScene());
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Compares pointers, so the source must share the database's clip and not hold a second copy.
    EXPECT_EQ(source->Clip, database.Load<AudioClip>("sounds/loop.wav"));
    EXPECT_EQ(source->Bus, eng::AudioBus::Music);
    EXPECT_TRUE(source->IsPlaying());
    mixer.SetBusVolume(eng::AudioBus::Music, 0.5f);
    std::vector<float> buffer(2 * 1000);
    mixer.Mix(buffer.data(), 1000);
    // Frame 900 lies in the third pass, 18 frames after 882, where a clip that did not loop would
    // be silent. The sample 8192 is 0.25 of full scale, and source and bus each halve it, giving
    // 0.0625.
    EXPECT_NEAR(buffer[2 * 900], 0.25f * 0.25f, 1e-3f)
        << "looped past its 441 frames, at half of half volume";
}

TEST(AudioDeviceTest, TheDummyDriverOpensHeadless) {
    // Must run before the device opens, since SDL picks its driver then. The final 0 keeps a
    // driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioMixer mixer;
    ASSERT_TRUE(mixer.OpenDevice()) << SDL_GetError();
    EXPECT_TRUE(mixer.DeviceOpen());
    EXPECT_EQ(AudioMixer::Current(), &mixer);
    mixer.Play(AudioClip::FromSamples(std::vector<float>(200, 0.1f)), {});
    mixer.CloseDevice();
    EXPECT_FALSE(mixer.DeviceOpen());
}

}  // namespace
