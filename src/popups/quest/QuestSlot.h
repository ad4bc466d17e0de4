#pragma once

#include "common/QuestData.h"
#include "common/QuestType.h"
#include "ui/SimpleUI.h"

#include <string>

// One row of the quest window: a daily quest or an achievement with its progress bar and count, its
// two rewards and its button. A reached target turns the row claimable when it is drawn; the claim
// grants the rewards, pushes the record and redraws the list it belongs to (found by its object
// name, "DayQuestPopup" or "AchieveMentPopup").
//
// Scene elements: images 0 the progress bar (filled), 1 and 2 the reward icons; textBoxes 0 the
// button's label, 1 the quest's name, 2 a text left empty, 3 the progress, 4 and 5 the reward
// amounts; btns 0 the button "RewardBtn". The owning list hands the row its pics: 0, 1 and 2 the
// button's picture in progress, claimable and claimed.
class QuestSlot : public SimpleUI {
public:
    enum Images { ProgressBar = 0, FirstRewardIcon = 1, SecondRewardIcon = 2 };
    enum Texts { ButtonText = 0, NameText = 1, EmptyText = 2, ProgressText = 3, FirstRewardText = 4, SecondRewardText = 5 };
    enum Buttons { RewardButton = 0 };
    // The levels of an achievement; a record at the last one has all of them claimed.
    static constexpr int AchievementLevels = 20;
    // Quest names: "Quest_{0}" with the daily kind, or with the achievement kind after the ten daily ones.
    static constexpr int AchievementNameOffset = 10;

    // The record shown, by type and kind; it is looked up in the player state at each use.
    QuestType questType = QuestType::Daily;
    int questKind = -1;

    // The record shown; none before SetQuestInfo or for a kind the player state lacks.
    QuestData* Record() const;

    // Binds the row to the record and draws it.
    void SetQuestInfo(const QuestData& questData);
    // Claims the row when it is claimable; otherwise does nothing.
    void GetReward();
    // "RewardBtn": a claimable row is claimed; a daily quest in progress takes the player to where it
    // is done (MainPopup::MovePopup with its kind).
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

private:
    void Draw();
    void DrawDaily(QuestData& quest);
    void DrawAchievement(QuestData& quest);
    // The bar, the name and the progress against the target.
    void DrawProgress(const QuestData& quest, int target, int nameIndex);
    void DrawButton(const QuestData& quest);
};
