// What the hero screen changes: the unlock, level-up and tier-up with their requests, particles and
// voices, the refusals, and the weapon and armour on the selected hero.
#include "HeroTest.h"

#include "engine/core/Debug.h"

namespace popups_hero_HeroGrowthTest {

namespace {

using hero::test::HeroTest;
using T = NetWorkURLType;

// Grows and dresses heroes through the hero screen and follows each change everywhere it must
// show: the hero, the goods, the inventory, the screen's texts and badges, and the requests. Tests
// give the heroes, goods and items first and open the scene afterwards. Requests are compared as a
// stretch of the sent list: Mark gives its start, SentSince answers the queue and returns the
// rest. For growth, the expected stretch comes from the hero's own LevelUp or TierUp, run ahead of
// the screen and undone.
class HeroGrowthTest : public HeroTest {
protected:
    // Answers what is queued; the count of requests sent so far.
    std::size_t Mark() {
        // Answered first, so that requests still waiting from earlier steps are sent and counted
        // before the mark and do not pass for the next action's.
        net.ReplyAll();
        return net.sent.size();
    }
    // The endpoints sent after `from`, once what is queued is answered.
    std::vector<T> SentSince(std::size_t from) {
        net.ReplyAll();
        std::vector<T> types;
        for (std::size_t i = from; i < net.sent.size(); ++i)
            types.push_back(net.sent[i].netWorkURLType);
        return types;
    }
    // The requests a hero's own growth queues on the current state, made on a copy of the hero and
    // then undone: what the screen must queue, and nothing more.
    std::vector<T> ReferenceRequests(const std::shared_ptr<Unit>& hero, bool levelUp) {
        // The growth below runs on the hero itself, since the slots share that object. These
        // copies are what puts everything back, so any other state a growth changes has to be
        // saved here as well.
        const Goodsinfo goodsBefore = goods();
        const auto questsBefore = data().questList;
        const Unit heroBefore = *hero;
        const std::size_t from = Mark();
        bool isUp = false;
        levelUp ? hero->LevelUp(isUp) : hero->TierUp(isUp);
        std::vector<T> requests = SentSince(from);
        // Cuts the trial's requests off the list again, so that the next Mark returns the same
        // start.
        net.sent.resize(from);
        goods() = goodsBefore;
        data().questList = questsBefore;
        *hero = heroBefore;
        // The inventory keeps its own count of the pieces, which restoring the hero does not
        // reach. After a trial tier-up from 25 pieces it would still say 5.
        data().SetHeroPieceCount(hero->index, hero->piece);
        return requests;
    }
    static int MaterialPieces(int hero) {
        return data().ownItemList[ItemType::Material][2][static_cast<std::size_t>(hero)]->count;
    }
    // Particle 0 belongs to the level-up, particle 1 to the tier-up.
    engine::ParticleSystem& Particle(int index) const { return *screen().upParticles[static_cast<std::size_t>(index)]; }
    // A long voice already on the voice channel, which a growth voice must stop.
    void PlayOtherVoice() {
        // At 30 seconds the clip cannot end by itself within the test's few frames, so silence
        // later means that it was stopped.
        SoundSystem::Instance().SetInGameVoice(engine::AudioClip::Create("kr_hero11021", 30.0f));
        SoundSystem::Instance().PlayVoiceSound("kr_hero11021", true);
        world.Step();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(audio().Playing("kr_hero11021"), 1);
    }
};

TEST_F(HeroGrowthTest, UnlockingLeavesNoPiecesLevelOneQueuesTheRecordAndStartsTheReveal) {
    // The owned hero comes first and is selected at opening, which leaves hero 3 in slot 1 for the
    // press below.
    Hero(0, true, 4, 1);
    std::shared_ptr<Unit> hero = Hero(3, false, 1, 0, 10);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Listed(), (std::vector<int>{0, 3}));
    HeroSlot& slot = *SlotAt(1);
    finger.Click(engine::test::UiDriver::ScreenPoint(*slot.btns[0]->gameObject()));
    world.Step();
    ASSERT_TRUE(screen().isOwnPopup->activeSelf());
    // The panel works on this remembered slot and not on the selected hero. The unlock and the
    // close button both clear it.
    EXPECT_EQ(screen().notOwnUnit.get(), &slot);
    EXPECT_EQ(Image(HeroPopup::UnlockIconImage)->sprite, SpriteZip::Instance().unitHeroIcons[3]);
    EXPECT_EQ(Text(HeroPopup::UnlockPieceText)->text, "10/10");
    EXPECT_EQ(Selected(), 0) << "a press on a hero not owned does not select it";

