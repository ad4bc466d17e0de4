#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class Event;

// The dialogue panel that a dialogue player shows its lines on, at the 1080 x 1920 portrait
// reference: the background (optional; only the story scene shows one), the speaker's art standing
// on the text box with the emotion overlay on its face (an animator with the states "Emotion0" to
// "Emotion8"), the dimming layer, the text box with the speaker's name plate, the typed line and
// the countdown. Builds "DialoguePanel" filling `parent` and wires every scene field of `event`:
// the three text boxes (0 a hero or the unnamed speaker, 1 the player, 2 the narration), the
// backgrounds by BgIndex and the art of the speakers who are no heroes (0 the unnamed speaker).
// The story scene, the tutorial battle and the lobby tutorials share it.
engine::GameObject* BuildDialoguePanel(engine::Transform* parent, Event& event, bool withBackground);
