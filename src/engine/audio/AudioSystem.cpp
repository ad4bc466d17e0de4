/*
 * Keeps the sources that have voices and steps them once a frame in unscaled time. Sources add
 * themselves when a voice starts and are dropped when silent or disabled.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() : output(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Module<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend is ignored, so there is always an output to call.
    if (backend) output = std::move(backend);
}

void AudioSystem::SetMasterVolume(float volume) {
    master = Mathf::Clamp01(volume);
    for (AudioSource* source : sources)
        source->ApplyVolume();
}

void AudioSystem::Add(AudioSource& source) {
    // A source is listed once however many voices it has; twice would advance its sounds at double
    // speed.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources, &source);
}

void AudioSystem::OnAnimate() {
    // Over a copy: a sound that ends may start or stop others.
    advancing.assign(sources.begin(), sources.end());
    for (AudioSource* source : advancing)
        source->Advance(Time::unscaledDeltaTime());
    // Checked after all steps, so a source that started a new sound meanwhile stays.
    std::erase_if(sources, [](AudioSource* s) { return !s->isPlaying(); });
}

} // namespace engine