    const std::size_t from = Mark();
    finger.Click("IsOwnBtn");
    world.Step();
    EXPECT_TRUE(hero->isOwn);
    // The unlock costs 10 pieces, and the hero held exactly 10.
    EXPECT_EQ(hero->piece, 0);
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(MaterialPieces(3), 0) << "the inventory's piece material reads the hero's pieces";
    EXPECT_FALSE(screen().isOwnPopup->activeSelf());
    EXPECT_EQ(screen().notOwnUnit.get(), nullptr);
    EXPECT_EQ(slot.images[1]->material, nullptr) << "the slot shows the hero owned";
    ASSERT_EQ(SentSince(from), std::vector<T>{T::POST_UseHeroCharacts});
    const std::vector<RequestValue> expected{3, true, 1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The last request sent is surely the unlock's, as the assertion above allows just one since
    // the mark.
    EXPECT_EQ(net.sent.back().requestValue, expected);
    EXPECT_TRUE(card().isPlaying);
    // The reveal is the one for a hero's pieces with a count of 0, hence the empty count text
    // below.
    EXPECT_EQ(card().animator->GetCurrentAnimatorStateInfo(0).name, "result32");
    EXPECT_EQ(card().textBoxes[0]->text, Word(GlobalData::WORDNAME::HeroName, "Hero_3"));
    EXPECT_EQ(card().textBoxes[1]->text, "") << "no count on an unlock";
    EXPECT_EQ(Listed(), (std::vector<int>{0, 3})) << "neither re-sorted";
    EXPECT_EQ(Selected(), 0) << "nor re-selected";
}

TEST_F(HeroGrowthTest, AnUnlockKeepsThePiecesBeyondTenInStepWithTheMaterial) {
    std::shared_ptr<Unit> hero = Hero(6, false, 1, 0, 27);
    OpenScene();
    OpenHeroes();
    screen().SetIsOwnPopup(SlotAt(0));
    EXPECT_EQ(Text(HeroPopup::UnlockPieceText)->text, "27/10");
    // Takes its hero from the slot SetIsOwnPopup remembered, so the panel has to be opened first.
    // 27 - 10 leaves 17.
    screen().SetOwnHero();
    EXPECT_EQ(hero->piece, 17);
    EXPECT_EQ(MaterialPieces(6), 17);
}

TEST_F(HeroGrowthTest, TheUnlockPanelNeedsTenPiecesAndStaysShutWhileTheDetailsAreOpen) {
    std::shared_ptr<Unit> hero = Hero(2, false, 1, 0, 12);
    OpenScene();
    OpenHeroes();
    // While the details are open, the call must neither show the panel nor remember the slot, or a
    // later press could unlock a hero nobody was shown.
    details->shown = true;
    screen().SetIsOwnPopup(SlotAt(0));
    EXPECT_FALSE(screen().isOwnPopup->activeSelf());
    EXPECT_EQ(screen().notOwnUnit.get(), nullptr);
    details->shown = false;
    screen().SetIsOwnPopup(SlotAt(0));
    ASSERT_TRUE(screen().isOwnPopup->activeSelf());

    // Pieces spent elsewhere meanwhile: the press does nothing and the panel stays.
    hero->piece = 9;
    const std::size_t from = Mark();
    // The cost is checked again at the press, not only when the panel opened: 9 pieces are one too
    // few.
    screen().ButtonFuntion("IsOwnBtn", "");
    EXPECT_FALSE(hero->isOwn);
    EXPECT_TRUE(screen().isOwnPopup->activeSelf());
    EXPECT_TRUE(SentSince(from).empty());
    EXPECT_FALSE(card().isPlaying);
    screen().ButtonFuntion("OwnCloseBtn", "");
    EXPECT_FALSE(screen().isOwnPopup->activeSelf());
    EXPECT_EQ(screen().notOwnUnit.get(), nullptr);
    // Enough pieces again, so that the refusal below can only come from the slot having been
    // forgotten.
    hero->piece = 12;
    screen().ButtonFuntion("IsOwnBtn", "");
    EXPECT_FALSE(hero->isOwn) << "no slot is remembered";
}

TEST_F(HeroGrowthTest, ALevelUpQueuesWhatTheHeroRecordQueuesPlaysItsParticleAndOneVoice) {
    std::shared_ptr<Unit> hero = Hero(0, true, 2, 0, 4);
    Hero(1, true, 3, 0);
    // Level 2 to 3 takes 3 scrolls and 3 to 4 takes 4, so 7 pay for exactly two level-ups: 7, 4,
    // 0.
    goods().experienceScroll[1] = 7;
    GiveGrowthVoices(0);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Listed(), (std::vector<int>{1, 0}));
    // Hero 1 has the higher level and stands first, so hero 0 has to be selected by hand.
    screen().SetChangeHero(SlotAt(1));
    // Must run before the screen's own level-up, from the same level, scrolls and quests, or the
    // two would queue different requests.
    const std::vector<T> expected = ReferenceRequests(hero, true);
    // The scrolls, the achievement step, the daily quests, the hero record.
    ASSERT_GE(expected.size(), 4u);
    EXPECT_EQ(expected[0], T::POST_UnitExpAndTickets);
    EXPECT_EQ(expected[1], T::POST_Achievement);
    EXPECT_EQ(expected[2], T::POST_DailyQuest);
    EXPECT_EQ(expected.back(), T::POST_UseHeroCharacts);
    PlayOtherVoice();

