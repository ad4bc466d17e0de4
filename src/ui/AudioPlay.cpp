/*
 * Plays a clip on a source of the same object with levels copied from another source. A frame
 * timer, not the end of the clip, decides when the object hides and returns to its pool.
 */
#include "ui/AudioPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/SoundPool.h"

void AudioPlay::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

// Repeats the lookup from Awake, so SetObjOff does not depend on Awake having run first.
engine::AudioSource* AudioPlay::Audio() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    return audioSource.get();
}

void AudioPlay::SetObjOff(const engine::AudioSource& audio, std::shared_ptr<engine::AudioClip> clip, float offTime) {
    engine::AudioSource* source = Audio();
    if (!source) return;
    source->clip = std::move(clip);
    source->loop = false;
    source->SetVolume(audio.volume());
    source->spatialBlend = audio.spatialBlend;
    source->minDistance = audio.minDistance;
    source->maxDistance = audio.maxDistance;
    this->offTime = offTime;
    delay = 0.0f;
    gameObject()->SetActive(true);
    source->Play();
}

void AudioPlay::Update() {
    delay += engine::Time::deltaTime();
    // With offTime 0.5 and frames of 0.2 seconds, the third frame (0.6) ends the playback.
    if (delay <= offTime) return;
    delay = 0.0f;
    gameObject()->SetActive(false);
    if (soundPool) soundPool->AddFirst(this);
}
