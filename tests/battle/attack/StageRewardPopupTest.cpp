/*
 * Drives the stage result popup through finished battles and checks the rewards it grants, the
 * requests it sends and when its buttons unlock. A test usually calls BeginResult to load a battle
 * with an empty request record, sets up progress and loot, and then calls Open, which passes the
 * outcome through GameStatic and opens the popup. Grants show in the user data at once, while
 * Settle answers the requests frame by frame until the experience routine has finished. Reward
 * amounts come from the clear-reward rows of the base fixture and from StageRows, and are chosen
 * so that the gold total tells which rewards were given.
 */
#include "ResultsTest.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "ui/LevelUpNotice.h"
#include "ui/SceneSystem.h"
#include "ui/UserLevelUpPopup.h"

#include <gtest/gtest.h>

namespace battle_attack_StageRewardPopupTest {

namespace {

using results::test::ResultsTest;
using Url = NetWorkURLType;

// The account level-up popup: the level counts it was opened with.
class RecordingLevelUp : public engine::Component, public LevelUpNotice {
public:
    std::vector<int> opened;
    void SetOpenPopUp(int count) override { opened.push_back(count); }
};

class StageRewardPopupTest : public ResultsTest {
protected:
    // The reward rows are filled before a test body runs, so they are in place by the time a popup
    // opens.
    StageRewardPopupTest() { ClearRewardRows(); }

    // Hero 3 is added before the scene loads so that the battle has a party. The requests sent
    // while the battle starts are answered and dropped, so net.sent then holds just what the
    // result causes. The popup's level-up notice is replaced by the recorder, which keeps the real
    // level-up popup out of these tests.
    void BeginResult(StageType type = StageType::CampaignStage) {
        Hero(3, 1);
        Begin(type);
        levelUp = engine::GameObject::Create("LevelUp")->AddComponent<RecordingLevelUp>();
        popup->userLevelUpPopup = levelUp;
        net.ReplyAll();
        net.sent.clear();
    }
    // The stage rows of a kind up to `count`, copies of row 0, each with a first-clear reward of
    // 500 gold plus its index.
    void StageRows(StageType type, int count) {
        // The rows are shared pointers, so each one up to the count, row 0 included, is replaced
        // by a copy of its own before its reward is set; objects held elsewhere stay unchanged.
        // Row 2, for example, gives 502 gold. Rows past the count are left alone.
        auto& rows = (*DataManager::Instance().stageInfos)[static_cast<int>(type)];
        while (static_cast<int>(rows.size()) < count)
            rows.push_back(std::make_shared<StageInfo>(*rows[0]));
        for (int i = 0; i < count; ++i) {
            rows[static_cast<std::size_t>(i)] = std::make_shared<StageInfo>(*rows[static_cast<std::size_t>(i)]);
            rows[static_cast<std::size_t>(i)]->firstClearRewardInfo =
                std::make_shared<RewardInfo>(RewardType::Money, 0, 500 + i);
        }
    }
    // The stage ends as the battle's end routine hands it over.
    void Open(GameState outcome, float exp = 12.0f, float bossLeft = 0.0f) {
        // These values are set before SetOpenPopUp because the popup takes its outcome, boss
        // remainder and experience from GameStatic rather than from arguments.
        GameStatic::gameClear = outcome;
        GameStatic::stageValue = bossLeft;
        GameStatic::exp = exp;
        popup->SetOpenPopUp();
    }
    // Reads only the first button as the sign for the whole row.
    bool Unlocked() const { return popup->btns[0]->interactable(); }
    // The requests answered as they come until the experience routine has unlocked the buttons.
    bool Settle() {
        // Replies go out before each step, so a routine waiting for the server can go on in that
        // frame. The loop gives up after ten seconds of frames and returns false, which the tests
        // assert on.
        for (int frame = 0; frame < Frames(10.0f); ++frame) {
            net.ReplyAll();
            world.Step();
            if (Unlocked()) return true;
        }
        return false;
    }
    std::vector<Url> Endpoints() const { return net.Endpoints(); }
    int Sent(Url url) const {
        const std::vector<Url> sent = net.Endpoints();
        return static_cast<int>(std::count(sent.begin(), sent.end(), url));
    }
    // Reads from the first request sent to that address; later ones to the same address need
    // net.sent by index. T must be the exact type stored, since std::get throws on another one,
    // and a missing request fails the test and yields a default value.
    template <class T> T Value(Url url, std::size_t at) const {
        for (const auto& packet : net.sent)
            if (packet.netWorkURLType == url) return std::get<T>(packet.requestValue.at(at));
        ADD_FAILURE() << "no request " << static_cast<int>(url);
        return T{};
    }
    std::string Text(int index) const { return popup->textBoxes.at(static_cast<std::size_t>(index)).textBoxes->text; }
    // A name that no button has also reads as hidden.
    bool Shown(const char* button) const {
        for (const auto& b : popup->btns)
            if (b->gameObject()->name == button) return b->gameObject()->activeSelf();
        return false;
    }
    UserData& user() { return UserData::Instance(); }
    int Gold() { return user().goodsinfo.gold; }

