// The lobby's hero tab against the local game server: a hero unlocked from its pieces, levelled up
// and tiered up by clicks, with the real request queue, transport and reply conversion; the next
// login downloads the same heroes.
#include "LobbyEndToEnd.h"

#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroPopup.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_HeroEndToEndTest {
namespace {

using engine::test::UiDriver;
using network::test::GameWorld;

// What the hero list holds of one hero.
struct HeroState {
    bool own;
    int level, tier, pieces;
    bool operator==(const HeroState&) const = default;
};
std::vector<HeroState> Heroes() {
    std::vector<HeroState> heroes;
    for (const std::shared_ptr<Unit>& hero : UserData::Instance().heroList)
        heroes.push_back({hero->isOwn, hero->level, hero->tier, hero->piece});
    return heroes;
}

class HeroEndToEndTest : public LobbyEndToEnd {
protected:
    void ClickSlot(HeroPopup& heroes, int hero) {
        for (const auto& listed : heroes.scrollslots)
            if (HeroSlot* slot = listed->GetComponent<HeroSlot>(); slot->unit->index == hero) {
                game->finger.Click(UiDriver::ScreenPoint(*slot->btns[0]->gameObject()));
                game->Step();
                return;
            }
        FAIL() << "hero " << hero << " is not listed";
    }
};

TEST_F(HeroEndToEndTest, TheNextLoginDownloadsTheHeroesAsTheHeroTabLeftThem) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0, gains some
    // account levels, and earns 50 pieces of hero 3 and 10 hero scrolls.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    // Each run starts from a player state of its own.
    const auto data = []() -> UserData& { return UserData::Instance(); };
    ASSERT_FALSE(data().heroList[3]->isOwn);
    data().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    ReportLobbyTutorialsDone();
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {1000});
    data().heroList[3]->piece = 50;
    data().heroList[3]->SaveHero();
    data().goodsinfo.experienceScroll[1] = 10;
    data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    ASSERT_TRUE(Idle());
    ASSERT_GE(data().userInfo.userLevel, 3);

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    ASSERT_EQ(data().heroList[3]->piece, 50);
    Click("HeroTogle");
    auto& heroes = *GlobalData::FindObjectScript<HeroPopup>("HeroPopup");
    ASSERT_TRUE(heroes.popupActive());

    // Unlock: 10 pieces, and the reveal plays over the lobby until its button closes it.
    ClickSlot(heroes, 3);
    ASSERT_TRUE(heroes.isOwnPopup->activeSelf());
    Click("IsOwnBtn");
    GetCharAnimation& card = *heroes.getCharAnimation;
    ASSERT_TRUE(game->StepUntil([&card] { return card.btns[0]->activeSelf(); }, 600));
    Click("GetCharCloseBtn");

    // Selected, it levels up on 2 scrolls and tiers up on 20 pieces.
    ClickSlot(heroes, 3);
    ASSERT_EQ(heroes.ChoiceHeroUnit()->unit->index, 3);
    Click("LevelUpBtn");
    Click("TierUpBtn");
    const HeroState expected{true, 2, 1, 20};
    EXPECT_EQ(Heroes()[3], expected);
    EXPECT_EQ(data().goodsinfo.experienceScroll[1], 8);
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][3]->count, 20) << "the piece material follows the hero";
    const std::vector<HeroState> before = Heroes();
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    // The next login with the stored token.
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(Heroes(), before);
    EXPECT_EQ(Heroes()[3], expected);
    EXPECT_EQ(data().goodsinfo.experienceScroll[1], 8);
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][3]->count, 20);
}

} // namespace
} // namespace gameserver::test::gameserver_HeroEndToEndTest
