#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>

class AudioPlay;

// The players of positional one-shot effects, children of the pool's object. The idle ones wait in
// `audio_case` (a playing one is out of it); when none is idle a new one is made from the template,
// so the pool grows by one at a time and never shrinks.
class SoundPool : public engine::Component {
public:
    static constexpr int ReadyPlayers = 25;

    std::list<engine::Ref<AudioPlay>> audio_case;
    // Builds one more player (an object with an AudioSource and an AudioPlay).
    engine::Template obj_audio;

    // Takes the idle player at the front, or a new one when the front is busy or the list is empty.
    AudioPlay* Pop_Audio();
    // Hides the player, makes it a child of the pool and puts it at the front of the idle list.
    void Push_Audio(AudioPlay* player);
    // Puts a player that went idle on its own at the front of the list.
    void AddFirst(AudioPlay* player);
    // A new player from the template, owned by this pool; none (logged) without a template.
    AudioPlay* Audio_Create();

    // Its first 25 children become the idle players.
    void Start() override;

private:
    void PushFront(AudioPlay* player);
    void PopFront();

    // The list nodes of players taken out, reused when players come back, so that taking and
    // returning players allocates nothing once the pool has grown.
    std::list<engine::Ref<AudioPlay>> spareNodes;
};