    // Null until BeginResult has run; the recorder belongs to the scene.
    RecordingLevelUp* levelUp = nullptr;
};

TEST_F(StageRewardPopupTest, AFailedCampaignStageGrantsTheLootAndTheExperienceButNoClearRewards) {
    BeginResult();
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Money, 0, 40));
    const int gems = user().goodsinfo.vel;
    // The fraction is there to show the conversion: 12.4 experience is sent to the server as the
    // whole number 12.
    Open(GameState::Fail, 12.4f);
    EXPECT_EQ(popup->uiObjs[0]->sizeDelta(), StageRewardPopup::FailFrame);
    EXPECT_TRUE(Shown("UpgradeBtn"));
    EXPECT_FALSE(Shown("NextBtn"));
    EXPECT_TRUE(tip->tips[1]->activeSelf()) << "the failure tip";
    EXPECT_FALSE(Unlocked());
    EXPECT_FALSE(popup->btns[1]->interactable());
    // The loot is granted inside Open, before any reply or further frame.
    EXPECT_EQ(Gold(), 40);
    EXPECT_EQ(user().goodsinfo.vel, gems) << "no clear reward";
    EXPECT_EQ(user().userInfo.campaignStage, 0);
    ASSERT_EQ(popup->rewardInfos.size(), 1u);
    EXPECT_EQ(popup->scrollslots.size(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Endpoints(),
              (std::vector<Url>{Url::POST_UseMoneys, Url::POST_UserLevelAndExpProcess, Url::POST_Achievement}));
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UserLevelAndExpProcess, 0), 12);
    // The experience is used up, so it cannot be granted again by a later result.
    EXPECT_EQ(GameStatic::exp, 0.0f);
    EXPECT_TRUE(popup->btns[1]->interactable());
}

TEST_F(StageRewardPopupTest, TheFirstClearOfTheFurthestCampaignStageAdvancesItAndQueuesProgressBeforeTheLoot) {
    // The words are loaded before the battle because the title is compared with a word from the
    // table.
    LoadWords();
    BeginResult();
    StageRows(StageType::CampaignStage, 3);
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Money, 0, 40));
    // The third value is the share of the boss left: 1 - 0.375 is 62.5 percent done, shown as 62.
    Open(GameState::Clear, 0.0f, 0.375f);
    EXPECT_EQ(popup->uiObjs[0]->sizeDelta(), StageRewardPopup::ClearFrame);
    EXPECT_FALSE(Shown("UpgradeBtn"));
    EXPECT_TRUE(Shown("NextBtn"));
    EXPECT_EQ(Text(0), GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Campaign") + "1");
    EXPECT_EQ(Text(1), "62%") << "62.5 rounds to the even neighbour";
    // campaignStage counts cleared stages, so clearing index 0 raises it to 1, while choiceStage
    // moves on to index 1.
    EXPECT_EQ(user().userInfo.campaignStage, 1);
    EXPECT_EQ(user().choiceStage, 1) << "NextBtn enters the next stage";
    EXPECT_EQ(Gold(), 540) << "the run's 40 and the first clear's 500";
    EXPECT_EQ(user().goodsinfo.vel, 3) << "the campaign row's clear reward";
    ASSERT_TRUE(Settle());
    // Progress and its achievement go out first, followed by one request for the gold and one for
    // the gems, and the experience comes last with its own achievement. The two achievement and
    // two money requests share their addresses, which is why the checks below index net.sent.
    EXPECT_EQ(Endpoints(),
              (std::vector<Url>{Url::POST_ClearMainStageInfo, Url::POST_Achievement, Url::POST_UseMoneys,
                                Url::POST_UseMoneys, Url::POST_UserLevelAndExpProcess, Url::POST_Achievement}));
    EXPECT_EQ(Value<bool>(Url::POST_ClearMainStageInfo, 0), true);
    EXPECT_EQ(std::get<std::int32_t>(net.sent[1].requestValue.at(0)),
              static_cast<int>(AchieveMentType::CampaignStageClear));
    EXPECT_EQ(std::get<std::int32_t>(net.sent[1].requestValue.at(1)), 1);
    // Each money grant sends the totals after it: the gold first, then the gems.
    EXPECT_EQ(std::get<std::int32_t>(net.sent[2].requestValue.at(0)), 540);
    EXPECT_EQ(std::get<std::int32_t>(net.sent[2].requestValue.at(1)), 0);
    EXPECT_EQ(std::get<std::int32_t>(net.sent[3].requestValue.at(1)), 3);
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UserLevelAndExpProcess, 0), 0);
}

