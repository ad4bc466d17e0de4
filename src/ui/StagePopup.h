#pragma once

#include "common/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "ui/CampaignParty.h"
#include "ui/LevelUpNotice.h"
#include "ui/RewardIcon.h"
#include "ui/SimpleUI.h"
#include "ui/StageEntry.h"

#include <memory>
#include <vector>

// The lobby's campaign stage panel: the chosen stage's number, map, first-clear reward and boss,
// the energy cost and the battle button; its popup panel is the list of the 300 stages, one
// StageSlot each, from which a reached stage is chosen or a cleared one swept (free clear: the
// rewards at once for 10 energy). The battle entry takes 5 energy, pushes the balance, waits for an
// idle request queue and changes to the battle scene, which plays UserData::choiceStage.
class StagePopup : public SimpleUI {
public:
    static constexpr int SweepEnergy = 10;
    // The stage list's rows: 137 apart, 62 above the first locked stage; opening it moves the
    // content 143 down per stage up to the chosen one.
    static constexpr float RowHeight = 137.0f;
    static constexpr float TopGap = 62.0f;
    static constexpr float OpenOffset = 143.0f;
    static constexpr int MapPictureCount = 6;

    engine::Ref<CampaignParty> mainPopup;
    engine::Ref<LevelUpNotice> userLevelUpPopup;
    // The campaign rows of the stage table; position = stage index.
    std::vector<std::shared_ptr<StageInfo>> stageInfos;
    // A battle entry runs; further battle presses are ignored.
    bool startStage = false;
    engine::Ref<engine::ParticleSystem> levelUpEffect;
    // The sweep result panel.
    engine::Ref<engine::GameObject> FreeClearStagePopup;
    // The sweep result's rewards: 0 experience, 1 gold, 2 the drawn clear reward.
    std::vector<engine::Ref<RewardIcon>> rewardSlots;

    // The sweep's experience bar across frames.
    int currentUserLevel = 0;
    float currentExp = 0.0f;
    float currentMaxExp = 0.0f;
    float addExp = 0.0f;
    float delay = 0.0f;
    int levelUp = 0;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // An entry or a sweep stopped with the screen lets the buttons work again.
    void OnDisable() override;

    // Lays the 300 stage slots out, the first stage lowest.
    void SetStageSlot();
    // Chooses the campaign stage and shows it on the panel.
    void SetMainStage(std::shared_ptr<engine::Sprite> mapSprite, int stage);
    engine::Routine StartMainStage();
    // Starts a sweep unless one runs.
    void SetFreeClearStage();
    engine::Routine FreeClearStage();

    // The map picture of a row: pics by its map index, 5 and above sharing the last, a random map
    // (below 0) the first.
    std::shared_ptr<engine::Sprite> MapPicture(const StageInfo& row) const;
    // The boss icon of a row; none when its boss is not in the boss list.
    static std::shared_ptr<engine::Sprite> BossIcon(const StageInfo& row);
    // The row of a stage index; none (logged) outside the table.
    const StageInfo* Row(int stage) const;

private:
    void ShowTitle();
    void ShowRewards(const RewardInfo& exp, const RewardInfo& gold, const RewardInfo& drawn);

    engine::RoutineHandle freeClearRoutine;
};