    const std::size_t from = Mark();
    finger.Click("LevelUpBtn");
    world.Step();
    EXPECT_EQ(hero->level, 3);
    EXPECT_EQ(goods().experienceScroll[1], 4);
    EXPECT_EQ(SentSince(from), expected);
    EXPECT_TRUE(Particle(0).isPlaying());
    EXPECT_FALSE(Particle(1).isPlaying());
    // Exactly one start: the press must not play a second voice over the first.
    EXPECT_EQ(GrowthVoiceStarts(0), 1);
    EXPECT_EQ(audio().Playing("kr_hero11021"), 0) << "played alone";
    // Redrawn and sorted again: hero 0 is level 3 now, like hero 1, and keeps its place after it.
    EXPECT_EQ(SlotAt(1)->textBoxes[0].textBoxes->text, "Lv.3");
    EXPECT_EQ(Text(HeroPopup::StatText)->text.substr(0, 2), "3\n");
    EXPECT_EQ(Text(HeroPopup::ScrollText)->text, "04/04");
    EXPECT_TRUE(Button(HeroPopup::LevelUpButton)->interactable());
    EXPECT_TRUE(Badge(HeroPopup::FirstHeroBadge + HeroSlot::LevelUpNotice));
    EXPECT_EQ(Listed(), (std::vector<int>{1, 0}));
    // The next one uses the last scrolls: no flag, no button.
    screen().LevelUp();
    EXPECT_EQ(hero->level, 4);
    // At level 4 hero 0 passes hero 1, who is still at 3, so the order changes only now.
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Button(HeroPopup::LevelUpButton)->interactable());
    EXPECT_FALSE(Badge(HeroPopup::FirstHeroBadge + HeroSlot::LevelUpNotice));
}

