/*
 * Keeps idle effect players in a list used as a stack. Start fills it from the pool's children,
 * Pop_Audio hands out the front player or makes one, and Push_Audio or AddFirst puts a player
 * back. List nodes move between audio_case and spareNodes instead of being freed.
 */
#include "ui/SoundPool.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/AudioPlay.h"

#include <algorithm>

void SoundPool::Start() {
    engine::Transform* own = transform();
    const int ready = std::min(ReadyPlayers, own->childCount());
    // Collected first, because Push_Audio calls SetParent on each player and the index loop should
    // not run over a changing child list. Each push goes to the front, so children 0, 1, 2 end up
    // as 2, 1, 0.
    std::vector<AudioPlay*> players;
    for (int i = 0; i < ready; ++i)
        if (auto* player = own->GetChild(i)->gameObject()->GetComponent<AudioPlay>()) players.push_back(player);
    for (AudioPlay* player : players) {
        player->SetSoundPool(this);
        Push_Audio(player);
    }
}

void SoundPool::Push_Audio(AudioPlay* player) {
    if (!player) return;
    player->gameObject()->SetActive(false);
    player->transform()->SetParent(transform(), false);
    PushFront(player);
}

void SoundPool::AddFirst(AudioPlay* player) {
    PushFront(player);
}

void SoundPool::PushFront(AudioPlay* player) {
    if (spareNodes.empty()) {
        audio_case.emplace_front(player);
        return;
    }
    spareNodes.front() = engine::Ref<AudioPlay>(player);
    audio_case.splice(audio_case.begin(), spareNodes, spareNodes.begin());
}

void SoundPool::PopFront() {
    // The list must not be empty. The handle is cleared here, so a caller that wants the player
    // reads it first.
    audio_case.front() = {};
    spareNodes.splice(spareNodes.begin(), audio_case, audio_case.begin());
}

AudioPlay* SoundPool::Audio_Create() {
    if (!obj_audio) {
        engine::Debug::LogError("SoundPool on '" + gameObject()->name + "' has no player template");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(obj_audio, transform());
    auto* player = made->GetComponent<AudioPlay>();
    if (!player) {
        engine::Debug::LogError("SoundPool: the player template makes no AudioPlay");
        engine::Destroy(made);
        return nullptr;
    }
    player->SetSoundPool(this);
    return player;
}

AudioPlay* SoundPool::Pop_Audio() {
    // Players destroyed with their objects leave empty handles; they are dropped on the way.
    while (!audio_case.empty() && !audio_case.front())
        PopFront();
    if (!audio_case.empty() && !audio_case.front()->gameObject()->activeInHierarchy()) {
        AudioPlay* player = audio_case.front().get();
        PopFront();
        return player;
    }
    AudioPlay* made = Audio_Create();
    if (!made) return nullptr;
    // Pushing and popping the new player leaves it hidden under the pool and leaves a spare node
    // for its return.
    Push_Audio(made);
    PopFront();
    return made;
}