TEST_F(StageRewardPopupTest, AReplayedCampaignStageDrawsTheClearRewardButAdvancesNothing) {
    BeginResult();
    StageRows(StageType::CampaignStage, 4);
    // Three stages are cleared and index 1 is played, which lies below the furthest one. That
    // makes it a replay: the 3 gems of the campaign row are granted, but the first-clear gold of
    // row 1 is not.
    user().userInfo.campaignStage = 3;
    user().choiceStage = 1;
    Open(GameState::Clear);
    EXPECT_EQ(user().userInfo.campaignStage, 3);
    EXPECT_EQ(user().choiceStage, 1);
    EXPECT_EQ(Gold(), 0) << "no first-clear reward";
    EXPECT_EQ(user().goodsinfo.vel, 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Endpoints(),
              (std::vector<Url>{Url::POST_UseMoneys, Url::POST_UserLevelAndExpProcess, Url::POST_Achievement}));
}

TEST_F(StageRewardPopupTest, TheFirstClearOfTheLastStageCompletesTheCampaignAndHidesTheNextStage) {
    BeginResult();
    StageRows(StageType::CampaignStage, GameDefine::MaxStageIndex);
    // The last index is one below the count, so this clear can raise campaignStage to
    // MaxStageIndex while choiceStage has to stay on an existing row. The gold of 500 plus the
    // last index shows that the reward came from that row.
    user().userInfo.campaignStage = GameDefine::MaxStageIndex - 1;
    user().choiceStage = GameDefine::MaxStageIndex - 1;
    Open(GameState::Clear);
    EXPECT_EQ(user().userInfo.campaignStage, GameDefine::MaxStageIndex) << "all stages cleared";
    EXPECT_EQ(user().choiceStage, GameDefine::MaxStageIndex - 1) << "no stage beyond the last";
    EXPECT_FALSE(Shown("NextBtn"));
    EXPECT_EQ(Gold(), 500 + GameDefine::MaxStageIndex - 1);
}

