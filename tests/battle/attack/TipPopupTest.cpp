/*
 * Runs battles on hand-made stage and enemy rows and checks the tips shown at the start, after a
 * defeat and in a random tip text. BeginStage fills the tables and starts the battle; for a listed
 * stage the tip then already has its texts and picture, and the boss is marked in UserData and in
 * the MonsterCollection save. Run moves time on to open the panel and free its button. UserData
 * and UnitManager outlive a battle, so a test that begins a second one clears both in between.
 */
#include "ResultsTest.h"

#include "battle/result/Tip.h"
#include "common/BaseSave.h"
#include "common/DataManager.h"
#include "engine/core/ScriptedRandomSource.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"

#include <gtest/gtest.h>

namespace battle_attack_TipPopupTest {

namespace {

using results::test::ResultsTest;
using Word = GlobalData::WORDNAME;

class TipPopupTest : public ResultsTest {
protected:
    // Used as the key in the enemy table and as the index into collectionList and the saved list,
    // so one number ties all three together.
    static constexpr int Boss = 7;

    // A campaign battle of that stage, whose row has the boss of kind 7 (a row of the enemy table).
    void BeginStage(int stage, int boss = Boss) {
        LoadWords();
        auto& rows = (*DataManager::Instance().stageInfos)[static_cast<int>(StageType::CampaignStage)];
        // Pads the table with copies of row 0 until the index exists: stage 11 needs 12 rows. Row
        // 0 must be there already.
        while (static_cast<int>(rows.size()) <= stage)
            rows.push_back(std::make_shared<StageInfo>(*rows[0]));
        // A fresh copy keeps the boss set below out of the row it came from, and drops a boss left
        // by an earlier call.
        rows[static_cast<std::size_t>(stage)] = std::make_shared<StageInfo>(*rows[0]);
        rows[static_cast<std::size_t>(stage)]->bossIndex = boss;
        auto row = std::make_shared<EnemyData>();
        row->enemyIndex = Boss;
        row->attackKind = AttackKind::Magical;
        row->hp = 1500.0f;
        // emplace starts the table anew, so kind 7 is its one row.
        DataManager::Instance().enemyData.emplace()[Boss] = row;
        UserData::Instance().choiceStage = stage;
        Hero(3, 1);
        Begin(StageType::CampaignStage);
    }
    static std::string TipWord(const std::string& key) { return GlobalData::Instance().GetWord(Word::Tip, key); }
    std::string Text(int index) const { return tip->tiptexts.at(static_cast<std::size_t>(index))->text; }
    engine::GameObject& StartPanel() const { return *tip->tips[0]; }
    // Looks for the file first, because loading a missing one logs an error. No file and a stored
    // empty list both come back empty.
    static std::vector<std::int32_t> Saved() {
        return BaseSave::FileExist("MonsterCollection")
                   ? BaseSave::LoadBinary<std::vector<std::int32_t>>("MonsterCollection")
                   : std::vector<std::int32_t>{};
    }
};

TEST_F(TipPopupTest, AListedStageShowsItsTipAndItsBossAfterHalfASecondAndHoldsTheBattleUntilClosed) {
    BeginStage(11);
    EXPECT_FALSE(tip->startTipBtn->interactable());
    // The stage's place in the list, counted from 0, picks title, text and picture alike: the
    // eighth gives 7.
    EXPECT_EQ(Text(0), TipWord("GameTipTitle7")) << "stage 11 is the eighth listed";
    EXPECT_EQ(Text(1), TipWord("GameTip7"));
    EXPECT_EQ(tip->tipImages[0]->sprite, tip->tipSprites[7]);
    EXPECT_EQ(UserData::Instance().collectionList[Boss], 1) << "the boss counts as seen";
    const std::vector<std::int32_t> saved = Saved();
    // Stops the test here if the list is too short, since the next line indexes it unchecked.
    ASSERT_GT(saved.size(), static_cast<std::size_t>(Boss));
    EXPECT_EQ(saved[Boss], 1);
    CollectionSlot* card = tip->collectionSlot.get();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->unitIndex, Boss);
    EXPECT_EQ(card->texts[CollectionSlot::NameText]->text, GlobalData::Instance().GetWord(Word::MonsterName, "7"));
    EXPECT_EQ(card->texts[CollectionSlot::HpText]->text, "1500");
    EXPECT_EQ(card->typeIconImage->sprite, SpriteZip::Instance().etcImgaes[static_cast<int>(AttackKind::Magical) + 4]);
    EXPECT_FALSE(card->claimBtn->activeSelf()) << "no claim button on the tip's card";

