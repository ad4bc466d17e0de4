#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

class SoundPool;

// One pooled player of positional one-shot effects: shown while its clip plays, then hidden and
// handed back to the front of its pool.
class AudioPlay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<SoundPool> soundPool;
    // Seconds played.
    float delay = 0.0f;
    // Seconds until it goes back to the pool.
    float offTime = 0.0f;

    void SetSoundPool(SoundPool* pool) { soundPool = pool; }

    // Plays `clip` once with the levels and spatial settings of `audio` and goes back to the pool
    // once `offTime` seconds have passed.
    void SetObjOff(const engine::AudioSource& audio, std::shared_ptr<engine::AudioClip> clip, float offTime);
    // Its own source.
    engine::AudioSource* Audio();

    void Awake() override;
    void Update() override;
};
