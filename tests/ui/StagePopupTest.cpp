/*
 * Plays the campaign stage panel in a built lobby and checks its list layout, slot states, stage
 * entry and the sweep paid with energy. Tests set the player's progress and goods before opening
 * the lobby, because the list is laid out from them, and then press buttons with the finger or
 * through a slot's ButtonFuntion. Requests wait in a queue until the test has them answered, which
 * separates what a press does at once from what waits for the reply. Fakes of the party, top bar
 * and level-up notice record what the panel asks of them.
 */
#include "StageScreenTest.h"

#include "popups/shop/RewardSlot.h"
#include "ui/StagePopup.h"
#include "ui/StageSlot.h"

namespace ui_StagePopupTest {

namespace {

using engine::GameObject;

class StagePopupTest : public ui::test::StageScreenTest {
protected:
    StagePopup& stage() { return *screens.stagePopup; }
    StageSlot& Slot(int index) { return *SlotAt<StageSlot>(stage(), index); }
    // Party of one hero for the campaign.
    void GiveParty() { party->members = {OwnHero(0, StageType::CampaignStage, 0)}; }
    // The slots exist only once the lobby is open. Index i is stage i + 1.
    float Y(int index) {
        return stage().scrollslots[static_cast<std::size_t>(index)]->rectTransform()->anchoredPosition().y;
    }
    static bool Shown(const engine::Button& button) { return button.gameObject()->activeSelf(); }
};

TEST_F(StagePopupTest, ANewPlayersListIs336HighWithStageOneCurrentAndNoSweep) {
    OpenLobby();
    // The height is (campaignStage + 2) * 137 + 62, so a new player at 0 gets 2 * 137 + 62 = 336.
    EXPECT_FLOAT_EQ(stage().scrollcontent->rect().height, 336.0f);
    ASSERT_EQ(stage().scrollslots.size(), 300u);
    EXPECT_EQ(Slot(0).stageState, 1);
    EXPECT_EQ(Slot(1).stageState, 0);
    // A slot lies at (index + 1) * 137 minus the content height: -199 for index 0, -62 for index 1
    // and 40764 for index 299. Slots past the first locked one therefore lie above the top of the
    // content.
    EXPECT_FLOAT_EQ(Y(0), 137.0f - 336.0f) << "stage 1 lies lowest";
    EXPECT_FLOAT_EQ(Y(1), -62.0f) << "the first locked stage sits 62 below the top";
    EXPECT_FLOAT_EQ(Y(299), 300 * 137.0f - 336.0f);
    for (int i = 0; i < 300; ++i)
        ASSERT_FALSE(Shown(*Slot(i).btns[1])) << "no stage can be swept yet, stage " << i + 1;
    EXPECT_FALSE(Slot(0).uiObjs[0]->gameObject()->activeSelf()) << "the current stage has no lock";
    EXPECT_TRUE(Slot(1).uiObjs[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(1).btns[0]->interactable());
    EXPECT_EQ(TextOf(Slot(0), 0)->text, "1.Campaign");
    EXPECT_EQ(TextOf(stage(), 3)->text, "1.Campaign");
    EXPECT_EQ(TextOf(stage(), 1)->text, "x5");
}

TEST_F(StagePopupTest, SlotStatesFollowTheFurthestStage) {
    data().userInfo.campaignStage = 5;
    OpenLobby();
    EXPECT_FLOAT_EQ(stage().scrollcontent->rect().height, 7 * 137.0f + 62.0f);
    // A campaignStage of 5 puts indexes 0 to 4 in state 2, which can be swept, index 5 in state 1
    // as the current stage, and the rest in state 0, locked. The rows sit on both sides of each
    // border.
    const struct Case {
        int index, state;
        bool sweep, lock, choosable;
    } cases[] = {{0, 2, true, false, true},
                 {4, 2, true, false, true},
                 {5, 1, false, false, true},
                 {6, 0, false, true, false},
                 {299, 0, false, true, false}};
    for (const Case& c : cases) {
        StageSlot& slot = Slot(c.index);
        EXPECT_EQ(slot.stageState, c.state) << "stage " << c.index + 1;
        EXPECT_EQ(Shown(*slot.btns[1]), c.sweep) << "stage " << c.index + 1;
        EXPECT_EQ(slot.uiObjs[0]->gameObject()->activeSelf(), c.lock) << "stage " << c.index + 1;
        EXPECT_EQ(slot.btns[0]->interactable(), c.choosable) << "stage " << c.index + 1;
    }
}

TEST_F(StagePopupTest, MapPicturesFollowTheMapIndexUpToTheSixth) {
    OpenLobby();
    // Out-of-range indexes are clamped to the six pictures: 7 gives picture 5 and -1 gives picture
    // 0.
    const struct Case { int mapIndex, picture; } cases[] = {{0, 0}, {3, 3}, {5, 5}, {7, 5}, {-1, 0}};
    StageInfo row(0);
    for (const Case& c : cases) {
        row.mapIndex = c.mapIndex;
        EXPECT_EQ(stage().MapPicture(row), stage().pics[static_cast<std::size_t>(c.picture)]) << c.mapIndex;
    }
}

TEST_F(StagePopupTest, EnteringSpendsFiveEnergyAndChangesSceneOnlyOnceTheQueueIsIdle) {
    goods().nowEnergy = 5;
    OpenLobby();
    GiveParty();
    finger.Click("BattleBtn");
    // Nothing has been answered yet, so the checks below see the state in between: energy and
    // units are already set locally, but the scene must still wait.
    world.Step(3);
    EXPECT_EQ(goods().nowEnergy, 0) << "exactly 5 energy enters";
    EXPECT_FALSE(NetWorkManager::Instance().currentLoadCountIsZero());
    EXPECT_FALSE(SceneSystem::Instance().isChanging()) << "the change waits for the request";
    EXPECT_EQ(data().enterUnits.size(), 1u);
    EXPECT_EQ(GameStatic::stageType, StageType::CampaignStage);
    finger.Click("BattleBtn");
    world.Step(2);
    ASSERT_EQ(Answered(), std::vector<NetWorkURLType>{NetWorkURLType::POST_UseEnergy}) << "the second press is ignored";
    EXPECT_EQ(std::get<std::int32_t>(net.sent[0].requestValue.at(0)), 0);
    EXPECT_FALSE(SceneSystem::Instance().isChanging());
    // The reply has emptied the queue, but the panel acts on that only in its next frame, hence no
    // change before this step and one after it.
    world.Step();
    EXPECT_TRUE(SceneRequested("InGameScene"));
    EXPECT_FALSE(stage().startStage);
    // Two presses but one call: the second stopped before asking for the units.
    EXPECT_EQ(party->calls, 1);
    ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "InGameScene"; }, 600));
}

