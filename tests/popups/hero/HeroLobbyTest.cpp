// The hero tab of the lobby scene as the game builds it, driven by clicks: open the tab, select a
// hero, unlock one, level one up.
#include "../../ui/LobbyTest.h"

#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroPopup.h"
#include "popups/hero/HeroSlot.h"
#include "popups/unit/CharacterInfoPopup.h"

namespace popups_hero_HeroLobbyTest {

namespace {

using engine::test::UiDriver;

// Runs one long click scenario on the built lobby: the test seeds the data, opens the scene, then
// presses buttons through `finger` and reads the outcome from the widgets, the data and the
// requests sent. ClickSlot goes through SlotOf to find the slot that shows a given hero, presses
// its button and steps the world once so the press takes effect. State carries over between the
// steps, so their order matters: hero 4 is levelled up, hero 6 is unlocked and only then can be
// selected.
class HeroLobbyTest : public ui::test::LobbyTest {
protected:
    static HeroPopup& heroes() { return Named<HeroPopup>("HeroPopup"); }
    // Searches by the unit's index, because a slot's position depends on the sorting and on which
    // heroes are listed.
    static HeroSlot* SlotOf(int hero) {
        for (const auto& slot : heroes().scrollslots)
            if (HeroSlot* shown = slot->GetComponent<HeroSlot>(); shown->unit->index == hero) return shown;
        ADD_FAILURE() << "hero " << hero << " is not listed";
        return nullptr;
    }
    void ClickSlot(int hero) {
        finger.Click(UiDriver::ScreenPoint(*SlotOf(hero)->btns[0]->gameObject()));
        world.Step();
    }
};

TEST_F(HeroLobbyTest, TheHeroTabOpensTheScreenAndItsClicksSelectUnlockAndLevelUp) {
    // Account level 5 leaves hero 4 room to grow from level 1. Hero 2 has tier 1 so that it sorts
    // first, and hero 6 needs its pieces to be listed while not owned.
    data().userInfo.userLevel = 5;
    data().heroList[2]->isOwn = true;
    data().heroList[2]->tier = 1;
    data().heroList[4]->isOwn = true;
    data().heroList[6]->piece = 12;
    goods().experienceScroll[1] = 10;
    OpenLobby();
    Settle();
    ASSERT_EQ(main().heroPopup.get(), &heroes()) << "the lobby's hero tab holds the hero screen";
    EXPECT_TRUE(heroes().noticeObject[HeroPopup::ScreenBadge]->transform()->IsChildOf(
        main().toggles[MainPopup::HeroTab]->transform()))
        << "the screen's badge sits on the hero tab";
    EXPECT_TRUE(heroes().noticeObject[HeroPopup::ScreenBadge]->activeSelf()) << "heroes can level up";
    EXPECT_FALSE(heroes().popupActive());

    // Remembers how many requests the start-up made, so that the counts at the end cover the hero
    // tab alone.
    const std::size_t beforeTab = net.sent.size();
    finger.Click("HeroTogle");
    Settle();
    ASSERT_TRUE(heroes().popupActive());
    EXPECT_EQ(heroes().ChoiceHeroUnit()->unit->index, 2);

    ClickSlot(4);
    ASSERT_EQ(heroes().ChoiceHeroUnit()->unit->index, 4);
    finger.Click("LevelUpBtn");
    world.Step();
    EXPECT_EQ(data().heroList[4]->level, 2);
    // The step from level 1 to 2 takes two scrolls: 10 - 2 = 8.
    EXPECT_EQ(goods().experienceScroll[1], 8);

    ClickSlot(6);
    // A press on a hero who is not owned brings up the unlock panel instead of selecting the hero.
    ASSERT_TRUE(heroes().isOwnPopup->activeSelf());
    finger.Click("IsOwnBtn");
    world.Step();
    EXPECT_TRUE(data().heroList[6]->isOwn);
    // Unlocking takes ten pieces: 12 - 10 = 2.
    EXPECT_EQ(data().heroList[6]->piece, 2);
    GetCharAnimation& card = *heroes().getCharAnimation;
    ASSERT_TRUE(card.gameObject()->activeInHierarchy()) << "the reveal shows over the lobby";
    // The close button becomes active some time into the reveal, so the test steps until then,
    // with a bound that makes a stuck reveal fail instead of hang.
    ASSERT_TRUE(world.StepUntil([&card] { return card.btns[0]->activeSelf(); }, 300));
    finger.Click("GetCharCloseBtn");
    world.Step();
    EXPECT_FALSE(card.gameObject()->activeSelf());

    // The unlocked hero is owned now: a press selects it.
    ClickSlot(6);
    EXPECT_EQ(heroes().ChoiceHeroUnit()->unit->index, 6);
    // The unit details open on the selected hero, and their close button closes them.
    finger.Click("HeroInfoBtn");
    world.Step();
    auto& details = Named<CharacterInfoPopup>("CharacterInfoPopup");
    ASSERT_TRUE(details.popupActive());
    EXPECT_EQ(details.choiceUnit, data().heroList[6]);
    finger.Click("HeroCloseBtn");
    world.Step();
    EXPECT_FALSE(details.popupActive());
    // The weapon and armour buttons open the chooser, which closes back to the screen.
    engine::LogCapture log;
    for (const char* button : {"WeaponBtn", "ArmorBtn"}) {
        finger.Click(button);
        world.Step();
        auto& chooser = Named<SimpleUI>("HeroWearPopup");
        EXPECT_TRUE(chooser.popupActive()) << button;
        finger.Click("CancleBtn");
        world.Step();
        EXPECT_FALSE(chooser.popupActive()) << button;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_TRUE(heroes().popupActive());

    Settle();
    std::vector<NetWorkURLType> sent = net.Endpoints();
    // Drops the start-up's requests from the front; this relies on Endpoints listing the packets
    // of `net.sent` in order, one entry per packet.
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(beforeTab));
    // Opening the tab fetches once; the selections, the unlock and the chooser's opening and
    // closing must not fetch again.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), NetWorkURLType::Get_Equipments), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), NetWorkURLType::POST_UseHeroCharacts), 2)
        << "the level-up and the unlock";

    // Another tab closes the screen.
    finger.Click("StoreTogle");
    world.Step();
    EXPECT_FALSE(heroes().popupActive());
}

} // namespace

} // namespace popups_hero_HeroLobbyTest
