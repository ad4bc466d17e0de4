#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

class DestinyStoryPopup;
class DungeonPopup;
class EndlessPopup;
class IPStoryPopup;
class RankPopup;
class SeasonPopup;
class SideStagePopup;
class StagePopup;

// The stage selection screens as the lobby places them, each on a canvas of the 1080 x 1920 portrait
// reference: a screen builder makes the screen's object (named after the screen, with its component)
// and its hidden popup panel; a slot builder makes one list slot of a screen's list.

// The campaign stage panel with its stage list ("StageList"), the sweep result panel
// "FreeClearStagePopup" and its level-up effect. The lobby wires mainPopup and userLevelUpPopup.
engine::GameObject* BuildStagePopup(engine::Transform* parent);
engine::GameObject* BuildStageSlot(engine::Transform* parent);

// The dungeon menu "DungeonPopup"; the lobby (or PlaceStageScreens) wires its five dungeon screens.
engine::GameObject* BuildDungeonPopup(engine::Transform* parent);
engine::GameObject* BuildDungeonSlot(engine::Transform* parent);

// The season and weekly dungeon screen with its pass panel; the lobby wires partyPopup, and
// rankPopup is wired by PlaceStageScreens.
engine::GameObject* BuildSeasonPopup(engine::Transform* parent);
engine::GameObject* BuildRankPopup(engine::Transform* parent);
// One ranking row.
engine::GameObject* BuildEndlessScore(engine::Transform* parent);

// The endless screen with its ranking panel "EndlessScorePopup" inside.
engine::GameObject* BuildEndlessPopup(engine::Transform* parent);
engine::GameObject* BuildEndlessScorePopup(engine::Transform* parent);
// The endless hero toggle, standing in until the hero screens provide theirs.
engine::GameObject* BuildUnitSlot(engine::Transform* parent);

// The story choosers, the stage list of one story and their slots.
engine::GameObject* BuildDestinyStoryPopup(engine::Transform* parent);
engine::GameObject* BuildIPStoryPopup(engine::Transform* parent);
// A story slot of `size`; a labelled one (the side stories) shows its label on a plate.
engine::GameObject* BuildSideStorySlot(engine::Transform* parent, engine::Vector2 size, bool labelled);
engine::GameObject* BuildSideStagePopup(engine::Transform* parent);
engine::GameObject* BuildSideStageSlot(engine::Transform* parent);

// Every stage screen under one object "StageScreens" filling `parent`, in drawing order (the campaign
// panel, the dungeon menu, the dungeon screens over it, the story stage list and the ranking on top),
// wired to each other. What lies outside them (the lobby party, the level-up popup, the party
// screen) is the lobby's to wire.
struct StageScreens {
    engine::GameObject* root = nullptr;
    StagePopup* stagePopup = nullptr;
    DungeonPopup* dungeonPopup = nullptr;
    SeasonPopup* seasonPopup = nullptr;
    RankPopup* rankPopup = nullptr;
    EndlessPopup* endlessPopup = nullptr;
    DestinyStoryPopup* destinyStoryPopup = nullptr;
    IPStoryPopup* iPStoryPopup = nullptr;
    SideStagePopup* sideStagePopup = nullptr;
};
StageScreens PlaceStageScreens(engine::Transform* parent);