TEST_F(HeroGrowthTest, ATierUpQueuesWhatTheHeroRecordQueuesAndPlaysTheOtherParticle) {
    std::shared_ptr<Unit> hero = Hero(7, true, 5, 0, 25);
    // Without scrolls no level-up can light the screen's badge, so it depends on the tier-up alone
    // and must go out afterwards.
    goods().experienceScroll[1] = 0;
    GiveGrowthVoices(7);
    OpenScene();
    OpenHeroes();
    const std::vector<T> expected = ReferenceRequests(hero, false);
    // A tier-up costs pieces and no scrolls, so there is no scroll request in front as there is
    // for a level-up.
    ASSERT_EQ(expected, (std::vector<T>{T::POST_Achievement, T::POST_UseHeroCharacts}));
    PlayOtherVoice();
    // Lit before the press, so that finding it off later shows a change.
    ASSERT_TRUE(Badge(HeroPopup::ScreenBadge));

    const std::size_t from = Mark();
    finger.Click("TierUpBtn");
    world.Step();
    EXPECT_EQ(hero->tier, 1);
    // The first tier costs 20 of the 25 pieces. The next one asks for 40, so the button and its
    // badge go off with 5 left.
    EXPECT_EQ(hero->piece, 5);
    EXPECT_EQ(MaterialPieces(7), 5);
    EXPECT_EQ(SentSince(from), expected);
    EXPECT_TRUE(Particle(1).isPlaying());
    EXPECT_FALSE(Particle(0).isPlaying());
    EXPECT_EQ(GrowthVoiceStarts(7), 1) << "kr_hero0703 and a digit 0 to 4";
    EXPECT_EQ(audio().Playing("kr_hero11021"), 0);
    EXPECT_EQ(Image(HeroPopup::TierFrameImage)->sprite, screen().pics[1]);
    EXPECT_EQ(Text(HeroPopup::PieceText)->text, "05/40");
    EXPECT_FALSE(Button(HeroPopup::TierUpButton)->interactable());
    EXPECT_FALSE(Badge(HeroPopup::FirstHeroBadge + HeroSlot::TierUpNotice));
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));
    // The slot in the list must follow too: its background is picked by the tier, now 1.
    EXPECT_EQ(SlotAt(0)->images[0]->sprite, SpriteZip::Instance().tierBg[1]);
}

TEST_F(HeroGrowthTest, RefusedGrowthChangesQueuesAndShowsNothing) {
    struct Case {
        const char* what;
        int level, tier, pieces, scrolls;
        bool levelUp;
        // The growth button's state: a hero at the top tier keeps its tier-up button.
        bool buttonEnabled;
    };
    // Each case is stopped by one thing while the rest would do: the top tier despite 300 pieces,
    // the account level of 10 despite 999 scrolls, and 4 scrolls at level 4, where the step from
    // level 3 already takes 4.
    const Case cases[] = {
        {"tier 5 with 120 pieces", 3, 5, 120, 0, false, true},
        {"tier 5 with 300 pieces", 3, 5, 300, 0, false, true},
        {"at the account level", 10, 0, 0, 999, true, false},
        {"without the scrolls", 4, 0, 0, 4, true, false},
    };
    for (const Case& c : cases) {
        // Without this the heroes of earlier cases would stay in the list and slot 0 could be one
        // of theirs. The account level is set after it, so that the clear cannot undo it.
        data().Clear();
        data().userInfo.userLevel = 10;
        std::shared_ptr<Unit> hero = Hero(5, true, c.level, c.tier, c.pieces);
        goods().experienceScroll[1] = c.scrolls;
        GiveGrowthVoices(5);
        OpenScene();
        OpenHeroes();
        const int button = c.levelUp ? HeroPopup::LevelUpButton : HeroPopup::TierUpButton;
        EXPECT_EQ(Button(button)->interactable(), c.buttonEnabled) << c.what;
        EXPECT_FALSE(SlotAt(0)->IsNotices()[HeroSlot::LevelUpNotice]) << c.what;
        const std::size_t from = Mark();
        // Compared with the count before the press and not with 0, as the cases run in one test
        // and share the sound system.
        const int startsBefore = GrowthVoiceStarts(5);
        // Called directly and not through the button, which is disabled in two of the cases: the
        // methods themselves have to refuse.
        c.levelUp ? screen().LevelUp() : screen().TierUp();
        EXPECT_EQ(hero->level, c.level) << c.what;
        EXPECT_EQ(hero->tier, c.tier) << c.what;
        EXPECT_EQ(hero->piece, c.pieces) << c.what;
        EXPECT_EQ(goods().experienceScroll[1], c.scrolls) << c.what;
        EXPECT_TRUE(SentSince(from).empty()) << c.what;
        EXPECT_FALSE(Particle(0).isPlaying() || Particle(1).isPlaying()) << c.what;
        // Gives a voice that was wrongly started its frame before the starts are counted.
        world.Step();
        EXPECT_EQ(GrowthVoiceStarts(5), startsBefore) << c.what;
    }
}

