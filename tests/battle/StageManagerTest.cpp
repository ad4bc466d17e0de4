#include "StageFlowTest.h"

#include "battle/field/ScrollMap.h"
#include "battle/hud/InGameUI.h"
#include "common/BaseSave.h"
#include "common/MyTime.h"
#include "engine/core/Debug.h"

#include <map>

namespace battle_StageManagerTest {

namespace {

using battle::test::StageFlowTest;
using engine::GameObject;

class StageManagerTest : public StageFlowTest {
protected:
    // A scene without the panel counts as hidden, so kinds that make no offer can be checked the
    // same way.
    bool PanelShown() const { return stage->addLife && stage->addLife->activeSelf(); }
    // Runs the click handler at once, without touch input or a frame: 0 revives one unit, 1
    // revives up to five, 2 gives up.
    void Press(int choice) { stage->addLifeBtns[static_cast<std::size_t>(choice)]->onClick.Invoke(); }
    // Asks the manager on each call and is null until a boss has come, so check it before
    // dereferencing.
    Enemy* Boss() const { return stage->BossUnit(); }
};

TEST_F(StageManagerTest, EachStageKindEndsByItsOwnRule) {
    // What the test does to the stage. None wipes the squad too, but expects no ending to follow.
    enum class End { BossDeath, Wipe, None };
    struct Case {
        StageType type;
        End end;
        GameState outcome;
        // Not read for the campaign, whose boss is forced by the raised start budget and checked
        // separately.
        bool bossAtStart;
    };
    const std::vector<Case> cases{
        {StageType::CampaignStage, End::BossDeath, GameState::Clear, false},
        {StageType::DestinyStage, End::BossDeath, GameState::Clear, true},
        {StageType::IPStage, End::BossDeath, GameState::Clear, true},
        {StageType::DestinyStage, End::Wipe, GameState::Fail, true},
        {StageType::IPStage, End::Wipe, GameState::Fail, true},
        {StageType::Season, End::Wipe, GameState::Fail, false},
        {StageType::Weekly, End::Wipe, GameState::Fail, false},
        {StageType::Endless, End::Wipe, GameState::Fail, false},
        {StageType::Tutorial, End::None, GameState::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.end == End::Wipe ? " wipe" : " boss"));
        // The campaign's boss comes once the budget has reached its threshold.
        Row(StageType::CampaignStage).startRatio = 150.0f;
        // Starting from 3 tells the outcomes apart: a clear resets the count to 0 and a failure
        // makes it 4. From 0, a clear would look the same as a count left untouched.
        GameStatic::loseGameCount = 3;
        Begin(c.type);
        EXPECT_EQ(GameStatic::gameClear, GameState::None);
        EXPECT_TRUE(GameStatic::isPlayGame);
        if (c.type == StageType::CampaignStage) {
            ASSERT_NE(Boss(), nullptr) << "the budget is past the threshold: the campaign boss arrives";
        } else {
            EXPECT_EQ(Boss() != nullptr, c.bossAtStart);
        }
        // Twice the 5 s allowed below for the result, so an ending begun by the load itself would
        // show up here.
        world.Step(Frames(10.0f));
        EXPECT_EQ(result->opens, 0) << "nothing ends a stage by itself";
        if (c.end == End::BossDeath) Boss()->die = true;
        if (c.end == End::Wipe || c.end == End::None) squad->Wipe();
        if (c.end == End::None) {
            world.Step(Frames(30.0f));
            EXPECT_EQ(result->opens, 0);
            EXPECT_TRUE(GameStatic::isPlayGame) << "the tutorial's script ends it, not the stage manager";
            EXPECT_FALSE(PanelShown());
            // Without an ending there is no outcome or shutdown to check, so the tutorial skips
            // the rest.
            continue;
        }
        ASSERT_TRUE(UntilResult(5.0f)) << "the result opens a few seconds after the end";
        EXPECT_EQ(GameStatic::gameClear, c.outcome);
        EXPECT_EQ(GameStatic::loseGameCount, c.outcome == GameState::Clear ? 0 : 4);
        EXPECT_FALSE(PanelShown()) << "no add-life offer outside the campaign";
        world.Step(Frames(0.5f));
        EXPECT_FALSE(stage->enabled());
        EXPECT_FALSE(GameStatic::isPlayGame);
        EXPECT_EQ(squad->gameOvers, 1);
        EXPECT_EQ(enemies->checks, 1);
        // Comparing the whole list checks both that there was a single call and that its flag is
        // true just for a clear.
        EXPECT_EQ(enemies->gameOvers, std::vector<bool>{c.outcome == GameState::Clear});
        EXPECT_EQ(cards->closes, 1);
        EXPECT_FALSE(data->playGame);
        world.Step(Frames(3.0f));
        EXPECT_EQ(result->opens, 1) << "the ending runs once";
    }
}

TEST_F(StageManagerTest, TheClearCollectsTheFieldInSlowMotionAndRecordsTheBossHealthLeft) {
    Row(StageType::DestinyStage).bossRatio = 40.0f;
    Begin(StageType::DestinyStage);
    EXPECT_EQ(enemies->bossKinds, std::vector<int>{41});
    ASSERT_EQ(enemies->spawned.size(), 1u);
    // The boss's place is checked against a box rather than a point: x from -5 to 5, y from 6 to
    // 10.
    const engine::Vector3 at = enemies->spawned[0].second;
    EXPECT_TRUE(at.x >= -5.0f && at.x <= 5.0f && at.y >= 6.0f && at.y <= 10.0f);
    // The row's 40 comes on top of the 10 already in the budget, giving 50.
    EXPECT_DOUBLE_EQ(data->totalRatio, 50.0) << "the budget is raised by the boss's threshold";
    EXPECT_TRUE(data->isCreateBoss);
    EXPECT_TRUE(stage->inGameUI->uiObjs[0]->gameObject()->activeSelf()) << "the boss group shows from the start";
    // Set before the death, because the bar's fill at that moment is what the ending records as
    // the stage value.
    Boss()->myHpBar->SetFillAmount(0.25f);
    Boss()->die = true;
    // Stands for a battle running at double speed, which the ending has to bring back to 1. The
    // game clock checked below is a separate scale.
    engine::Time::SetTimeScale(2.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(GameStatic::stageValue, 0.25f);
    EXPECT_LT(MyTime::TimeScale(), 0.1f) << "the game clock restarts from 0";
    world.Step(Frames(0.95f));
    EXPECT_EQ(loot->collectedAll, 1) << "the field's pickups fly to the squad 0.9 s in";
    EXPECT_GT(MyTime::TimeScale(), 0.9f);
    ASSERT_TRUE(UntilResult(5.0f));
    // The ending has saved the kill count by the time the result opens. It is read back as a
    // 32-bit integer, the type this check relies on.
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("KillSlime"), UserData::Instance().killSlimeCount);
}

TEST_F(StageManagerTest, ACampaignWipeOffersOneAddLifeThatFreezesTheFieldAndFailsAfterTwentyFiveSeconds) {
    // Goes before Begin, since the panel's labels are read right after it and must already have
    // their words.
    LoadShippedWords();
    Begin(StageType::CampaignStage);
    EXPECT_EQ(stage->addLifeTexts[0]->text, "Revive");
    EXPECT_EQ(enemies->limitRatio, 100.0f);
    auto* tile = engine::FindObjectOfType<ScrollMap>();
    ASSERT_NE(tile, nullptr);
    squad->Wipe();
    world.Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f) << "the battle freezes";
    // Taken once the freeze has begun, so any later scrolling would change it.
    const float height = tile->transform()->position().y;
    // The countdown runs on although the game clock stands at 0. The seconds shown are rounded up:
    // after 24.5 of 25 s, 0.5 is left and reads 1; 0.6 s later the time is out and it reads 0.
    world.Step(Frames(24.5f));
    EXPECT_EQ(tile->transform()->position().y, height) << "the field does not move";
    EXPECT_EQ(stage->addLifeTimeText->text, "1");
    EXPECT_EQ(GameStatic::gameClear, GameState::None);
    world.Step(Frames(0.6f));
    EXPECT_EQ(stage->addLifeTimeText->text, "0");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    ASSERT_TRUE(UntilResult(3.0f));
    // The list fixes the order as well as the content: one begin, one play, one failed finish and
    // nothing more.
    EXPECT_EQ(stageAnalytics.sent, (std::vector<std::string>{"begin 0", "play 0", "finish 0 fail"}));
}

