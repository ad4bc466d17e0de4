/*
 * Drives two tip panels of a battle: one opens shortly after a listed campaign stage starts, the
 * other shows after a failed campaign stage. For the first, the stage's position in the stage list
 * becomes the number of its picture, title and text, and a card for the stage's boss is filled
 * beside them. Two delayed callbacks then open the panel, which stops the game clock, and unlock
 * its button. The failure panel is independent of all this: it turns the enemy index kept in
 * InGameData into a picture and a word through a fixed table.
 */
#include "battle/result/TipPopup.h"

#include "battle/flow/InGameData.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Word = GlobalData::WORDNAME;

constexpr int BossPanel = 0;
constexpr int FailurePanel = 1;
// The attack-kind icons start at entry 4 of SpriteZip's miscellaneous pictures.
constexpr int AttackKindIcons = 4;

// The failure tips by the enemy that downed the last squad unit: its picture and tip word.
struct FailureTip {
    std::initializer_list<int> enemies;
    int picture;
    int tip;
};
// Each enemy index stands in one row only, so the order of the rows does not matter. A new enemy
// needs an entry here, or it gets the OtherEnemy pair.
const std::array<FailureTip, 7> FailureTips{{
    {{0, 20, 29, 37}, 6, 8},
    {{1, 2, 4, 5, 6, 9, 15, 16, 22, 43, 44, 46, 47}, 13, 11},
    {{3}, 5, 12},
    {{7, 13, 26, 35}, 10, 10},
    {{8, 10, 12, 14, 17, 19, 21, 24, 25, 28, 30, 31, 32, 33, 36, 39, 40, 41, 45}, 2, 14},
    {{11, 23}, 7, 9},
    {{18, 27, 34, 38, 42}, 9, 7},
}};
// Nobody, or an enemy outside the table.
constexpr FailureTip OtherEnemy{{}, 7, 0};

std::string WordOf(Word table, const std::string& key) {
    return GlobalData::Instance().GetWord(table, key);
}

} // namespace

void TipPopup::Start() {
    // Set before the campaign check, so the word is there in the other stage types too.
    SetLanguege();
    if (GameStatic::stageType != StageType::CampaignStage) return;
    stage = UserData::Instance().choiceStage;
    if (stage > 0) SetStartTip();
}

void TipPopup::SetLanguege() {
    SetText(3, WordOf(Word::WordUI, "Yes"));
}

// Only the upper end is tested, so the index must not be negative; the callers here pass 0 to 3.
void TipPopup::SetText(int index, const std::string& text) {
    if (index < static_cast<int>(tiptexts.size()) && tiptexts[static_cast<std::size_t>(index)])
        tiptexts[static_cast<std::size_t>(index)]->text = text;
}

void TipPopup::SetPicture(const engine::Ref<engine::Image>& image,
                          const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int picture) {
    // A picture number the list lacks leaves the picture as it was.
    if (!image || picture < 0 || picture >= static_cast<int>(sprites.size())) return;
    image->sprite = sprites[static_cast<std::size_t>(picture)];
}

void TipPopup::SetStartTip() {
    const auto listed = std::find(showAbleStageIndexs.begin(), showAbleStageIndexs.end(), stage);
    if (listed == showAbleStageIndexs.end()) return;
    // Stage 11 is at position 7, so it takes picture 7 and the words GameTipTitle7 and GameTip7.
    const int n = static_cast<int>(listed - showAbleStageIndexs.begin());
    if (startTipBtn) startTipBtn->SetInteractable(false);
    // The callbacks run after this method has returned, so they hold a Ref and test it instead of
    // using a bare this.
    const engine::Ref<TipPopup> self(this);
    StartCoroutine(InvokeDelay(
        [self] {
            if (self) self->ActivateButton();
        },
        ButtonDelay));
    StartCoroutine(InvokeDelay(
        [self] {
            if (self) self->WaitShowCollection(true);
        },
        ShowDelay));
    // Done ahead of the picture check, so a short picture list does not cost the boss its card.
    ShowBossCard();
    if (n >= static_cast<int>(tipSprites.size())) {
        engine::Debug::LogError("Tip Index Overflow!!");
        return;
    }
    if (!tipImages.empty()) SetPicture(tipImages[0], tipSprites, n);
    SetText(0, WordOf(Word::Tip, engine::Format("GameTipTitle{0}", n)));
    SetText(1, WordOf(Word::Tip, engine::Format("GameTip{0}", n)));
    MonsterCollection::Save();
}