TEST_F(StagePopupTest, AnEntryRefusedForAnEmptyPartyOrLowEnergySpendsNothingAndLetsTheButtonWorkAgain) {
    goods().nowEnergy = 4;
    OpenLobby();
    finger.Click("BattleBtn");
    world.Step(2);
    // Both conditions fail here, as 4 energy is one short of 5. No energy panel opens, so the
    // party is checked before the energy.
    EXPECT_TRUE(topBar->opened.empty()) << "an empty party stops with no message";
    EXPECT_FALSE(stage().startStage);
    GiveParty();
    finger.Click("BattleBtn");
    world.Step(2);
    EXPECT_EQ(topBar->opened, std::vector<int>{0}) << "too little energy opens the energy panel";
    EXPECT_EQ(goods().nowEnergy, 4);
    EXPECT_TRUE(Answered().empty());
    // A refusal must clear startStage; left set, it would block the next press as a running entry
    // does.
    EXPECT_FALSE(stage().startStage);
    EXPECT_EQ(party->calls, 2);
}

TEST_F(StagePopupTest, OpeningTheListMovesItToTheChosenStageAndAStagePressChoosesIt) {
    data().userInfo.campaignStage = 20;
    data().choiceStage = 20;
    OpenLobby();
    finger.Click("StageBtn");
    world.Step();
    EXPECT_TRUE(stage().popupActive());
    // The scroll offset is 143 for each stage, a number separate from the 137 between slots:
    // choiceStage 20 gives -143 * 21 = -3003.
    EXPECT_FLOAT_EQ(stage().scrollcontent->localPosition().y, -143.0f * 21);
    Slot(7).ButtonFuntion("Stage", "");
    // The choice is stored as the index, 7, while the title shows the stage number, 8.
    EXPECT_EQ(data().choiceStage, 7);
    EXPECT_FALSE(stage().popupActive());
    EXPECT_EQ(TextOf(stage(), 3)->text, "8.Campaign");
    EXPECT_EQ(stage().images[0]->sprite, Slot(7).images[0]->sprite);
}

