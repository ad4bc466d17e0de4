// A new player's first tutorial battle against the local game server: the login leads into the
// tutorial scene, scripted touches play it through into the lobby, and the server's starting tickets
// arrive with the reply. The new player then seats a unit of the account in the campaign party, as
// the party screen offers, and enters the first campaign stage from the stage panel, where the
// control drill runs while the battle goes on and scripted touches play it to the stage's start tip.
#include "LobbyRun.h"
#include "LobbyTutorialsDone.h"

#include "battle/BattleRunner.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/loot/RescueManager.h"
#include "battle/result/TipPopup.h"
#include "common/GameDefine.h"
#include "engine/formats/Json.h"
#include "network/NetWorkEndpoints.h"
#include "popups/party/PartyPopup.h"
#include "popups/party/PartySlot.h"
#include "tutorial/HelperTutorial.h"
#include "tutorial/TutorialPlayer.h"
#include "ui/MainPopup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gameserver::test::gameserver_TutorialEndToEndTest {
namespace {

using tutorial::test::TutorialPlayer;

class TutorialEndToEndTest : public LobbyRun {
protected:
    ~TutorialEndToEndTest() override { GameStatic::isAutoMode = false; }

    // The campaign party place of the server's record of normal unit row `row`; none when the
    // server lists no such unit.
    std::optional<int> ServerCampaignPlace(int row) const {
        const NetWorkEndpoint& endpoint = *FindNetWorkEndpoint(NetWorkURLType::Get_NormalCharacts);
        const HttpAnswer answer = server->Handle({"GET", std::string(endpoint.path), data().token, ""});
        const engine::Result<engine::Json> reply = engine::Json::Parse(answer.body);
        if (!reply || reply.Value().GetInt("statusCode") != 200) {
            ADD_FAILURE() << "the unit list: " << answer.body;
            return std::nullopt;
        }
        const engine::Json kinds = reply.Value().GetObject("body");
        for (int kind = 0; kind < GameDefine::NormalUnitSize; ++kind) {
            const std::optional<engine::Json> units = kinds.Get(std::to_string(kind));
            for (std::size_t i = 0; units && i < units->Size(); ++i)
                if (units->At(i).GetInt("index") == row) return units->At(i).GetInt("slot0");
        }
        return std::nullopt;
    }