void TipPopup::ShowBossCard() {
    const auto& stages = DataManager::Instance().stageInfos;
    if (!stages) return;
    const auto kind = stages->find(static_cast<int>(GameStatic::stageType));
    // The end test must stay first, since the later conditions read through the iterator.
    if (kind == stages->end() || stage < 0 || stage >= static_cast<int>(kind->second.size()) ||
        !kind->second[static_cast<std::size_t>(stage)]) {
        engine::Debug::LogError("TipPopup: no stage row " + std::to_string(stage) + " for the boss card");
        return;
    }
    const int boss = kind->second[static_cast<std::size_t>(stage)]->bossIndex;
    if (boss == -1) return;
    // The collection reads its stored states first, so that the save below keeps them.
    if (!MonsterCollection::MarkMet(boss)) return;
    // The boss is already marked as met by now, so a missing card only loses the display.
    CollectionSlot* card = collectionSlot.get();
    if (!card) return;
    // Without an enemy row the card still gets its icon, name and explanation; the attack-kind
    // icon stays null and the hit points stay blank.
    const EnemyData* data = nullptr;
    if (const auto& enemies = DataManager::Instance().enemyData) {
        const auto row = enemies->find(boss);
        if (row != enemies->end()) data = row->second.get();
    }
    const SpriteZip& zip = SpriteZip::Instance();
    // An index outside the picture list gives null instead of reading past its end.
    const auto at = [](const SpriteZip::Sprites& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
    };
    const std::string key = std::to_string(boss);
    card->SetCollectionInfo(boss, at(zip.enemyIcons, boss),
                            data ? at(zip.etcImgaes, static_cast<int>(data->attackKind) + AttackKindIcons) : nullptr,
                            WordOf(Word::MonsterName, key), data ? engine::ToString(data->hp) : "",
                            WordOf(Word::MonsterExplanation, key), false, false);
}

// Closing has to come through here with false: hiding the panel directly would leave the clock
// stopped, isPlayGame off and pauseHeld set.
void TipPopup::WaitShowCollection(bool isOn) {
    if (tips.size() > BossPanel && tips[BossPanel]) tips[BossPanel]->SetActive(isOn);
    GameStatic::isPlayGame = !isOn;
    // One pause while shown: a second show or a close of a closed tip touches no other holder's pause.
    if (isOn && !pauseHeld) {
        MyTime::SetTimeZero();
        pauseHeld = true;
    } else if (!isOn && pauseHeld) {
        MyTime::SetTimeOne();
        pauseHeld = false;
    }
}

void TipPopup::ActivateButton() {
    if (startTipBtn) startTipBtn->SetInteractable(true);
}

// The action is taken by value because the coroutine goes on after its caller has returned; a
// reference to the caller's lambda would dangle by then.
engine::Routine TipPopup::InvokeDelay(CallBack::CallBackVoid action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}

void TipPopup::SetResultTip() {
    if (GameStatic::stageType != StageType::CampaignStage || GameStatic::gameClear != GameState::Fail) return;
    if (tips.size() > FailurePanel && tips[FailurePanel]) tips[FailurePanel]->SetActive(true);
    int tip = 0;
    // One lookup gives both numbers: enemy 3 returns picture 5 and sets tip to 12, the key of the
    // word shown below.
    const int picture = GetEnemyIndexType(InGameData::Instance().playerlastKillEnemyIndex, tip);
    if (tipImages.size() > 1) SetPicture(tipImages[1], tipSprites, picture);
    SetText(2, WordOf(Word::Tip, std::to_string(tip)));
}

int TipPopup::GetEnemyIndexType(int index, int& tipIndex) {
    for (const FailureTip& row : FailureTips) {
        if (std::find(row.enemies.begin(), row.enemies.end(), index) == row.enemies.end()) continue;
        tipIndex = row.tip;
        return row.picture;
    }
    // Set on this path as well, so the caller gets a word key for an unknown enemy too.
    tipIndex = OtherEnemy.tip;
    return OtherEnemy.picture;
}
