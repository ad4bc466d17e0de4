#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

// The chapter, level and event pass screens, on a canvas of the 1080 x 1920 portrait reference.
// Each fills `parent` with its panel hidden: the back button "BackBtn" and the title; a banner with
// the pass's emblem and its lines (the score, progress and end lines of a tabbed pass; the
// description, progress and remaining-time lines of an event pass); the tab bar "Tab0", "Tab1", ...
// in one toggle group; the track headers with "GetPass1Btn" and "GetPass2Btn"; the list "PassList"
// of tier rows (BattlePassSlot); "GetAllPassRewardBtn"; and the buy panel "PassBuyPopup" with
// "PassBuyBtn" and "CloseBtn". Badge 0 goes on `entry` (the top bar's button that opens the screen;
// none outside the lobby), badge 1 beside the title.

// "ChapterPassPopup", four tabs.
engine::GameObject* BuildChapterPassPopup(engine::Transform* parent, engine::Button* entry = nullptr);
// "LevelPassPopup", five tabs.
engine::GameObject* BuildLevelPassPopup(engine::Transform* parent, engine::Button* entry = nullptr);
// "EventPassManager" and "Event2PassManager", three tabs each.
engine::GameObject* BuildEventPassManager(engine::Transform* parent, engine::Button* entry = nullptr);
engine::GameObject* BuildEvent2PassManager(engine::Transform* parent, engine::Button* entry = nullptr);

struct MainSceneParts;
// The lobby's four passes in their places of the popups' layer, each opened by its button of the
// top bar's drop-downs ("GrowthRewardBtn1" the level pass, "GrowthRewardBtn2" the chapter pass,
// "EventBtn1" and "EventBtn2" the event passes), which carries its badge 0.
engine::GameObject* BuildMainSceneLevelPass(MainSceneParts& parts);
engine::GameObject* BuildMainSceneChapterPass(MainSceneParts& parts);
engine::GameObject* BuildMainSceneEventPass(MainSceneParts& parts);
engine::GameObject* BuildMainSceneEvent2Pass(MainSceneParts& parts);
