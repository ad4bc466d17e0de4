/*
 * Assembles the sound system's object tree: three fixed channels, and a pool that starts with
 * ready players and keeps the builder they came from as its template.
 */
#include "scenes/SoundSystemTemplate.h"

#include "engine/audio/AudioSource.h"
#include "ui/AudioPlay.h"
#include "ui/SoundPool.h"
#include "ui/SoundSystem.h"

#include <array>

namespace {

engine::AudioSource* Channel(const char* name, engine::Transform* parent, bool loop) {
    auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

} // namespace

engine::GameObject* BuildAudioPlay(engine::Transform* parent) {
    engine::GameObject* player = engine::GameObject::Create("AudioPlay", parent);
    player->AddComponent<engine::AudioSource>()->playOnAwake = false;
    player->AddComponent<AudioPlay>();
    return player;
}

engine::GameObject* BuildSoundSystem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SoundSystem", parent);
    auto* system = root->AddComponent<SoundSystem>();
    system->soundData = SoundData::Load();
    // The order gives each channel its index: 0 BGM, 1 Effect, 2 Voice. Only the first loops.
    system->sound = {Channel("BGM", root->transform(), true), Channel("Effect", root->transform(), false),
                     Channel("Voice", root->transform(), false)};
    engine::GameObject* poolObject = engine::GameObject::Create("SoundPool", root->transform());
    auto* pool = poolObject->AddComponent<SoundPool>();
    pool->obj_audio = BuildAudioPlay;
    // The ready players are made as children of the pool's object; nothing else here hands them to
    // the pool.
    for (int i = 0; i < SoundPool::ReadyPlayers; ++i)
        BuildAudioPlay(poolObject->transform());
    system->soundPool = pool;
    return root;
}
