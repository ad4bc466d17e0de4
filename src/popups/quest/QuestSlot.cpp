/*
 * Draws one quest record and claims it, with the record's isClear as the state that both paths
 * share. The row keeps just the type and kind and finds the record again when it needs it. Drawing
 * runs the player state's check for the kind before the button is drawn, so the button shows the
 * state after the check. A claim changes the record first, then pushes it, grants the reward and
 * has the owning list redraw, which leads back into this row through SetQuestInfo.
 */
#include "popups/quest/QuestSlot.h"

#include "common/AchieveMentType.h"
#include "common/DailyQuestType.h"
#include "common/DataManager.h"
#include "common/DebugX.h"
#include "common/GameDefine.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/TextFormat.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// The button's label by isClear: in progress, claimable, claimed.
constexpr std::array<const char*, 3> ButtonWords{"Proceeding", "Claim", "Acquired"};
// Pictures of SpriteZip: the pass score beside a daily quest's reward, and the gold and gems of an
// achievement.
constexpr int PassScorePicture = 0;
// These index the moneys list, while PassScorePicture indexes etcImgaes, so the two zeros are
// different pictures.
constexpr int GoldPicture = 0;
constexpr int GemPicture = 1;

// Rows are found by position, so the row of kind k must stand at index k. The result is null when
// the table is not there or the kind lies outside it, and the callers then leave the amounts
// blank.
template <class Row> const Row* TableRow(const DataManager::Table<DataManager::List<Row>>& table, int kind) {
    if (!table || kind < 0 || kind >= static_cast<int>(table->size())) return nullptr;
    return (*table)[static_cast<std::size_t>(kind)].get();
}

// Keeps the state usable as an index into the three labels and pictures: 5 becomes 2 and -1
// becomes 0.
int State(const QuestData& quest) {
    return std::clamp(quest.isClear, 0, 2);
}

} // namespace

QuestData* QuestSlot::Record() const {
    if (questKind < 0) return nullptr;
    return UserData::Instance().FindQuest(questType, questKind, "QuestSlot");
}

// Copies the key instead of keeping the reference, so the row does not depend on where the record
// is stored.
void QuestSlot::SetQuestInfo(const QuestData& questData) {
    questType = questData.type;
    questKind = questData.questKind;
    Draw();
}

void QuestSlot::Draw() {
    QuestData* quest = Record();
    if (!quest) return;
    if (questType == QuestType::Daily) {
        DrawDaily(*quest);
    } else {
        DrawAchievement(*quest);
    }
    // Drawn last, because the calls above can change isClear.
    DrawButton(*quest);
}

void QuestSlot::DrawDaily(QuestData& quest) {
    const auto kind = static_cast<DailyQuestType>(quest.questKind);
    // The kind is also the index into DailyQuestClearCondition and must lie within it.
    DrawProgress(quest, GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(quest.questKind)],
                 quest.questKind);
    UserData& data = UserData::Instance();
    data.DailyQuestCheck(kind);
    const DailyQeustInfo* row = TableRow(DataManager::Instance().dailyQeustInfos, quest.questKind);
    const RewardInfo* reward = row ? row->rewardInfo.get() : nullptr;
    E::SetSprite(*this, FirstRewardIcon,
                 reward ? data.GetRewardImage(reward->rewardType, reward->rewardKind, -1) : nullptr);
    E::SetText(*this, FirstRewardText, reward ? std::to_string(reward->rewardCount) : std::string());
    E::SetSprite(*this, SecondRewardIcon, E::SpriteAt(SpriteZip::Instance().etcImgaes, PassScorePicture));
    E::SetText(*this, SecondRewardText, row ? std::to_string(row->passAddScore) : std::string());
}