TEST_F(StageManagerTest, OneRevivalBringsBackTheLastFallenAndTheNextWipeEndsAtOnce) {
    Begin(StageType::CampaignStage, 2);
    Player* first = UnitManager::Instance().players[0].get();
    Player* second = UnitManager::Instance().players[1].get();
    // The squad's second member falls before its first, so the last to fall differs from the last
    // in the squad and the revival can't pass by following squad order.
    squad->Fall(*second);
    squad->Fall(*first);
    world.Step(Frames(2.0f));
    ASSERT_TRUE(PanelShown());
    Press(0);
    EXPECT_EQ(squad->revived.size(), 1u);
    EXPECT_EQ(squad->revived[0].get(), first) << "the most recent to fall returns";
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"ResurrectionOne"});
    // Longer than a result takes to open after a failure, which shows that the revival really
    // called the ending off.
    world.Step(Frames(5.0f));
    EXPECT_EQ(result->opens, 0);
    squad->Fall(*first);
    world.Step();
    EXPECT_FALSE(PanelShown()) << "no second offer";
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_TRUE(UntilResult(3.0f));
}

TEST_F(StageManagerTest, FiveRevivalsBringBackTheHighestDpsFirst) {
    struct Case {
        std::vector<float> fallenDps;
        std::vector<float> revivedDps;
    };
    // Three fallen are fewer than five, so all return. Of seven, the best five return and the
    // units with 10 and 5 stay down; the two with 70 test how a tie is settled.
    const std::vector<Case> cases{
        {{30.0f, 90.0f, 60.0f}, {90.0f, 60.0f, 30.0f}},
        {{10.0f, 70.0f, 20.0f, 70.0f, 50.0f, 5.0f, 40.0f}, {70.0f, 70.0f, 50.0f, 40.0f, 20.0f}}};
    for (const Case& c : cases) {
        // Starts with no unit, so the fallen are exactly those joined below with a chosen DPS.
        Begin(StageType::CampaignStage, 0);
        std::map<const Player*, int> order;
        for (float dps : c.fallenDps) {
            Player* unit = squad->Join(dps);
            // The right side is evaluated before the entry is inserted, so the numbers run 0, 1, 2
            // in joining order.
            order[unit] = static_cast<int>(order.size());
        }
        squad->Wipe();
        world.Step();
        ASSERT_TRUE(PanelShown());
        Press(1);
        std::vector<float> revived;
        for (const engine::Ref<Player>& unit : squad->revived)
            revived.push_back(unit->dps);
        EXPECT_EQ(revived, c.revivedDps);
        // Only this case holds a tie: the units joined as numbers 1 and 3 both have 70, and number
        // 1 must return first.
        if (c.fallenDps.size() == 7) {
            EXPECT_LT(order[squad->revived[0].get()], order[squad->revived[1].get()]) << "equal DPS keep their order";
        }
        EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
        EXPECT_TRUE(GameStatic::isPlayGame);
    }
}

