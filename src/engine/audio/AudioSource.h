#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

// Plays its clip and layered one-shots.
// - `Play` restarts the clip from the start; `Stop` ends the clip and every one-shot.
// - A one-shot plays at `volumeScale` x the source's volume; volume and mute apply live to all.
// - `isPlaying` while the clip or any one-shot sounds. Disabling the source ends its sounds.
// - Spatial fields are kept for the backend; the headless one ignores them.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float pitch = 1;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    int priority = 128;

    float volume() const { return level; }
    void SetVolume(float volume);
    bool mute() const { return muted; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const { return main.id != 0 || !oneShots.empty(); }
    // Seconds into the clip.
    float time() const { return main.played; }

    void OnEnable() override;
    void OnDisable() override;

    // The audio system's step: sounds that have played out end.
    void Advance(float seconds);
    // Sends the levels again (the master volume changed).
    void ApplyVolume();

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        float played = 0;
        bool loop = false;
    };
    float Level(const Voice& voice) const;
    void StartVoice(Voice& voice);
    void End(Voice& voice);

    float level = 1;
    bool muted = false;
    Voice main;
    std::vector<Voice> oneShots;
};

} // namespace engine
