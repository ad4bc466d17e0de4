#pragma once

#include "battle/result/IStageRewardPopup.h"
#include "common/ClearRewardType.h"
#include "common/RewardInfo.h"
#include "common/StageType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "network/NetWorkURLType.h"
#include "ui/LevelUpNotice.h"
#include "ui/SimpleUI.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ItemManager;
class TipPopup;

// The popup that ends every battle. Opened once, it shows the stage kind's title and score, reports
// the season, weekly and endless scores, draws one clear reward after a clear, grants the first-clear
// reward and advances the progress of the stage kind, grants and lists the whole run loot, animates
// the account's experience bar with its level-ups and then unlocks its buttons, which lead back to
// the lobby or into the next battle. Every change is made in memory and pushed as a request.
//
// Scene elements: btns 0 "DoneBtn", 1 "UpgradeBtn" (after a failure), 2 "NextBtn" (after a clear),
// 3 "AddRewardBtn"; uiObjs 0 the frame (440 x 140 after a failure, 440 x 600 otherwise); textBoxes
// 0 title, 1 score line, 2 account level, 3 nickname, 4 the rewards heading, 5 the word "Yes" (on
// DoneBtn), 6 to 8 the labels of UpgradeBtn, NextBtn and AddRewardBtn; images 0 the experience bar.
class StageRewardPopup : public SimpleUI, public IStageRewardPopup {
public:
    static constexpr engine::Vector2 FailFrame{440.0f, 140.0f};
    static constexpr engine::Vector2 ClearFrame{440.0f, 600.0f};
    static constexpr float SlotInterval = 0.3f;
    static constexpr int LevelUpSound = 2;

    // The rewards granted at this result, in grant order.
    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;
    ClearRewardType clearReward = ClearRewardType::Season;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<LevelUpNotice> userLevelUpPopup;
    // None is allowed: the failure layout then shows no tip.
    engine::Ref<TipPopup> tipPopup;
    engine::Ref<engine::ParticleSystem> lvUpEffect;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;
    void SetOpenPopUp() override;
    void SetClearReward();
    engine::Routine UserLevelUp(float exp);

    // The product of the multiples of the bonus units in use; 1 when none is.
    static float BonusMultiple();

private:
    // A press was taken: every later press is ignored, so the rewards are claimed once.
    bool claimed = false;
    float bonus = 1.0f;

    void ShowStage();
    void ReportScore(int runScore);
    void DrawClearReward();
    void FirstClear();
    // The first clear of a side-story or destiny dungeon stage: its reward and one more stage.
    void DungeonFirstClear(std::map<std::string, int>& progress, const std::string& key, StageType type,
                           NetWorkURLType request);
    void GrantLoot();
    void SetButtons(bool interactable);
    void Leave(const char* scene);
};