TEST_F(HeroGrowthTest, AHeroWhoIsNotOwnedCanNeitherGrowNorWearWhateverItHolds) {
    // No hero is owned: the first slot, selected, holds 20 pieces and has scrolls to spare.
    std::shared_ptr<Unit> hero = Hero(4, false, 1, 0, 20);
    goods().experienceScroll[1] = 50;
    std::shared_ptr<Item> weapon = Piece(WearIndexes(4).first, 1, 1);
    OpenScene();
    OpenHeroes();
    // With no owned hero in the list the first slot is still selected, so the growth buttons have
    // a hero to act on and must look at whether it is owned.
    ASSERT_EQ(Selected(), 4);
    EXPECT_FALSE(Button(HeroPopup::TierUpButton)->interactable());
    EXPECT_FALSE(Button(HeroPopup::LevelUpButton)->interactable());
    for (int badge = 1; badge <= 4; ++badge)
        EXPECT_FALSE(Badge(badge)) << badge;
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));

    engine::LogCapture log;
    const std::size_t from = Mark();
    screen().LevelUp();
    screen().TierUp();
    // The weapon is of the kind this hero wears and is free, so nothing but the missing ownership
    // stands in the way.
    screen().ChangeHeroItem(weapon, true);
    EXPECT_FALSE(hero->isOwn);
    EXPECT_EQ(hero->piece, 20) << "still enough for the unlock";
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->tier, 0);
    EXPECT_EQ(goods().experienceScroll[1], 50);
    EXPECT_EQ(weapon->useState, -1);
    EXPECT_TRUE(SentSince(from).empty());
    EXPECT_FALSE(Particle(0).isPlaying() || Particle(1).isPlaying());
    // Without a selected hero the three calls would also change nothing; the absent log shows that
    // they were refused for the hero itself.
    EXPECT_EQ(log.Count(engine::LogType::Log, "choiceUnit has null"), 0) << "a hero is selected";

    // Once unlocked from the panel, the same hero grows.
    screen().SetIsOwnPopup(SlotAt(0));
    screen().SetOwnHero();
    // The hero was selected before the unlock, so the unlock has to redraw the buttons and badges
    // without a new selection.
    EXPECT_TRUE(Button(HeroPopup::LevelUpButton)->interactable());
    EXPECT_TRUE(Badge(HeroPopup::FirstHeroBadge + HeroSlot::LevelUpNotice));
    // 20 - 10 leaves 10, and the first tier takes 20.
    EXPECT_FALSE(Button(HeroPopup::TierUpButton)->interactable()) << "10 pieces are left";
    EXPECT_FALSE(Badge(HeroPopup::FirstHeroBadge + HeroSlot::TierUpNotice));
    screen().LevelUp();
    EXPECT_EQ(hero->level, 2);
}

