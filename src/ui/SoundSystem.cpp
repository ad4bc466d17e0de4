/*
 * Plays music, effects and voices by clip name on three audio sources. Awake loads the volumes and
 * fills the music and effect maps from the sound data; voice clips arrive through SetInGameVoice
 * and SetEventVoice. Positional effects go through PlayAtPoint, which hands a pooled player the
 * effect channel, the clip and its length. The Volumes table ties each channel number to its
 * stored value, file and default, so the volume methods share one path.
 */
#include "ui/SoundSystem.h"

#include "common/BaseSave.h"
#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/AudioPlay.h"
#include "ui/SoundPool.h"

#include <algorithm>
#include <array>

namespace {

using Clips = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

// The stored volume, or the default saved at once when there is no file yet.
float LoadVolume(const char* file, float fallback) {
    if (BaseSave::CommonFileExist(file)) return BaseSave::CommonLoadBinary<float>(file);
    BaseSave::CommonSaveBinary<float>(file, fallback);
    return fallback;
}

Clips ByName(const std::vector<SoundInfo>& infos) {
    Clips clips;
    for (const SoundInfo& info : infos)
        clips.emplace(info.soundName, info.soundFile);
    return clips;
}

// Each channel's stored volume, its device-wide file and its first-run default, in channel order.
struct VolumeSetting {
    float SoundSystem::*stored;
    const char* file;
    // A pointer, so the default is read when Awake runs and not when the table is built.
    const float* fallback;
};
// Indexed by the Channel values, so the order must stay music, effect, voice: BGMVolume, for
// example, works on entry 0.
const std::array<VolumeSetting, 3> Volumes{{
    {&SoundSystem::bgmVolume, SoundSystem::BgmVolumeFile, &GameStatic::maxBgm},
    {&SoundSystem::effVolume, SoundSystem::EffVolumeFile, &GameStatic::maxEffect},
    {&SoundSystem::voiceVolume, SoundSystem::VoiceVolumeFile, &GameStatic::maxVoice},
}};

// The result points into the map and holds as long as that entry stays there. The map's
// std::less<> comparator lets a string_view be looked up without building a string.
const std::shared_ptr<engine::AudioClip>* Find(const Clips& clips, std::string_view name) {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}

void Register(Clips& clips, std::shared_ptr<engine::AudioClip> clip) {
    // std::move only casts, so clip->name can still be read whichever argument is evaluated first.
    // try_emplace leaves the map alone when the name is already there.
    if (clip) clips.try_emplace(clip->name, std::move(clip));
}

} // namespace

void SoundSystem::Awake() {
    for (const VolumeSetting& setting : Volumes)
        this->*setting.stored = LoadVolume(setting.file, *setting.fallback);
    if (soundData) {
        bgmSound = ByName(soundData->back_Sound);
        efcSound = ByName(soundData->effect_Sound);
    }
    eventvoiceSound.clear();
    inGamevoiceSound.clear();
    KeepIfOnlyInstance();
    // The values just loaded go back in unchanged; the call is there to set them on the sources.
    SetVolume(bgmVolume, effVolume, voiceVolume);
}

void SoundSystem::Apply(int channel, float volume) const {
    if (engine::AudioSource* source = Source(channel)) source->SetVolume(volume);
}

float SoundSystem::ReadVolume(int channel) {
    const float volume = this->*Volumes[channel].stored;
    Apply(channel, volume);
    return volume;
}

void SoundSystem::WriteVolume(int channel, float volume) {
    this->*Volumes[channel].stored = volume;
    Apply(channel, volume);
    BaseSave::CommonSaveBinary<float>(Volumes[channel].file, volume);
}