TEST_F(StageRewardPopupTest, SeasonAndWeeklyScoresCountTheBonusUnitsAndEndlessReportsOnlyANewBest) {
    LoadWords();
    // The two enabled bonuses multiply to 1.5 x 2.0 = 3; the third has its flag off, so its 5.0
    // must not count.
    GlobalData::Instance().bonusUnits[0] = {0, 1, 1.5f, true};
    GlobalData::Instance().bonusUnits[1] = {1, 2, 2.0f, true};
    GlobalData::Instance().bonusUnits[2] = {2, 4, 5.0f, false};
    struct Case {
        StageType stage;
        int best;
        const char* title;
        const char* score;
        std::vector<Url> requests;
    };
    // The season score is the run score 2 times 3, hence 6P, and the weekly score is the distance
    // 10 times 3, hence 30M. Endless takes no bonus and shows 200P both times: against a best of
    // 200 it sends nothing, against 199 it sends a request.
    for (const Case& c : {Case{StageType::Season, 0, "DungeonTitle0", "6P", {Url::POST_UseSeasonDungeonInfo}},
                          Case{StageType::Weekly, 0, "DungeonTitle1", "30M", {Url::POST_UseWeeklyDungeonInfo}},
                          Case{StageType::Endless, 200, "DungeonTitle2", "200P", {}},
                          Case{StageType::Endless, 199, "DungeonTitle2", "200P", {Url::POST_UseEndlessDungeonInfo}}}) {
        // User data and units are cleared in each round, because BeginResult adds hero 3 again and
        // the scores of the round before would carry over.
        user().Clear();
        UnitManager::Instance().Clear();
        user().seasonData[0].seasonNumber = 4;
        user().seasonData[1].seasonNumber = 9;
        user().dungeonDatas[0] = {};
        user().dungeonDatas[0].score = 10;
        user().dungeonDatas[0].rewardCount = 1;
        user().dungeonDatas[0].rewardCount2 = 2;
        user().userInfo.isSeasonPass = true;
        user().dungeonDatas[1].score = 100;
        user().dungeonDatas[2].score = c.best;
        BeginResult(c.stage);
        // A run score of (10 x 100 + 1000) / 1000 = 2 over a distance of 10.
        data->moveDistance = 10.0f;
        data->itemScore = 1000;
        Open(GameState::Fail, 0.0f);
        const std::string word = GlobalData::Instance().GetWord(GlobalData::WORDNAME::DungeonWord, c.title);
        EXPECT_EQ(Text(0), c.stage == StageType::Endless ? word : word + " x3배");
        EXPECT_EQ(Text(1), c.score);
        net.ReplyAll();
        EXPECT_EQ(Endpoints(), c.requests) << c.title << " " << c.best;
    }
    // BeginResult empties the record, so only the last round, the endless one with a best of 199,
    // is left to read here. The 9 is the season number of seasonData[1].
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseEndlessDungeonInfo, 0), 9);
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseEndlessDungeonInfo, 1), 200);
    EXPECT_EQ(user().dungeonDatas[2].score, 199) << "the stored best waits for the server";
    EXPECT_EQ(GlobalData::Instance().recentmyScore.score, 200);
    EXPECT_EQ(GlobalData::Instance().recentmyScore.nickName, "최근 점수");
}

TEST_F(StageRewardPopupTest, ASeasonResultSendsTheNewScoreWithTheRecordAndThePass) {
    GlobalData::Instance().bonusUnits[0] = {0, 1, 1.5f, true};
    GlobalData::Instance().bonusUnits[1] = {1, 2, 2.0f, true};
    user().seasonData[0].seasonNumber = 4;
    user().dungeonDatas[0].score = 10;
    user().dungeonDatas[0].rewardCount = 1;
    user().dungeonDatas[0].rewardCount2 = 2;
    user().userInfo.isSeasonPass = true;
    BeginResult(StageType::Season);
    data->moveDistance = 10.0f;
    data->itemScore = 1000;
    Open(GameState::Clear);
    // The run adds to the stored season score: 2 x 3 = 6 on top of 10 makes 16, and the request
    // carries this new total rather than the 6.
    EXPECT_EQ(user().dungeonDatas[0].score, 16);
    EXPECT_EQ(Gold(), 11) << "the season row's clear reward";
    net.ReplyAll();
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent[0].netWorkURLType, Url::POST_UseSeasonDungeonInfo);
    // The values follow in the order season number, new score, the two reward counts and the
    // season pass; each was set to tell it apart from its neighbours.
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseSeasonDungeonInfo, 0), 4);
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseSeasonDungeonInfo, 1), 16);
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseSeasonDungeonInfo, 2), 1);
    EXPECT_EQ(Value<std::int32_t>(Url::POST_UseSeasonDungeonInfo, 3), 2);
    EXPECT_EQ(Value<bool>(Url::POST_UseSeasonDungeonInfo, 4), true);
}

