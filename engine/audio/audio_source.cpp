/*
 * Turns a source's fields into one mixer voice and keeps that voice in step with them. Play stores
 * the voice id and the settings it started with in `sent`; Update compares the fields with `sent`
 * and passes differences on. The mixer is looked up afresh in each call, and a voice of 0 means
 * there is nothing to act on.
 */
#include "engine/audio/audio_source.h"

namespace eng {

KURLOS_REGISTER(AudioSource)

void AudioSource::Describe(Fields<AudioSource>& f) {
    f("Clip", &AudioSource::Clip);
    f("Volume", &AudioSource::Volume);
    f("Pitch", &AudioSource::Pitch);
    f("Loop", &AudioSource::Loop);
    f("PlayOnAwake", &AudioSource::PlayOnAwake);
    f("Bus", &AudioSource::Bus);
}

VoiceSettings AudioSource::Settings() const {
    return VoiceSettings{Volume, Pitch, Loop, Bus};
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::Play() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return;
    // The source remembers a single id, so the old voice has to be stopped before that id is
    // overwritten.
    if (voice) mixer->Stop(voice);
    paused = false;
    sent = Settings();
    voice = mixer->Play(Clip, sent);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = AudioMixer::Current(); mixer && voice) mixer->Stop(voice);
    voice = 0;
    paused = false;
}

void AudioSource::Pause() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer || !voice) return;
    paused = true;
    mixer->SetPaused(voice, true);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer || !voice) return;
    paused = false;
    mixer->SetPaused(voice, false);
}

bool AudioSource::IsPlaying() const {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && voice && mixer->IsPlaying(voice);
}

float AudioSource::Time() const {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && voice ? mixer->Position(voice) : 0.0f;
}

void AudioSource::Update() {
    if (!voice) return;
    // Clip is not among the settings, so a clip assigned during playback waits for the next Play.
    const VoiceSettings now = Settings();
    if (now.volume == sent.volume && now.pitch == sent.pitch && now.loop == sent.loop && now.bus == sent.bus)
        return;
    sent = now;
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Update(voice, sent);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
