#pragma once

#include "common/SingletonOBJ.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "ui/SoundData.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioPlay;
class SoundPool;

// The game's one sound service: three channels (0 music, 1 effects and interface sounds, 2 voices),
// clips by name (music and effects from the sound data, voices handed over by the patch at login),
// music cross-fades, positional effects through a pool of one-shot players, and the three volumes
// in device-wide save files. The first instance survives scene loads; a later one destroys itself.
// Nothing here follows the game clock's pause.
class SoundSystem : public SingletonOBJ<SoundSystem> {
public:
    static constexpr const char* BgmVolumeFile = "bgmVolume";
    static constexpr const char* EffVolumeFile = "effVolume";
    static constexpr const char* VoiceVolumeFile = "voiceVolume";
    // Stands for silence in effect and story-voice calls.
    static constexpr const char* Silence = "x";
    static constexpr float BgmFadeSeconds = 1.5f;

    enum Channel { Music = 0, Effect = 1, Voice = 2 };

    std::array<engine::Ref<engine::AudioSource>, 3> sound;
    engine::Ref<SoundPool> soundPool;
    std::shared_ptr<SoundData> soundData;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> bgmSound;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> efcSound;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> eventvoiceSound;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> inGamevoiceSound;
    float bgmVolume = 0.0f;
    float effVolume = 0.0f;
    float voiceVolume = 0.0f;
    // Depth at which positional effects are placed.
    float asd = 0.0f;

    // Each read applies the stored volume to its channel again; each write stores, applies and saves it.
    float BGMVolume();
    void SetBGMVolume(float value);
    float EffVolume();
    void SetEffVolume(float value);
    float VoiceVolume();
    void SetVoiceVolume(float value);
    // Stores and applies the three volumes; saves nothing.
    void SetVolume(float b, float e, float v);
    void SaveVolume() const;

    // Fades the music out over 1.5 s, switches to the named track and fades it in over 1.5 s to the
    // stored music volume. A later call stops a running fade where it is and starts over from there.
    void SetBgm(const std::string& soundName);
    // Switches the music at once, when the name is known and differs from the track playing.
    void PlayBGMSound(const std::string& soundName);
    // Plays an effect once on channel 1, layered over what plays there.
    void PlayUISound(const std::string& soundName);
    // Plays an effect once at (pt.x, pt.y, asd) through the pool.
    void PlayEffectSound(const std::string& soundName, engine::Vector3 pt);
    // As PlayEffectSound, but a clip already started this way in this frame is not started again:
    // many hits of a kind in one frame sound as one, and the pool of players stays as large as the
    // kinds of hit sound that can play at once.
    void PlayHitSound(const std::string& soundName, engine::Vector3 pt);
    void CreateAudioClip(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 pt);
    void CreateAudioClip(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 pt, engine::Transform* parent);
    // As PlayEffectSound, returning the pooled player's source; an unknown name plays nothing and
    // still takes a player.
    engine::AudioSource* GetCreateAudioClip(const std::string& soundName, engine::Vector3 pt,
                                            engine::Transform* parent);
    // An in-game voice on channel 2: with `oneVoice` it replaces what plays there, else it layers.
    void PlayVoiceSound(const std::string& soundName, bool oneVoice);
    // A story voice in place of the running one.
    void VoiceSound(const std::string& soundName);
    void StopVoice();
    // Register a voice clip under its own name; the first registration of a name wins.
    void SetInGameVoice(std::shared_ptr<engine::AudioClip> clip);
    void SetEventVoice(std::shared_ptr<engine::AudioClip> clip);

    void Awake() override;

private:
    engine::Routine BgmFade(std::string soundName, float seconds);
    engine::AudioSource* Source(int channel) const { return sound[channel].get(); }
    void Apply(int channel, float volume) const;
    float ReadVolume(int channel);
    void WriteVolume(int channel, float volume);
    void PlayAtPoint(AudioPlay* player, const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 pt) const;
    const std::shared_ptr<engine::AudioClip>* EffectClip(std::string_view soundName) const;
    // True the first time a clip is asked for in a frame.
    bool FirstInFrame(const engine::AudioClip* clip);

    // The clips PlayHitSound started in frame `startedFrame`.
    std::vector<const engine::AudioClip*> startedInFrame;
    int startedFrame = -1;
};
