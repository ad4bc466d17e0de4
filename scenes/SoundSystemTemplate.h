#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The sound system as the first scene places it: "SoundSystem" with the channels "BGM" (looping),
// "Effect" and "Voice", the sound data of the shipped game, and "SoundPool" with its 25 ready
// players and their template. Instantiate it (engine::Instantiate(BuildSoundSystem)); the first
// one survives scene loads, later ones remove themselves.
engine::GameObject* BuildSoundSystem(engine::Transform* parent);

// One pooled player of positional effects.
engine::GameObject* BuildAudioPlay(engine::Transform* parent);