void QuestSlot::DrawAchievement(QuestData& quest) {
    const auto kind = static_cast<AchieveMentType>(quest.questKind);
    // A record that reached the last level has every level claimed, whatever its state says (a
    // login reads only the level), so it never offers a level beyond the last.
    if (quest.questLevel >= AchievementLevels) quest.isClear = 2;
    // The target is that of the current level, and the offset keeps the names apart: achievement
    // kind 3 reads "Quest_13", daily kind 3 "Quest_3".
    DrawProgress(quest, GameDefine::GetAchieveCondition(kind, quest.questLevel),
                 quest.questKind + AchievementNameOffset);
    UserData::Instance().AchievementCheck(kind);
    const AchievementInfo* row = TableRow(DataManager::Instance().achievementInfos, quest.questKind);
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetSprite(*this, FirstRewardIcon, E::SpriteAt(zip.moneys, GoldPicture));
    E::SetText(*this, FirstRewardText, row ? std::to_string(row->rewardGold) : std::string());
    E::SetSprite(*this, SecondRewardIcon, E::SpriteAt(zip.moneys, GemPicture));
    E::SetText(*this, SecondRewardText, row ? std::to_string(row->rewardVel) : std::string());
}

void QuestSlot::DrawProgress(const QuestData& quest, int target, int nameIndex) {
    // A target of 0 or less gives an empty bar instead of a division by zero. A value of 3 against
    // 5 fills 0.6 and reads "03/05" below.
    if (engine::Image* bar = E::Image(*this, ProgressBar))
        bar->SetFillAmount(target > 0 ? static_cast<float>(quest.currentClearValue) / static_cast<float>(target) : 0.0f);
    E::SetText(*this, NameText,
               GlobalData::Instance().GetWord(WORDNAME::QuestName, engine::Format("Quest_{0}", nameIndex)));
    E::SetText(*this, EmptyText, "");
    E::SetText(*this, ProgressText, engine::Format("{0:D2}/{1:D2}", quest.currentClearValue, target));
}

void QuestSlot::DrawButton(const QuestData& quest) {
    const int state = State(quest);
    if (engine::Button* button = E::Button(*this, RewardButton)) {
        if (auto* face = button->GetComponent<engine::Image>()) face->sprite = E::Pic(*this, state);
        // A row in progress stays pressable because a daily quest's button then leads to where it
        // is done; only a claimed row is disabled.
        button->SetInteractable(quest.isClear < 2);
    }
    E::SetText(*this, ButtonText,
               GlobalData::Instance().GetWord(WORDNAME::WordUI, ButtonWords[static_cast<std::size_t>(state)]));
}

void QuestSlot::GetReward() {
    QuestData* quest = Record();
    // The guard lets claim-all call this on every row. Both branches move isClear away from 1
    // before anything else, so a second call during the claim stops here.
    if (!quest || quest->isClear != 1) return;
    UserData& data = UserData::Instance();
    if (questType == QuestType::AchieveMent) {
        const auto kind = static_cast<AchieveMentType>(questKind);
        ++quest->questLevel;
        // From level 18 the record goes to 19 and state 0; from 19 it goes to 20 and state 2. The
        // redraw below checks a state of 0 against the new level's target.
        quest->isClear = quest->questLevel >= AchievementLevels ? 2 : 0;
        data.SendAchievement(kind);
        const engine::Button* button = E::Button(*this, RewardButton);
        // The button's position goes along with the grant; a row without a button passes a default
        // vector.
        data.AchieveGetReward(kind, button ? button->transform()->position() : engine::Vector3());
        if (auto* list = GlobalData::FindObjectScript<AchieveMentPopup>("AchieveMentPopup")) list->SetAchieveMent();
        DebugX::Log("GetAchieve");
    } else {
        const auto kind = static_cast<DailyQuestType>(questKind);
        // A daily quest has no levels, so one claim finishes it.
        quest->isClear = 2;
        data.SendDailyQuest(kind);
        data.DailyGetReward(kind);
        if (auto* list = GlobalData::FindObjectScript<DayQuestPopup>("DayQuestPopup")) list->SetQuest();
        DebugX::Log("GetDaily");
    }
}

void QuestSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname != "RewardBtn") return;
    const QuestData* quest = Record();
    if (!quest) return;
    // An achievement in progress and a claimed row match neither branch, so the press does nothing
    // more.
    if (quest->isClear == 1) {
        GetReward();
    } else if (questType == QuestType::Daily && quest->isClear == 0) {
        if (auto* main = GlobalData::FindObjectScript<MainPopup>("MainPopup")) main->MovePopup(questKind);
    }
}