    // 0.45 s stays short of the half second; the next 0.1 s makes 0.55 s and opens the panel.
    Run(0.45f);
    EXPECT_FALSE(StartPanel().activeSelf());
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    Run(0.1f);
    EXPECT_TRUE(StartPanel().activeSelf());
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    EXPECT_FALSE(GameStatic::isPlayGame);
    EXPECT_FALSE(tip->startTipBtn->interactable()) << "not before a second";
    // The time scale is 0 by now, yet the button comes free at 1.05 s in total, so its wait cannot
    // run on scaled time.
    Run(0.5f);
    EXPECT_TRUE(tip->startTipBtn->interactable());
    tip->startTipBtn->onClick.Invoke();
    EXPECT_FALSE(StartPanel().activeSelf());
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_TRUE(GameStatic::isPlayGame);
    tip->WaitShowCollection(false);
    EXPECT_EQ(MyTime::TimeScale(), 1.0f) << "a second close releases no other pause";
}

TEST_F(TipPopupTest, AnUnlistedStageHasNoStartTipAndABosslessRowMarksNothing) {
    BeginStage(1);
    // Well past both delays. The row does name boss 7, but an unlisted stage leaves it at 0.
    Run(1.5f);
    EXPECT_FALSE(StartPanel().activeSelf());
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_EQ(UserData::Instance().collectionList[Boss], 0);

    UserData::Instance().Clear();
    UnitManager::Instance().Clear();
    BeginStage(2, -1);
    EXPECT_EQ(Text(0), TipWord("GameTipTitle1"));
    EXPECT_FALSE(tip->collectionSlot->gameObject()->activeSelf()) << "no boss card";
    // Searches the whole list, so a mark put on another entry because of the -1 would show too.
    EXPECT_EQ(std::count(UserData::Instance().collectionList.begin(), UserData::Instance().collectionList.end(), 1), 0);
}

TEST_F(TipPopupTest, TheStartTipKeepsTheStoredCollectionAndLeavesAClaimedBossClaimed) {
    // A battle entered straight from the login: the stored states are not read yet.
    std::vector<std::int32_t> stored(GameDefine::EnemySize, MonsterCollection::NotMet);
    // Two entries with different states: saving the still unread list from memory would wipe them.
    stored[3] = MonsterCollection::Claimed;
    stored[5] = MonsterCollection::Met;
    BaseSave::SaveBinary("MonsterCollection", stored);
    BeginStage(11);
    stored[Boss] = MonsterCollection::Met;
    EXPECT_EQ(Saved(), stored) << "the boss from 0 to 1, the rest as they were";

    stored[Boss] = MonsterCollection::Claimed;
    BaseSave::SaveBinary("MonsterCollection", stored);
    // Drops the states held in memory, so the claimed one has to come from the file. Writing Met
    // regardless would lower it.
    UserData::Instance().Clear();
    UnitManager::Instance().Clear();
    BeginStage(11);
    EXPECT_EQ(UserData::Instance().collectionList[Boss], MonsterCollection::Claimed)
        << "a claimed reward stays claimed";
    EXPECT_EQ(Saved(), stored);
}

TEST_F(TipPopupTest, ATipWithoutItsPictureLogsAndSavesNothing) {
    BeginStage(11);
    // BeginStage has already marked and saved the boss, so file and memory are reset to make a new
    // write visible.
    BaseSave::SaveBinary("MonsterCollection", std::vector<std::int32_t>{});
    UserData::Instance().collectionList.fill(0);
    // Leaves indexes 0 to 4, while stage 11 needs 7. The mark in memory does not wait for the
    // picture, but the save does.
    tip->tipSprites.resize(5);
    tip->SetStartTip();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(UserData::Instance().collectionList[Boss], 1) << "marked in memory";
    EXPECT_TRUE(Saved().empty()) << "but not saved";
}

TEST_F(TipPopupTest, AFailedCampaignStageShowsTheTipOfTheEnemyThatDownedTheLastUnit) {
    BeginStage(1);
    GameStatic::gameClear = GameState::Fail;
    struct Case {
        int killer;
        int picture;
        const char* word;
    };
    // Killer 3 gives picture 5 with word 12, while -1 and 48 both get picture 7 with word 0.
    // Killer 23 shares that picture but has word 9, so picture and word are checked separately.
    for (const Case& c : {Case{-1, 7, "0"}, Case{3, 5, "12"}, Case{0, 6, "8"}, Case{46, 13, "11"}, Case{45, 2, "14"},
                          Case{23, 7, "9"}, Case{42, 9, "7"}, Case{35, 10, "10"}, Case{48, 7, "0"}}) {
        data->playerlastKillEnemyIndex = c.killer;
        tip->SetResultTip();
        EXPECT_TRUE(tip->tips[1]->activeSelf());
        EXPECT_EQ(tip->tipImages[1]->sprite, tip->tipSprites[static_cast<std::size_t>(c.picture)]) << c.killer;
        EXPECT_EQ(Text(2), TipWord(c.word)) << c.killer;
    }
    // A picture number beyond the pictures leaves the picture as it was.
    const auto shown = tip->tipImages[1]->sprite;
    // Indexes 0 to 3 remain and killer 3 asks for 5, so the picture from killer 48 stays while the
    // text still moves from word 0 to 12.
    tip->tipSprites.resize(4);
    data->playerlastKillEnemyIndex = 3;
    tip->SetResultTip();
    EXPECT_EQ(tip->tipImages[1]->sprite, shown);
    EXPECT_EQ(Text(2), TipWord("12"));

    // Only a failed campaign stage has one.
    tip->tips[1]->SetActive(false);
    // gameClear is still Fail, so the stage type alone keeps the panel closed.
    GameStatic::stageType = StageType::DestinyStage;
    tip->SetResultTip();
    EXPECT_FALSE(tip->tips[1]->activeSelf());
}

TEST_F(TipPopupTest, ATipTextShowsOneOfTheTwentyEightTipsAtRandom) {
    LoadWords();
    // The draws are used in order, 27 for the first tip and 5 for SetRandTip. Keys count from 0,
    // so 27 is the last of the 28.
    Draws(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{27.0, 5.0}));
    engine::GameObject* holder = engine::GameObject::CreateRect("Tip");
    auto* text = holder->AddComponent<engine::Text>();
    auto* random = holder->AddComponent<Tip>();
    // Must be set before Step, during which the component fills in its first tip.
    random->tipText = text;
    world.Step();
    EXPECT_EQ(text->text, TipWord("27"));
    random->SetRandTip();
    EXPECT_EQ(text->text, TipWord("5"));
    // The comparisons above would also hold if both sides got the same fallback text, so that is
    // ruled out here.
    EXPECT_EQ(text->text.find("Not Key"), std::string::npos);
}

} // namespace

} // namespace battle_attack_TipPopupTest