TEST_F(StageRewardPopupTest, AStoryDungeonsFirstClearAdvancesItsKeyAndAReplayOrAnUnknownKeyNothing) {
    struct Case {
        StageType stage;
        const char* stored;
        int progress;
        int played;
        bool first;
    };
    // The dungeon played is number 2: its key is "ip_2" or "destiny_2". Its stage 1 is stage row 21 of
    // the kind, whose first-clear reward is granted (not row 1's, the row of the stage's place).
    for (const Case& c : {Case{StageType::IPStage, "ip_2", 1, 1, true}, Case{StageType::IPStage, "ip_2", 2, 1, false},
                          Case{StageType::DestinyStage, "destiny_2", 1, 1, true},
                          Case{StageType::DestinyStage, "destiny_7", 1, 1, false}}) {
        user().Clear();
        UnitManager::Instance().Clear();
        GameStatic::fictionType = 2;
        GameStatic::fictionStageIndex = c.played;
        // Stage 1 gives row 20 + 1 = 21, so the rows must reach a count of 22, and its first clear
        // pays 500 + 21 = 521 gold.
        user().dungeonStage = 20 + c.played;
        auto& progress = c.stage == StageType::IPStage ? user().ipDungeon : user().destinyDungeon;
        progress.clear();
        progress[c.stored] = c.progress;
        BeginResult(c.stage);
        StageRows(c.stage, 22);
        Open(GameState::Clear);
        net.ReplyAll();
        const Url url = c.stage == StageType::IPStage ? Url::POST_UseIPDungeonInfo : Url::POST_UseDestinyDungeonInfo;
        EXPECT_EQ(Sent(url), c.first ? 1 : 0) << c.stored << " " << c.progress;
        EXPECT_EQ(Gold(), 11 + (c.first ? 521 : 0)) << "the season row's clear reward and row 21's first clear";
        if (!c.first) continue;
        EXPECT_EQ(progress.at(c.stored), 2);
        EXPECT_EQ(Value<std::string>(url, 0), c.stored);
        EXPECT_EQ(Value<std::int32_t>(url, 1), 2);
    }
}

TEST_F(StageRewardPopupTest, ExperienceThatCrossesTwoLevelsPlaysTwoLevelUpsAndOpensTheLevelUpPopupOnce) {
    // The sound system is placed before the battle because the starts of the level-up sound are
    // counted below.
    PlaceSounds();
    BeginResult();
    user().userInfo.userLevel = 1;
    user().userInfo.levelExperience = 0;
    // 72 to reach level 2, then 86 to reach level 3.
    Open(GameState::Fail, 72.0f + 86.0f + 10.0f);
    // After 1.1 seconds the counter still shows the old level, since the levels are played out
    // over time and not set at once.
    Run(1.1f);
    EXPECT_EQ(Text(2), "01");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Text(2), "3");
    EXPECT_EQ(audio().Starts("levelup"), 2);
    EXPECT_TRUE(popup->lvUpEffect->isPlaying());
    // One call with the count 2, not two calls with 1.
    EXPECT_EQ(levelUp->opened, std::vector<int>{2});
    EXPECT_NEAR(popup->images[0]->fillAmount(), 10.0f / 104.0f, 0.02f) << "the rest of the third level";
}

TEST_F(StageRewardPopupTest, TheListShowsUnitsEvenOfCountZeroButNoEmptyAccumulators) {
    BeginResult();
    // The unit is collected first but listed second, so the list follows its own order of kinds
    // and not the order of pickup.
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Unit, 4, 0));
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Scroll, 1, 2));
    // Read before Open, which already adds the two scrolls to the account.
    const int scrolls = user().goodsinfo.experienceScroll[1];
    Open(GameState::Fail);
    ASSERT_EQ(popup->rewardInfos.size(), 2u);
    EXPECT_EQ(popup->rewardInfos[0]->rewardType, RewardType::Scroll);
    EXPECT_EQ(popup->rewardInfos[1]->rewardType, RewardType::Unit);
    Run(0.1f);
    int shown = 0;
    for (const auto& slot : popup->scrollslots)
        shown += slot->activeSelf();
    EXPECT_LE(shown, 1) << "the slots come one by one";
    Run(1.0f);
    for (const auto& slot : popup->scrollslots)
        EXPECT_TRUE(slot->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent(Url::POST_UseNormalCharacts), 1);
    EXPECT_EQ(user().goodsinfo.experienceScroll[1], scrolls + 2);
}