TEST_F(StageManagerTest, ARevivalReleasesOnlyThePauseTheCountdownTook) {
    Begin(StageType::Tutorial);
    // Another holder (a dialogue, a card choice) has the game clock paused.
    MyTime::SetTimeZero();
    // No countdown has run, so the revival has no pause of its own to give back and the one taken
    // above must hold.
    stage->FiveResurrection();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f) << "the tutorial's restart releases no pause";
    // Gives back the test's own pause, so the campaign half starts with the clock running.
    MyTime::SetTimeOne();

    Begin(StageType::CampaignStage);
    squad->Wipe();
    world.Step();
    // Pauses add up: the countdown holds one and this is the second. The revival releases one,
    // leaving the clock at 0, and the last SetTimeOne frees it.
    MyTime::SetTimeZero();
    Press(1);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f) << "the other holder's pause stays";
    MyTime::SetTimeOne();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(StageManagerTest, OneRevivalWithNobodyFallenRevivesNothingAndTheStageFails) {
    Begin(StageType::CampaignStage);
    squad->Wipe();
    world.Step();
    // Emptied after the panel has opened, so the button finds nobody to revive while the offer
    // stands.
    squad->fallen.clear();
    Press(0);
    EXPECT_TRUE(squad->revived.empty());
    EXPECT_TRUE(PanelShown()) << "the offer and its countdown go on";
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    // Just past the 25 s countdown, which the fruitless press neither stopped nor restarted.
    world.Step(Frames(25.5f));
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_TRUE(UntilResult(3.0f));
}