TEST_F(HeroGrowthTest, WearingAndTakingOffRedrawTheSlotOfTheirKind) {
    Hero(0, true, 1, 0);
    // The pair holds the weapon's index first and the armour's second.
    const auto [weaponIndex, armourIndex] = WearIndexes(0);
    // The last argument is the hero who wears the piece. Without it the piece is free, with a
    // useState of -1.
    std::shared_ptr<Item> old = Piece(weaponIndex, 1, 2, 0);
    std::shared_ptr<Item> better = Piece(weaponIndex, 3, 7);
    std::shared_ptr<Item> armour = Piece(armourIndex, 2, 4);
    OpenScene();
    OpenHeroes();
    ASSERT_TRUE(Badge(HeroPopup::FirstHeroBadge)) << "a better weapon is free";
    ASSERT_TRUE(Badge(HeroPopup::FirstHeroBadge + 1)) << "an armour is free";
    const SpriteZip& zip = SpriteZip::Instance();

    std::size_t from = Mark();
    screen().ChangeHeroItem(better, true);
    EXPECT_EQ(old->useState, -1);
    EXPECT_EQ(better->useState, 0);
    // A swap sends two requests, one for each piece that changed. Their order counts: the old
    // piece is given up before the new one is put on.
    EXPECT_EQ(SentSince(from), (std::vector<T>{T::POST_UseEquipments, T::POST_UseEquipments}));
    EXPECT_EQ(net.sent[from].requestValue[5], RequestValue(-1)) << "the old piece first, taken off";
    EXPECT_EQ(Text(HeroPopup::WeaponLevelText)->text, "Lv.07");
    EXPECT_EQ(Image(HeroPopup::WeaponBgImage)->sprite, zip.tierBg[3]);
    EXPECT_EQ(Image(HeroPopup::WeaponIconImage)->sprite, zip.equipments[static_cast<std::size_t>(weaponIndex)]);
    // The weapon left over is the weaker one, so nothing better is free.
    EXPECT_FALSE(Badge(HeroPopup::FirstHeroBadge));
    EXPECT_TRUE(Badge(HeroPopup::FirstHeroBadge + 1)) << "the armour's badge is left as it was";

    screen().ChangeHeroItem(armour, true);
    EXPECT_EQ(Text(HeroPopup::ArmorLevelText)->text, "Lv.04");
    EXPECT_FALSE(Badge(HeroPopup::FirstHeroBadge + 1));

    // Marked again, so that the armour's request does not count towards the taking off.
    from = Mark();
    screen().ChangeHeroItem(better, false);
    EXPECT_EQ(better->useState, -1);
    EXPECT_EQ(SentSince(from), std::vector<T>{T::POST_UseEquipments});
    EXPECT_EQ(Text(HeroPopup::WeaponLevelText)->text, "");
    EXPECT_EQ(Image(HeroPopup::WeaponBgImage)->sprite, zip.tierBg[0]);
    EXPECT_EQ(Image(HeroPopup::WeaponIconImage)->sprite, screen().pics[HeroPopup::EmptyPicture]);
    // Both weapons are free now and the slot is empty, so the badge comes back.
    EXPECT_TRUE(Badge(HeroPopup::FirstHeroBadge));
}

TEST_F(HeroGrowthTest, AbleWearItemFindsTheFirstOwnedHeroWithPiecesItWearsNoneOf) {
    Hero(0, true, 1, 2);
    Hero(1, true, 1, 1);
    Hero(2, false, 1, 3, 10);
    // Hero 0 stands before hero 1 in the list. If both wore the same armour, the piece given to
    // hero 1 below would be found for hero 0.
    ASSERT_NE(WearIndexes(0).second, WearIndexes(1).second);
    // A free piece for hero 2, who stands first but is not owned: the search has to pass over that
    // hero.
    Piece(WearIndexes(2).first, 1, 1);
    Piece(WearIndexes(0).first, 1, 1, 0);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Listed(), (std::vector<int>{2, 0, 1}));
    // The result is whether something was found, the item, and the hero's position in the list,
    // with a null item and -1 when there is none.
    EXPECT_EQ(screen().AbleWearItem(), std::make_tuple(false, std::shared_ptr<Item>(), -1))
        << "hero 2 is not owned, hero 0 wears its only weapon";
    std::shared_ptr<Item> armour1 = Piece(WearIndexes(1).second, 2, 1);
    Piece(WearIndexes(1).second, 3, 1);
    // The position is 2, not the hero's number 1, as the list reads 2, 0, 1. The tier 3 armour is
    // there too, but the search takes the first fitting piece and not the best.
    EXPECT_EQ(screen().AbleWearItem(), std::make_tuple(true, armour1, 2)) << "the first of hero 1's armour list";
    std::shared_ptr<Item> armour0 = Piece(WearIndexes(0).second, 0, 1);
    // The search starts again from the top of the list, so hero 0 at position 1 now comes before
    // hero 1. Weapon and armour are judged apart: a worn weapon does not hide a free armour.
    EXPECT_EQ(screen().AbleWearItem(), std::make_tuple(true, armour0, 1)) << "hero 0 wears a weapon but no armour";
}

} // namespace

} // namespace popups_hero_HeroGrowthTest
