// The hero list's slots: what they show and their five badge flags.
#include "HeroTest.h"

#include <functional>

namespace popups_hero_HeroSlotTest {

namespace {

using hero::test::HeroTest;

// Checks how a slot turns equipment, pieces, scrolls and the account level into its weapon,
// armour, tier-up, level-up and unlock flags, and how it draws its hero. FlagsAfter gives hero 0
// default values, lets the setup change them and then opens the scene, so the list is built from
// the finished data. Tests that call it in a loop clear the user data before each case, so nothing
// carries over from the case before.
class HeroSlotTest : public HeroTest {
protected:
    // The flags of hero 0 (owned, level 2, tier 1) after `setup`, read from its slot.
    std::array<bool, HeroSlot::NoticeCount> FlagsAfter(const std::function<void()>& setup) {
        data().heroList[0]->isOwn = true;
        data().heroList[0]->level = 2;
        data().heroList[0]->tier = 1;
        // Without scrolls the level-up flag stays off unless the setup grants some.
        goods().experienceScroll[1] = 0;
        setup();
        OpenScene();
        OpenHeroes();
        // Hero 0 is the sole hero listed in the tests that use this, so its slot is the first.
        return SlotAt(0)->IsNotices();
    }
};

TEST_F(HeroSlotTest, AWeaponFlagNeedsAFreePieceBetterThanTheWornOne) {
    const auto [weapon, armour] = WearIndexes(0);
    struct Case {
        const char* what;
        std::function<void()> pieces;
        bool flag;
    };
    // A piece is given by index, tier, level and wearing hero, and is free when the last is left
    // out. The same-tier pair appears in both orders, so the result cannot depend on whether the
    // worn piece is met first. A piece worn by hero 5 still sets the flag for hero 0.
    const Case cases[] = {
        {"a free piece of a higher tier than the worn one",
         [weapon] {
             Piece(weapon, 1, 5, 0);
             Piece(weapon, 2, 1);
         },
         true},
        {"a free piece of the same tier and a lower level, worn one first",
         [weapon] {
             Piece(weapon, 1, 5, 0);
             Piece(weapon, 1, 3);
         },
         false},
        {"a free piece of the same tier and a lower level, worn one last",
         [weapon] {
             Piece(weapon, 1, 3);
             Piece(weapon, 1, 5, 0);
         },
         false},
        {"a free piece and none worn", [weapon] { Piece(weapon, 0, 1); }, true},
        {"the only piece, worn", [weapon] { Piece(weapon, 3, 1, 0); }, false},
        {"a piece another hero wears", [weapon] { Piece(weapon, 3, 1, 5); }, true},
        {"pieces of the armour's index only", [armour] { Piece(armour, 3, 1); }, false},
    };
    for (const Case& c : cases) {
        // Removes the previous case's pieces, which could otherwise set the flag for this one. The
        // account level is then set again, well above the hero's level 2.
        data().Clear();
        data().userInfo.userLevel = 10;
        const auto flags = FlagsAfter(c.pieces);
        EXPECT_EQ(flags[HeroSlot::WeaponNotice], c.flag) << c.what;
    }
}

TEST_F(HeroSlotTest, WithoutAPieceOfTheKindNoWearFlagIsSetAndNoListAppears) {
    const auto [weapon, armour] = WearIndexes(0);
    // Indexing the map creates the armour's list when there is none, so the armour flag is tested
    // with a list that exists but is empty.
    UserData::ItemList& pieces = data().ownItemList[ItemType::Equipment][armour];
    ASSERT_TRUE(pieces.empty());
    const auto flags = FlagsAfter([] {});
    EXPECT_FALSE(flags[HeroSlot::WeaponNotice]);
    EXPECT_FALSE(flags[HeroSlot::ArmorNotice]);
    // The kinds' lists are looked up, not made.
    data().ownItemList[ItemType::Equipment].erase(weapon);
    SlotAt(0)->CheckNotice();
    EXPECT_FALSE(SlotAt(0)->IsNotices()[HeroSlot::WeaponNotice]);
    // A lookup through the map's index operator would have put an empty list back, making this
    // count 1.
    EXPECT_EQ(data().ownItemList[ItemType::Equipment].count(weapon), 0u);
}

TEST_F(HeroSlotTest, GrowthFlagsFollowPiecesScrollsAndTheAccountLevel) {
    struct Case {
        const char* what;
        int pieces, scrolls, level, accountLevel;
        bool tierUp, levelUp;
    };
    // Tier 1 needs 40 pieces and level 2 needs 3 scrolls, and each limit is tested at the value
    // and one below. In the last case the hero's level equals the account level of 10, so even 999
    // scrolls set no flag.
    const Case cases[] = {
        {"40 pieces at tier 1", 40, 0, 2, 10, true, false},
        {"39 pieces at tier 1", 39, 0, 2, 10, false, false},
        {"3 scrolls at level 2", 0, 3, 2, 10, false, true},
        {"2 scrolls at level 2", 0, 2, 2, 10, false, false},
        {"at the account level, whatever the scrolls", 0, 999, 10, 10, false, false},
    };
    for (const Case& c : cases) {
        data().Clear();
        data().userInfo.userLevel = c.accountLevel;
        const auto flags = FlagsAfter([&c] {
            data().heroList[0]->piece = c.pieces;
            data().heroList[0]->level = c.level;
            goods().experienceScroll[1] = c.scrolls;
        });
        EXPECT_EQ(flags[HeroSlot::TierUpNotice], c.tierUp) << c.what;
        EXPECT_EQ(flags[HeroSlot::LevelUpNotice], c.levelUp) << c.what;
        EXPECT_FALSE(flags[HeroSlot::UnLockNotice]) << c.what << ": an owned hero";
        // No equipment is owned here, so the two growth flags alone decide the slot's badge.
        EXPECT_EQ(SlotAt(0)->noticeObject[0]->activeSelf(), c.tierUp || c.levelUp) << c.what << ": the slot's badge";
    }
}

// The hero has more than the 40 pieces tier 1 asks for, plenty of scrolls and a free weapon. If
// owned, it would get the weapon, tier-up and level-up flags, so their absence comes from
// ownership alone.
TEST_F(HeroSlotTest, AHeroWhoIsNotOwnedIsGreyAndOnlyItsUnlockFlagCanBeSet) {
    Hero(4, false, 1, 1, 45);
    goods().experienceScroll[1] = 50;
    Piece(WearIndexes(4).first, 3, 1);
    OpenScene();
    OpenHeroes();
    HeroSlot& slot = *SlotAt(0);
    EXPECT_EQ(slot.images[1]->material, StageKit::Grayscale());
    EXPECT_EQ(slot.images[1]->sprite, SpriteZip::Instance().unitHeroIcons[4]);
    EXPECT_EQ(slot.textBoxes[0].textBoxes->text, "Lv.1");
    slot.CheckNotice();
    EXPECT_EQ(slot.IsNotices(), (std::array<bool, 5>{false, false, false, false, true}))
        << "45 pieces and 50 scrolls grow nothing before the unlock";
    EXPECT_TRUE(slot.noticeObject[0]->activeSelf());
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge)) << "the unlock flag alone leaves the screen's badge hidden";
    // Recomputes the screen's badge once more, so that its hidden state does not rest on the
    // opening alone.
    screen().CheckNotice();
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));
}