TEST_F(StageManagerTest, GivingUpTheOfferEndsTheStageAsFailed) {
    Begin(StageType::CampaignStage);
    squad->Wipe();
    world.Step();
    Press(2);
    EXPECT_FALSE(PanelShown());
    // Checked with no frame in between: the button's handler decides the outcome itself.
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_TRUE(UntilResult(3.0f));
    EXPECT_TRUE(squad->revived.empty());
}

TEST_F(StageManagerTest, ACampaignBossAlreadyDueAtTheStartArrivesOnTheFirstFrameWithItsMusic) {
    PlaceSoundSystem();
    Row(StageType::CampaignStage).startRatio = 120.0f;
    Begin(StageType::CampaignStage);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_TRUE(Boss()->isMainBoss);
    EXPECT_TRUE(data->isCreateBoss);
    // The boss costs 100: the spendable budget drops from 120 to 20, while the total keeps its
    // 120.
    EXPECT_DOUBLE_EQ(data->currentRatio, 20.0) << "the boss is paid from the spendable budget";
    EXPECT_DOUBLE_EQ(data->totalRatio, 120.0);
    EXPECT_TRUE(stage->bossAlert->activeSelf());
    EXPECT_TRUE(stage->inGameUI->uiObjs[0]->gameObject()->activeSelf());
    world.Step(Frames(4.0f));
    EXPECT_EQ(audio().Starts("boss"), 1);
    // Either battle track may be picked, so the two counts are added: a sum of 1 means one of them
    // started, once.
    EXPECT_EQ(audio().Starts("battle1") + audio().Starts("battle2"), 1) << "the stage's own music came first";
    EXPECT_EQ(audio().Playing("boss"), 1);
    EXPECT_EQ(audio().Playing("battle1") + audio().Playing("battle2"), 0) << "the boss music replaced it";
    EXPECT_FALSE(stage->bossAlert->activeSelf()) << "the warning goes after a while";
    EXPECT_EQ(enemies->spawned.size(), 1u) << "one boss";
}

TEST_F(StageManagerTest, AWeeklyRunEndsWhenItsTimerShowsZero) {
    Begin(StageType::Weekly);
    EXPECT_TRUE(stage->limitTimeObj->activeSelf());
    // The limit is 120 s and the display rounds down, so the two frames of Begin already bring it
    // to 01:59.
    EXPECT_EQ(stage->limitTimeText->text, "01:59");
    world.Step(Frames(60.0f));
    EXPECT_EQ(stage->limitTimeText->text, "00:59");
    MyTime::SetTimeZero();
    world.Step(Frames(5.0f));
    EXPECT_EQ(stage->limitTimeText->text, "00:59") << "the limit counts the game clock";
    // Without this the limit would stay frozen and the wait below would run out. Just under 60 s
    // remain, so 61 s are enough.
    MyTime::SetTimeOne();
    ASSERT_TRUE(world.StepUntil([] { return GameStatic::gameClear != GameState::None; }, Frames(61.0f)));
    EXPECT_EQ(stage->limitTimeText->text, "00:00");
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_FALSE(UnitManager::Instance().players.empty()) << "the squad was alive";
    EXPECT_TRUE(UntilResult(3.0f));
}