TEST_F(StagePopupTest, ASweepForTenEnergyGrantsTheFurthestStagesAmountsAndCountsEachLevel) {
    data().userInfo.campaignStage = 200;
    data().userInfo.userLevel = 0;
    data().userInfo.levelExperience = 50;
    goods().nowEnergy = 10;
    goods().gold = 0;
    OpenLobby();
    // 50 + 220 experience crosses the levels needing 60, 72 and 86 and stops within the 104 of the next.
    Slot(3).ButtonFuntion("FreeClearBtn", "");
    Slot(150).ButtonFuntion("FreeClearBtn", "");
    world.Step();
    EXPECT_TRUE(stage().FreeClearStagePopup->activeSelf());
    EXPECT_EQ(goods().nowEnergy, 0) << "the second press found a sweep running";
    // The amount comes from campaignStage, not from the pressed slot: 200 * 10 + 500 = 2500,
    // although index 3 was pressed.
    EXPECT_EQ(goods().gold, 200 * 10 + 500);
    auto* gold = dynamic_cast<RewardSlot*>(stage().rewardSlots[1].get());
    auto* exp = dynamic_cast<RewardSlot*>(stage().rewardSlots[0].get());
    ASSERT_TRUE(gold->ThisRewardInfo() && exp->ThisRewardInfo());
    EXPECT_EQ(gold->ThisRewardInfo()->rewardCount, 2500);
    EXPECT_EQ(exp->ThisRewardInfo()->rewardType, RewardType::ETC);
    EXPECT_EQ(exp->ThisRewardInfo()->rewardCount, 220);
    // The server answers as requests come: the level reply lets the bar fill.
    ASSERT_TRUE(world.StepUntil(
        [&] {
            net.ReplyAll();
            return !levelUp->opened.empty();
        },
        600));
    // 50 + 220 = 270, less 60, 72 and 86, leaves 52, which is short of 104, hence three levels.
    EXPECT_EQ(levelUp->opened, std::vector<int>{3}) << "one popup with the total";
    EXPECT_EQ(stage().levelUp, 3);
    EXPECT_EQ(TextOf(stage(), 8)->text, "3");
    EXPECT_EQ(topBar->refreshed, 1);
    // Three levels were gained, but the level and experience go out in a single request.
    const std::vector<NetWorkURLType> sent = net.Endpoints();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), NetWorkURLType::POST_UseEnergy), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), NetWorkURLType::POST_UserLevelAndExpProcess), 1);
    Slot(3).ButtonFuntion("FreeClearBtn", "");
    world.Step();
    // The list has just this one entry, so the press made during the running sweep opened no
    // energy panel, although energy was already 0. The running check comes before the energy
    // check.
    EXPECT_EQ(topBar->opened, std::vector<int>{0}) << "the next sweep finds too little energy";
}

} // namespace

} // namespace ui_StagePopupTest