float SoundSystem::BGMVolume() {
    return ReadVolume(Music);
}
void SoundSystem::SetBGMVolume(float value) {
    WriteVolume(Music, value);
}
float SoundSystem::EffVolume() {
    return ReadVolume(Effect);
}
void SoundSystem::SetEffVolume(float value) {
    WriteVolume(Effect, value);
}
float SoundSystem::VoiceVolume() {
    return ReadVolume(Voice);
}
void SoundSystem::SetVoiceVolume(float value) {
    WriteVolume(Voice, value);
}

void SoundSystem::SetVolume(float b, float e, float v) {
    const std::array<float, 3> volumes{b, e, v};
    for (int channel = Music; channel <= Voice; ++channel) {
        this->*Volumes[channel].stored = volumes[channel];
        Apply(channel, volumes[channel]);
    }
}

void SoundSystem::SaveVolume() const {
    for (const VolumeSetting& setting : Volumes)
        BaseSave::CommonSaveBinary<float>(setting.file, this->*setting.stored);
}

void SoundSystem::SetBgm(const std::string& soundName) {
    // Two fades at once would both move the music channel's volume, so the running one is stopped
    // first.
    StopAllCoroutines();
    StartCoroutine(BgmFade(soundName, BgmFadeSeconds));
}

// The fade-out runs from wherever the channel stands, so an interrupted fade still takes its full
// time; the fade-in always ends at the stored music volume, never at a level a fade had reached.
engine::Routine SoundSystem::BgmFade(std::string soundName, float seconds) {
    // The name is a by-value parameter because the routine outlives the SetBgm call that started
    // it. The source is held as a Ref and tested again after every wait, since it can be destroyed
    // between frames.
    const engine::Ref<engine::AudioSource> music = sound[Music];
    if (!music) co_return;
    // Each step takes the same share of the starting level: from 0.8 with frames of 0.03 s it is
    // 0.8 x 0.03 / 1.5 = 0.016, so silence comes after about 50 frames. Without a clip there is
    // nothing to fade, and the volume drops to 0 directly.
    const float from = music->volume();
    if (music->clip) {
        while (music && music->volume() > 0.0f) {
            music->SetVolume(music->volume() - from * engine::Time::deltaTime() / seconds);
            co_await engine::NextFrame{};
        }
    }
    if (!music) co_return;
    music->SetVolume(0.0f);
    const std::shared_ptr<engine::AudioClip>* track = Find(bgmSound, soundName);
    if (!track) {
        engine::Debug::LogWarning("SetBgm: no music named \"" + soundName + "\"; the music stays silent");
        music->Stop();
        co_return;
    }
    music->clip = *track;
    music->Play();
    // bgmVolume is read anew each frame, so a volume changed during the fade moves the target. The
    // last step may overshoot, and the line after the loop sets the exact level.
    while (music && music->volume() < bgmVolume) {
        music->SetVolume(music->volume() + bgmVolume * engine::Time::deltaTime() / seconds);
        co_await engine::NextFrame{};
    }
    if (music) music->SetVolume(bgmVolume);
}

void SoundSystem::PlayBGMSound(const std::string& soundName) {
    engine::AudioSource* music = Source(Music);
    const std::shared_ptr<engine::AudioClip>* track = Find(bgmSound, soundName);
    if (!music || soundName == Silence || !track || music->gameObject()->name == soundName) return;
    // The source object's name records the last track this method started, so asking for the same
    // one again does not restart it.
    music->gameObject()->name = soundName;
    music->clip = *track;
    music->Play();
}

const std::shared_ptr<engine::AudioClip>* SoundSystem::EffectClip(std::string_view soundName) const {
    return soundName == Silence ? nullptr : Find(efcSound, soundName);
}

void SoundSystem::PlayUISound(const std::string& soundName) {
    engine::AudioSource* channel = Source(Effect);
    const std::shared_ptr<engine::AudioClip>* clip = EffectClip(soundName);
    if (channel && clip) channel->PlayOneShot(*clip, channel->volume());
}