TEST_F(StageManagerTest, TheStartCountsTheDailyQuestsAndAchievementsOfItsKind) {
    struct Case {
        StageType type;
        DailyQuestType daily;
        std::optional<AchieveMentType> achievement;
    };
    for (const Case& c : {Case{StageType::CampaignStage, DailyQuestType::CampaignPlay, std::nullopt},
                          Case{StageType::Season, DailyQuestType::SeasonPlay, AchieveMentType::SeasonPlay},
                          Case{StageType::Weekly, DailyQuestType::WeeklyPlay, AchieveMentType::WeeklyPlay},
                          Case{StageType::Endless, DailyQuestType::EndlessPlay, AchieveMentType::EndlessPlay}}) {
        // Clears the counters before Begin, which does the counting, so each case expects exactly
        // 1.
        UserData::Instance().Clear();
        Begin(c.type);
        UserData& user = UserData::Instance();
        EXPECT_EQ(user.questList[QuestType::Daily][static_cast<std::size_t>(c.daily)].currentClearValue, 1);
        // A kind without a value skips this check; it does not assert that no achievement rose.
        if (c.achievement) {
            EXPECT_EQ(
                user.questList[QuestType::AchieveMent][static_cast<std::size_t>(*c.achievement)].currentClearValue, 1);
        }
    }
}

TEST_F(StageManagerTest, AChosenStageTheTableLacksIsReportedAndTheBattleStillRuns) {
    // Must exist before Begin, because the errors are logged while the battle loads and starts.
    engine::LogCapture log;
    UserData::Instance().choiceStage = 99;
    Begin(StageType::CampaignStage);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no row 99 for stage kind 0"), 3)
        << "the flow, the HUD and the weather";
    world.Step(60);
    EXPECT_TRUE(GameStatic::isPlayGame);
    // The play flag alone could stay set in a stalled battle; the distance shows that the field
    // really scrolled.
    EXPECT_GT(data->moveDistance, 1.5f);
}

TEST_F(StageManagerTest, TheTutorialsBossStepMakesTheLastEnemyTheBossWhoseHealthTheHudShows) {
    Begin(StageType::Tutorial);
    // Two enemies are placed so that taking the last one can be told from taking the first.
    enemies->SpawnEnemy(7, {0.0f, 8.0f, 0.0f});
    enemies->SpawnEnemy(41, {0.0f, 9.0f, 0.0f});
    stage->SetTutorial();
    EXPECT_EQ(stage->BossUnit(), enemies->Last());
    EXPECT_TRUE(data->isCreateBoss);
    stage->BossUnit()->myHpBar->SetFillAmount(0.4f);
    world.Step();
    EXPECT_FLOAT_EQ(stage->inGameUI->images[3]->fillAmount(), 0.4f);
    stage->BossUnit()->die = true;
    // The same 5 s within which the other kinds must open their result.
    world.Step(Frames(5.0f));
    EXPECT_EQ(result->opens, 0) << "even its boss's death does not end the tutorial here";
}

TEST_F(StageManagerTest, TheEndClearsTheEnteringUnitsMarks) {
    auto unit = std::make_shared<CommonStatusInfo>();
    unit->enterCheck = true;
    Begin(StageType::Season);
    // Set after Begin, so nothing done at the start can clear the mark and the ending alone
    // accounts for it.
    UserData::Instance().enterUnits = {unit};
    squad->Wipe();
    world.Step();
    EXPECT_FALSE(unit->enterCheck);
}

} // namespace

} // namespace battle_StageManagerTest