    // The drill component of the battle scene, shown or not.
    static HelperTutorial* Drill() {
        for (HelperTutorial* drill : engine::FindObjectsOfType<HelperTutorial>(true))
            return drill;
        return nullptr;
    }
};

TEST_F(TutorialEndToEndTest, ANewPlayerPlaysTheTutorialIntoTheLobbyAndTheFirstCampaignStagesDrill) {
    ASSERT_TRUE(Run("TutorialScene", {{"ShowSoftTestVersion", "0"}, {"ShouldTutorialFirst", "true"}}))
        << "the active scene is " << network::test::GameWorld::ActiveScene();
    TutorialStage* stage = engine::FindObjectOfType<TutorialStage>();
    ASSERT_NE(stage, nullptr);
    // The lobby's guided tutorials are played elsewhere; here the player finds the lobby free.
    ReportLobbyTutorialsDone();
    const auto before = goods().tiket;
    ASSERT_EQ(before[1], 10) << "a new account's tickets";
    // The scripted player takes the first reward card whenever a choice is offered.
    battle::test::BattlePopups popups;
    TutorialPlayer player{[this, &popups](int frames) {
        game->Step(frames);
        if (popups.CardChoice()) game->finger.Click("CardSlot0");
    }};
    player.PlayThrough(*stage, true);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(game->ArriveIn("MainScene", 3000)) << "the active scene is " << network::test::GameWorld::ActiveScene();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(goods().tiket[1], 10) << "the normal tickets the server stored: totals, not additions";
    EXPECT_EQ(goods().tiket[2], 10) << "the epic tickets";
    EXPECT_EQ(goods().experienceScroll, (std::array<int, 2>{0, 0})) << "the scrolls' totals";
    EXPECT_EQ(goods().tiket[0], 0);
    EXPECT_EQ(goods().tiket[3], 0);

    std::vector<std::string> steps;
    for (const std::string& name : game->Events())
        if (name.starts_with("QV_Tutorial_")) steps.push_back(name);
    EXPECT_EQ(steps, (std::vector<std::string>{"QV_Tutorial_TouchMove", "QV_Tutorial_RescuePlayer",
                                               "QV_Tutorial_ChoiceInputTypeAndDash", "QV_Tutorial_DashControlSelected",
                                               "QV_Tutorial_KillBoss", "QV_Tutorial_Clear"}));
    for (const char* name : {"QV_Tutorial_DashControlSelected", "QV_Tutorial_KillBoss", "QV_Tutorial_Clear"}) {
        const auto data = game->EventData(name);
        ASSERT_TRUE(data && data->Find("DashControl")) << name;
        EXPECT_EQ(data->Find("DashControl")->AsText(), "DirectTwo") << name;
    }
    EXPECT_FALSE(game->EventData("QV_Tutorial_TouchMove")->Contains("DashControl"));

    // The tutorial leaves the campaign party empty: the account owns the three normal units of a new
    // account and no hero, none of them seated, so the battle button would start nothing yet.
    const auto* lobby = engine::FindObjectOfType<MainPopup>();
    ASSERT_NE(lobby, nullptr);
    for (int kind = 0; kind < 3; ++kind) {
        const UserData::ItemList& copies = data().ownItemList[ItemType::Unit][kind];
        ASSERT_EQ(copies.size(), 1u) << "normal unit " << kind;
        EXPECT_EQ((*copies.front()->slotIndexs)[static_cast<std::size_t>(StageType::CampaignStage)], -1);
    }
    for (const auto& hero : data().heroList)
        EXPECT_FALSE(hero->isOwn) << "hero " << hero->index;
    for (const auto& member : lobby->slotUnits)
        EXPECT_EQ(member, nullptr) << "an empty campaign party";

    // The party screen: the first place, then the list's first unit; the server keeps the place.
    Click("ParttySettingBtn");
    auto* party = engine::FindObjectOfType<PartyPopup>();
    ASSERT_TRUE(party && party->popupActive()) << "the party screen opened";
    ASSERT_EQ(party->scrollslots.size(), 3u) << "the three owned units listed";
    Click("Hero1Btn");
    const std::shared_ptr<CommonStatusInfo> seated = party->scrollslots[0]->GetComponent<PartySlot>()->unit;
    Click(*party->scrollslots[0]->GetComponent<PartySlot>()->btns[0]->gameObject());
    ASSERT_EQ(party->SlotUnits()[0], seated) << "the first place holds the unit";
    EXPECT_EQ(ServerCampaignPlace(seated->severTableIndex), 0) << "the server's record of the unit";
    Click("DoneBtn");
    ASSERT_TRUE(lobby->popupActive());
    EXPECT_EQ(lobby->slotUnits[0], seated) << "the lobby shows the party";

    // The stage panel's battle button enters the first campaign stage with that party.
    Click("StageBtn");
    Click("DoneBtn");
    const int energy = goods().nowEnergy;
    game->finger.Click("BattleBtn");
    ASSERT_TRUE(game->ArriveIn("InGameScene", 3000))
        << "the active scene is " << network::test::GameWorld::ActiveScene();
    EXPECT_EQ(goods().nowEnergy, energy - 5);
    EXPECT_EQ(data().choiceStage, 0);
    EXPECT_EQ(GameStatic::stageType, StageType::CampaignStage);
    ASSERT_EQ(data().enterUnits.size(), 1u);
    EXPECT_EQ(data().enterUnits[0], seated);

    // The control drill starts with the battle and waits in its drag drill, while the battle's own
    // spawners run and the game clock runs at its own pace.
    // The drag drill's step that waits for a held drag.
    constexpr int DragStep = 1;
    HelperTutorial* drill = Drill();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(player.Until([drill] { return TutorialPlayer::Shown(drill->tutorialPopup); }, 3.0f))
        << "the drag drill starts";
    EXPECT_TRUE(drill->gameObject()->activeInHierarchy());
    EXPECT_EQ(drill->tutorialIndex, TutorialDrill::TutorialChapterName::TouchMove);
    EXPECT_EQ(drill->isTutoPlaying, DragStep) << "the drag drill waits for a held drag";
    EXPECT_FALSE(drill->isClearInputTutorial);
    const auto* enemies = engine::FindObjectOfType<EnemyManager>();
    const auto* rescues = engine::FindObjectOfType<RescueManager>();
    ASSERT_TRUE(enemies && rescues);
    EXPECT_TRUE(enemies->isCreateMonster);
    EXPECT_TRUE(rescues->isCreateUnit);
    EXPECT_EQ(MyTime::TimeScale(), 1.0f) << "the drill does not hold the clock";
    // New enemies keep coming while the drill waits.
    const std::vector<engine::Ref<Enemy>> present = UnitManager::Instance().enemys;
    const auto spawned = [&present] {
        for (const engine::Ref<Enemy>& enemy : UnitManager::Instance().enemys)
            if (std::find(present.begin(), present.end(), enemy) == present.end()) return true;
        return false;
    };
    EXPECT_TRUE(player.Until(spawned, 20.0f))
        << "the battle's spawner adds enemies; " << present.size() << " at the drill's start";
    EXPECT_EQ(drill->isTutoPlaying, DragStep) << "still waiting: the battle did not end the drill";

    // Scripted touches: the held drag, the two-hand choice, the move and the dash drill.
    player.HoldDrag(TutorialPlayer::Centre(*drill->triggerObjects[0]), 1.3f);
    player.PlayControlDrills(*drill, [&player, drill](int step) {
        return player.Until([drill, step] { return drill->isTutoPlaying == step; }, 10.0f);
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(player.Until([drill] { return drill->isClearInputTutorial; }, 3.0f)) << "the dash drill ends";
    EXPECT_EQ(engine::FindObjectOfType<InputManager>()->touchType, TouchType::DirectTwo);
    EXPECT_FALSE(drill->gameObject()->activeSelf()) << "the drill is gone";
    const auto* tip = engine::FindObjectOfType<TipPopup>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(player.Until([tip] { return tip->tips[0] && tip->tips[0]->activeInHierarchy(); }, 1.0f))
        << "the stage's start tip";
    EXPECT_TRUE(enemies->isCreateMonster) << "no spawner switched";
    EXPECT_EQ(GameStatic::gameClear, GameState::None) << "the battle goes on";
    ExpectNoFailure();
}

} // namespace
} // namespace gameserver::test::gameserver_TutorialEndToEndTest