TEST_F(StageRewardPopupTest, TheDoubleGoldButtonGrantsTheRunsGoldTwiceMoreOnceAndLeavesForTheLobby) {
    // An empty lobby scene is registered so that the scene change started by the button has a
    // target.
    engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) {});
    BeginResult();
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Money, 0, 100));
    Open(GameState::Fail);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Gold(), 100);
    // The clock is stopped first, so the time scale of 1 checked below must come from the button.
    MyTime::SetTimeZero();
    popup->ButtonFuntion("AddRewardBtn", "");
    // The first press locks the buttons, so this press and the next have no effect. The claim adds
    // twice the run's 100 gold to the 100 already granted, which makes 300; a second claim would
    // make 500.
    popup->ButtonFuntion("AddRewardBtn", "");
    popup->ButtonFuntion("DoneBtn", "");
    EXPECT_EQ(Gold(), 300) << "one claim of 200 more";
    EXPECT_EQ(MyTime::TimeScale(), 1.0f) << "the clock reset for the lobby";
    EXPECT_TRUE(SceneSystem::Instance().isChanging());
    EXPECT_EQ(GameStatic::nextSceneName, "MainScene");
    for (const auto& button : popup->btns)
        EXPECT_FALSE(button->interactable());
}

TEST_F(StageRewardPopupTest, TheNextButtonEntersTheNextBattleOnceTheButtonsAreUnlocked) {
    BeginResult();
    // Three rows give the cleared stage 0 a following stage to enter.
    StageRows(StageType::CampaignStage, 3);
    Open(GameState::Clear);
    for (const auto& button : popup->btns)
        EXPECT_FALSE(button->interactable()) << button->gameObject()->name << " waits for the experience";
    ASSERT_TRUE(Settle());
    popup->ButtonFuntion("NextBtn", "");
    // A press after the choice is made must not change the destination.
    popup->ButtonFuntion("DoneBtn", "");
    EXPECT_EQ(GameStatic::nextSceneName, "InGameScene");
}

TEST_F(StageRewardPopupTest, AWipedSquadEndsTheBattleInTheFailedResultWithItsTipAndItsLoot) {
    BeginResult();
    items->GetReawrd(std::make_shared<RewardInfo>(RewardType::Money, 0, 25));
    data->playerlastKillEnemyIndex = 3;
    // The loop runs over a copy of the list, so the squad itself may change while its units fall.
    for (const engine::Ref<Player>& unit : std::vector<engine::Ref<Player>>(Squad())) {
        Exposed(*unit);
        unit->SetDie(false);
    }
    // Open is not called here: the battle's own end routine has to offer the extra life and, once
    // that is declined, bring up the result.
    ASSERT_TRUE(world.StepUntil([&] { return stage->addLife->activeSelf(); }, Frames(5.0f))) << "the add-life offer";
    stage->CloseBtn();
    ASSERT_TRUE(world.StepUntil([&] { return popup->popuppanel->activeSelf(); }, Frames(10.0f)));
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_TRUE(Shown("UpgradeBtn"));
    EXPECT_TRUE(tip->tips[1]->activeSelf());
    EXPECT_EQ(tip->tipImages[1]->sprite, tip->tipSprites[5]) << "the tip of enemy 3";
    EXPECT_EQ(Gold(), 25);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StageRewardPopupTest, TheBattlesLevelUpPopupOpensOverTheResultAndGrantsTenEnergyALevel) {
    Hero(3, 1);
    // Begin is called directly instead of BeginResult, so the popup keeps the level-up popup of
    // the scene and levelUp stays null.
    Begin(StageType::CampaignStage);
    net.ReplyAll();
    net.sent.clear();
    user().userInfo.userLevel = 1;
    user().userInfo.levelExperience = 0;
    user().goodsinfo.nowEnergy = 5;
    Open(GameState::Fail, 72.0f + 86.0f + 10.0f);
    ASSERT_TRUE(Settle());
    auto* levelUpPopup = engine::FindObjectOfType<UserLevelUpPopup>();
    ASSERT_NE(levelUpPopup, nullptr);
    EXPECT_TRUE(levelUpPopup->popuppanel->activeSelf());
    // The 168 experience crosses two levels, so 5 + 2 x 10 = 25 energy.
    EXPECT_EQ(user().goodsinfo.nowEnergy, 25);
    net.ReplyAll();
    // The energy request is the last one sent, after those of the result itself.
    EXPECT_EQ(net.sent.back().netWorkURLType, Url::POST_UseEnergy);
    levelUpPopup->ButtonFuntion("CloseBtn", "");
    EXPECT_FALSE(levelUpPopup->popuppanel->activeSelf());
}

} // namespace

} // namespace battle_attack_StageRewardPopupTest