void SoundSystem::PlayAtPoint(AudioPlay* player, const std::shared_ptr<engine::AudioClip>& clip,
                              engine::Vector3 pt) const {
    const engine::AudioSource* channel = Source(Effect);
    if (!player || !channel || !clip) return;
    player->transform()->SetPosition({pt.x, pt.y, asd});
    player->SetObjOff(*channel, clip, clip->length);
}

// Three hits with one clip in frame 120 give true, false, false; the first call in frame 121
// empties the list and the clip counts as new again. Clips are compared by address, not by name.
bool SoundSystem::FirstInFrame(const engine::AudioClip* clip) {
    const int frame = engine::Time::frameCount();
    if (frame != startedFrame) {
        startedFrame = frame;
        startedInFrame.clear();
    }
    if (std::find(startedInFrame.begin(), startedInFrame.end(), clip) != startedInFrame.end()) return false;
    startedInFrame.push_back(clip);
    return true;
}

void SoundSystem::PlayEffectSound(const std::string& soundName, engine::Vector3 pt) {
    const std::shared_ptr<engine::AudioClip>* clip = EffectClip(soundName);
    // Tested before Pop_Audio, so an unknown name or silence takes no player out of the pool.
    if (!clip || !soundPool) return;
    PlayAtPoint(soundPool->Pop_Audio(), *clip, pt);
}

void SoundSystem::PlayHitSound(const std::string& soundName, engine::Vector3 pt) {
    const std::shared_ptr<engine::AudioClip>* clip = EffectClip(soundName);
    // FirstInFrame comes last because it records the clip: a call without a pool must not mark it
    // as started. A repeated clip stops here, before a player is taken.
    if (!clip || !soundPool || !FirstInFrame(clip->get())) return;
    PlayAtPoint(soundPool->Pop_Audio(), *clip, pt);
}

void SoundSystem::CreateAudioClip(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 pt) {
    if (!clip || !soundPool) return;
    PlayAtPoint(soundPool->Pop_Audio(), clip, pt);
}

void SoundSystem::CreateAudioClip(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 pt, engine::Transform*) {
    CreateAudioClip(std::move(clip), pt);
}

engine::AudioSource* SoundSystem::GetCreateAudioClip(const std::string& soundName, engine::Vector3 pt,
                                                     engine::Transform*) {
    AudioPlay* player = soundPool ? soundPool->Pop_Audio() : nullptr;
    if (!player) return nullptr;
    if (const std::shared_ptr<engine::AudioClip>* clip = Find(efcSound, soundName)) PlayAtPoint(player, *clip, pt);
    return player->Audio();
}

void SoundSystem::PlayVoiceSound(const std::string& soundName, bool oneVoice) {
    engine::AudioSource* voice = Source(Voice);
    if (!voice) return;
    const std::shared_ptr<engine::AudioClip>* clip = Find(inGamevoiceSound, soundName);
    if (oneVoice) {
        // Stopped before the clip is checked, so an unknown name still silences the voice that was
        // playing.
        voice->Stop();
        if (!clip) return;
        voice->clip = *clip;
        voice->Play();
    } else if (clip) {
        voice->PlayOneShot(*clip, voice->volume());
    }
}

void SoundSystem::VoiceSound(const std::string& soundName) {
    engine::AudioSource* voice = Source(Voice);
    // Silence leaves the running voice alone, while an unknown name stops it and starts nothing.
    if (!voice || soundName == Silence) return;
    voice->Stop();
    if (const std::shared_ptr<engine::AudioClip>* clip = Find(eventvoiceSound, soundName)) {
        voice->clip = *clip;
        voice->Play();
    }
}

void SoundSystem::StopVoice() {
    if (engine::AudioSource* voice = Source(Voice)) voice->Stop();
}

void SoundSystem::SetInGameVoice(std::shared_ptr<engine::AudioClip> clip) {
    Register(inGamevoiceSound, std::move(clip));
}

void SoundSystem::SetEventVoice(std::shared_ptr<engine::AudioClip> clip) {
    Register(eventvoiceSound, std::move(clip));
}