TEST_F(HeroSlotTest, TheSlotShowsTierPicturesLevelAndPartyMark) {
    std::shared_ptr<Unit> inParty = Hero(2, true, 12, 3);
    (*inParty->slotIndexs)[static_cast<std::size_t>(StageType::Weekly)] = 1;
    Hero(6, true, 4, 1);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Listed(), (std::vector<int>{2, 6}));
    const SpriteZip& zip = SpriteZip::Instance();
    struct Case {
        int position, tier;
        const char* level;
        bool partyMark;
    };
    for (const Case& c : {Case{0, 3, "Lv.12", true}, Case{1, 1, "Lv.4", false}}) {
        HeroSlot& slot = *SlotAt(c.position);
        EXPECT_EQ(slot.images[0]->sprite, zip.tierBg[static_cast<std::size_t>(c.tier)]);
        // The second set of tier pictures starts 12 places after the first: tier 3 uses 15 and
        // tier 1 uses 13.
        EXPECT_EQ(slot.images[2]->sprite, zip.tierBg[static_cast<std::size_t>(c.tier + 12)]);
        EXPECT_EQ(slot.images[1]->material, nullptr) << "owned: normal colours";
        EXPECT_EQ(slot.textBoxes[0].textBoxes->text, c.level);
        // A place in one stage type's party, here Weekly, is enough for the mark; hero 6 has none.
        EXPECT_EQ(slot.uiObjs[0]->gameObject()->activeSelf(), c.partyMark) << c.position;
    }
}

TEST_F(HeroSlotTest, AReusedSlotObjectDropsTheFlagsOfTheOwnedHeroItShowed) {
    // Hero 0 can level up and is listed after hero 5 (tier 1, not owned). The list lays its slots out
    // in reverse child order, so a rebuild puts the first hero of index order into hero 0's object.
    Hero(0, true, 2, 0);
    Hero(5, false, 1, 1, 40);
    goods().experienceScroll[1] = 3;
    OpenScene();
    OpenHeroes();
    // Tier comes before ownership in the sorting, so hero 5 leads although it is not owned. That
    // leaves hero 0 in second place.
    ASSERT_EQ(Listed(), (std::vector<int>{5, 0}));
    ASSERT_TRUE(SlotAt(1)->IsNotices()[HeroSlot::LevelUpNotice]);
    ASSERT_TRUE(Badge(HeroPopup::ScreenBadge));
    // Kept to compare identities after the rebuild.
    engine::GameObject* reused = screen().scrollslots[1].get();

    // Hero 0 is gone from the list; hero 2 (not owned, 10 pieces) takes its object, listed second
    // and so never selected.
    Hero(0, false, 1, 0, 0);
    // Hero 0, now neither owned nor holding pieces, drops out of the list, while ten pieces are
    // just enough to bring hero 2 in.
    Hero(2, false, 1, 0, 10);
    screen().SetClosePopUp(0);
    OpenHeroes();
    ASSERT_EQ(Listed(), (std::vector<int>{5, 2}));
    // Confirms the premise: if hero 2 had got another object, the flag checks below would prove
    // nothing about leftovers.
    ASSERT_EQ(screen().scrollslots[1].get(), reused);
    EXPECT_EQ(Selected(), 5);
    // Stops before the unlock flag, which is the last one and which hero 2 may rightly have with
    // its ten pieces.
    for (int flag = 0; flag < HeroSlot::UnLockNotice; ++flag)
        EXPECT_FALSE(SlotAt(1)->IsNotices()[static_cast<std::size_t>(flag)]) << flag;
    // A level-up flag left over from hero 0 would keep this badge showing, since the screen's
    // badge follows the growth flags of its slots.
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));
}

} // namespace

} // namespace popups_hero_HeroSlotTest
