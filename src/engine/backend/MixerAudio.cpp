/*
 * Plays voices on SDL_mixer channels and keeps two maps between them, because a channel is reused
 * once its sound ends. Start gets the clip's chunk from the cache, plays it on a free channel and
 * records the pair; SetVolume and Stop go through ChannelOf, which checks that the voice still
 * owns its channel. If the device did not open, Start returns early and the maps stay empty.
 */
#include "engine/backend/MixerAudio.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

namespace engine {

namespace {

constexpr int StartChannels = 16;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device, sound is off: ") + SDL_GetError());
        return;
    }
    open = true;
    Mix_AllocateChannels(StartChannels);
}

MixerAudio::~MixerAudio() {
    if (!open) return;
    // Channels read from the chunks while playing, so they are halted before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Both maps must agree. If voice 1 ended on channel 0 and voice 2 now plays there, channelOfVoice
// still has 1 -> 0, but voiceOnChannel has 0 -> 2, so voice 1 gets -1.
int MixerAudio::ChannelOf(int voice) const {
    auto found = channelOfVoice.find(voice);
    if (found == channelOfVoice.end() || !Mix_Playing(found->second)) return -1;
    auto owner = voiceOnChannel.find(found->second);
    return owner != voiceOnChannel.end() && owner->second == voice ? found->second : -1;
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
    if (clip.path.empty()) return nullptr;
    auto hit = chunks.find(clip.path);
    if (hit != chunks.end()) return hit->second;
    std::filesystem::path file(clip.path);
    std::error_code error;
    if (!clip.data && file.is_relative() && !std::filesystem::exists(file, error)) file = Resources::Root() / file;
    Mix_Chunk* chunk =
        clip.data ? Mix_LoadWAV_RW(SDL_RWFromConstMem(clip.data->data(), static_cast<int>(clip.data->size())), 1)
                  : Mix_LoadWAV(file.string().c_str());
    if (!chunk) Debug::LogError("Sound '" + file.string() + "' cannot be read: " + Mix_GetError());
    // A null result is cached too, so an unreadable clip is tried and logged once.
    chunks.emplace(clip.path, chunk);
    return chunk;
}

int MixerAudio::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Passing -1 only asks for the current count, so 16 busy channels become 32.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

void MixerAudio::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    if (!open) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = PlayOnFreeChannel(chunk, loop);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));
    channelOfVoice[voice] = channel;
    voiceOnChannel[channel] = voice;
}

void MixerAudio::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    if (auto found = channelOfVoice.find(voice); found != channelOfVoice.end()) {
        // A later voice may have taken the channel; its entry must stay.
        if (auto owner = voiceOnChannel.find(found->second); owner != voiceOnChannel.end() && owner->second == voice)
            voiceOnChannel.erase(owner);
        channelOfVoice.erase(found);
    }
}

} // namespace engine
