#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The quest window, the mailbox and the offline screen, on a canvas of the 1080 x 1920 portrait
// reference. Each screen's root fills its parent and stays active, so its start-up and its badges
// run before it first opens; its dialog is hidden until it opens.

// The quest window "DailyPopup": the tabs "DayQuest" and "AchieveMent", the lists "DayQuestPopup"
// and "AchieveMentPopup" (their badges on the tabs), "AllRewardBtn" and "DoneBtn".
engine::GameObject* BuildDailyPopup(engine::Transform* parent);
// One row of the quest lists (QuestSlot).
engine::GameObject* BuildQuestSlot(engine::Transform* parent);

// The mailbox "LetterPopup": the letter list, the empty-mailbox text, "DoneBtn" and the
// reward-received panel "RewardGetPanel" with "RewardDoneBtn".
engine::GameObject* BuildLetterPopup(engine::Transform* parent);
// One letter row (Letter) with "GetBtn" and "DelBtn".
engine::GameObject* BuildLetter(engine::Transform* parent);

// The offline screen "OfflinePopupMgr": the time, the income and the collected items, "GetBtn",
// "QuickGetBtn", "CloseBtn" and the quick reward panel "QuickPanel" with "BuyEnergyFree",
// "BuyEnergyVel" and "CloseQuickBtn"; its claimed-items popup "OfflineRewardPopupMgr" goes under
// `dialogs`, over everything else.
engine::GameObject* BuildOfflinePopupMgr(engine::Transform* parent, engine::Transform* dialogs);
// The claimed-items popup "OfflineRewardPopupMgr" with its grid and "DoneBtn".
engine::GameObject* BuildOfflineRewardPopupMgr(engine::Transform* parent);

struct MainSceneParts;
// The lobby's places of the three screens, in the popups layer: each opened by its lobby button
// (which carries the screen's badge and name), the quest window telling the battle pass screen
// when it closes, the offline screen opening the account level-up popup.
engine::GameObject* BuildMainSceneDailyPopup(MainSceneParts& parts);
engine::GameObject* BuildMainSceneLetterPopup(MainSceneParts& parts);
engine::GameObject* BuildMainSceneOfflinePopup(MainSceneParts& parts);
