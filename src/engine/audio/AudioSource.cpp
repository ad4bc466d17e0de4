/*
 * Starts, levels and ends voices through the current audio system's backend. A voice number of 0
 * means that it does not sound. Starting a voice also adds the source to the system, which then
 * calls Advance until nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

// Copies the settings but no voices: the copy starts silent and cannot stop the sounds of the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), pitch(other.pitch),
      spatialBlend(other.spatialBlend), minDistance(other.minDistance), maxDistance(other.maxDistance),
      priority(other.priority), level(other.level), muted(other.muted) {}

float AudioSource::Level(const Voice& voice) const {
    // A scale of 0.5, a level of 0.8 and a master volume of 0.5 give 0.2. Muting sends 0 while the
    // voice runs on.
    return muted ? 0.0f : voice.scale * level * AudioSystem::Current().masterVolume();
}

void AudioSource::StartVoice(Voice& voice) {
    AudioSystem& audio = AudioSystem::Current();
    voice.id = audio.NewVoice();
    voice.played = 0;
    audio.backend().Start(voice.id, *voice.clip, Level(voice), voice.loop);
    audio.Add(*this);
}

void AudioSource::End(Voice& voice) {
    if (voice.id == 0) return;
    AudioSystem::Current().backend().Stop(voice.id);
    // Makes a second End do nothing.
    voice.id = 0;
}

void AudioSource::SetVolume(float volume) {
    level = Mathf::Clamp01(volume);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    muted = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (main.id == 0 && oneShots.empty()) return;
    AudioBackend& backend = AudioSystem::Current().backend();
    if (main.id != 0) backend.SetVolume(main.id, Level(main));
    for (const Voice& v : oneShots)
        backend.SetVolume(v.id, Level(v));
}

void AudioSource::Play() {
    if (!enabled() || !gameObject()->activeInHierarchy() || !clip) return;
    // Ends the running voice first, as its number is about to be overwritten and it could no
    // longer be stopped.
    End(main);
    main.clip = clip;
    main.scale = 1;
    // The voice takes its own clip and loop setting, so changing the source's fields does not
    // alter what already sounds.
    main.loop = loop;
    StartVoice(main);
}

void AudioSource::Stop() {
    End(main);
    for (Voice& v : oneShots)
        End(v);
    oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!enabled() || !gameObject()->activeInHierarchy() || !oneShot) return;
    Voice voice;
    voice.clip = std::move(oneShot);
    voice.scale = volumeScale;
    StartVoice(voice);
    oneShots.push_back(voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // The system keeps a plain pointer to the source, which must not outlast it.
    AudioSystem::Current().Remove(*this);
}

void AudioSource::Advance(float seconds) {
    // A pitch of 2 plays 0.1 seconds as 0.2, and a negative pitch counts like a positive one. At 0
    // a voice never plays out.
    const float step = seconds * Mathf::Abs(pitch);
    auto over = [&](Voice& v) {
        v.played += step;
        if (v.loop || v.played < v.clip->length) return false;
        End(v);
        return true;
    };
    if (main.id != 0) over(main);
    std::erase_if(oneShots, over);
}

} // namespace engine
