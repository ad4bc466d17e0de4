// The hero's weapon and armour chooser: its list and badge, the worn piece's header, the comparison,
// and wearing, moving and taking off through the hero screen.
#include "InventoryTest.h"

#include "common/GameDefine.h"
#include "popups/hero/ListSlots.h"

namespace inventory::test::popups_inventory_HeroWearPopupTest {
namespace {

// Hero indexes. Wearer is the hero whose chooser is opened; Other holds pieces that Wearer may
// take over.
constexpr int Wearer = 2;
constexpr int Other = 5;

// Drives the real chooser together with the real hero screen. Tests put their pieces into the
// player data, open the chooser, pick a slot and press a button, then check the item's wearer, the
// pushed records and what both screens show.
class HeroWearPopupTest : public InventoryTest {
protected:
    // The weapon and armour indexes come from the player table, so the tests follow the shipped
    // data instead of fixed numbers.
    HeroWearPopupTest() {
        OwnHero(Wearer, 8);
        std::tie(weapon, armour) = WearIndexes(Wearer);
    }
    // Opens the hero screen on hero `Wearer`, alone in the list unless others are owned.
    void OpenHero() {
        // Pieces that a test wants the hero screen to know from the start must be owned before
        // this call. Settle answers the requests queued by opening, so a later count of sent
        // requests starts from an idle queue.
        OpenScene();
        heroes().SetOpenPopUp();
        Settle();
        ASSERT_EQ(heroes().ChoiceHeroUnit()->unit->index, Wearer);
    }
    // The chooser of the weapon slot, from the hero screen's button.
    void OpenWeapons() {
        // Goes through the button, so the hero screen itself chooses the slot kind, item index and
        // hero it passes on.
        finger.Click("WeaponBtn");
        world.Step();
        ASSERT_TRUE(chooser().popupActive());
    }
    // Presses the slot that lists exactly this item; two pieces of equal tier and level stay
    // distinct.
    void Pick(const Item& piece) { Press(*SlotOf(chooser(), piece)); }
    // The equipment records pushed since `from`: (server row, wearer).
    std::vector<std::pair<int, int>> PushedPieces(std::size_t from) const {
        // Callers take net.sent.size() just before the click and pass it as `from`, which leaves
        // out earlier traffic. Requests of other types are skipped, and sending order is kept, so
        // comparing the result also checks the order of the records.
        std::vector<std::pair<int, int>> pushed;
        for (std::size_t i = from; i < net.sent.size(); ++i)
            if (net.sent[i].netWorkURLType == NetWorkURLType::POST_UseEquipments)
                pushed.emplace_back(std::get<int>(net.sent[i].requestValue[2]),
                                    std::get<int>(net.sent[i].requestValue[5]));
        return pushed;
    }
    // The hero screen's weapon badge shows the selected hero's weapon flag, computed for what it wears now.
    void ExpectWeaponBadgeFollowsTheFlag() const {
        // Checks two places against a freshly computed flag: the notice held by the selected list
        // slot and the badge drawn on the screen. Either could go stale by itself after a change
        // of equipment.
        const HeroSlot& selected = *heroes().ChoiceHeroUnit();
        const bool flag = HeroSlot::AbleWear(*selected.unit, weapon);
        EXPECT_EQ(selected.IsNotices()[HeroSlot::WeaponNotice], flag);
        EXPECT_EQ(Badge(heroes(), HeroPopup::FirstHeroBadge), flag);
    }
    // One flag per listed slot, in list order after sorting, not in the order in which the pieces
    // were added.
    std::vector<bool> Badges() const {
        std::vector<bool> shown;
        for (const ItemSlot* slot : Slots(chooser()))
            shown.push_back(Badge(*slot, ItemSlot::Badge));
        return shown;
    }

    int weapon = 0;
    int armour = 0;
};

TEST_F(HeroWearPopupTest, TheListHoldsThePiecesOfTheSlotsIndexWhoeverWearsThemBestFirst) {
    // Arguments after the index are tier, level and wearer. Added as tiers 1, 3, 1, 0, the list
    // must read 3, 1, 1, 0. In tier 1 the worn level 2 piece precedes the free level 9 one, and
    // level 20 does not lift the tier 0 piece.
    const auto worn = OwnPiece(weapon, 1, 2, Wearer);
    const auto strong = OwnPiece(weapon, 3, 1, Other);
    const auto sameTier = OwnPiece(weapon, 1, 9);
    const auto weak = OwnPiece(weapon, 0, 20);
    // A tier 4 piece of an index other than the weapon's, and a tier 4 armour below. Either would
    // head the list if the chooser did not filter by index.
    OwnPiece(weapon == 3 ? 4 : 3, 4, 1);
    OwnPiece(armour, 4, 1);
    OpenHero();
    OpenWeapons();
    EXPECT_EQ(Listed(chooser()), (std::vector<const Item*>{strong.get(), worn.get(), sameTier.get(), weak.get()}))
        << "tier first, the hero's own piece first within its tier, then level";
    // The hero's own piece is current although another hero's piece is first in the list.
    EXPECT_EQ(chooser().CurrentItem(), worn);
    EXPECT_EQ(chooser().choiceHeroIndex, Wearer);
    for (const ItemSlot* slot : Slots(chooser()))
        EXPECT_EQ(slot->itemState, ItemState::HeroWear);
    // Opening alone compares nothing; the panel waits for a pick.
    EXPECT_FALSE(Shown(chooser(), HeroWearPopup::ComparePanel));
    EXPECT_EQ(Text(*SlotOf(chooser(), *strong), ItemSlot::LevelText), "Lv. 1");
    EXPECT_TRUE(ImageOf(*SlotOf(chooser(), *strong), ItemSlot::WearerImage)->gameObject()->activeSelf());
}

TEST_F(HeroWearPopupTest, TheBadgeMarksTheFirstFreePieceWhenItBeatsTheWornOne) {
    // A wearer of -1 means the piece is free; otherwise it is a hero index.
    struct Piece {
        int tier, level, wearer;
    };
    // The pieces are given in the order they are added, the badges in the order they are listed,
    // so the two vectors need not line up.
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<bool> badges;
    };
    // At most one badge shows, and only on a free piece. With nothing worn, the list sorts to tier
    // 2 of the other hero, then free tier 1, then free tier 0: the badge skips the first, marks
    // the second and leaves the third. In the last case the free tier 4 piece sorts ahead of the
    // worn tier 1 level 9 one and takes the badge.
    const Case cases[] = {
        {"equal tier, higher level", {{2, 5, Wearer}, {2, 6, -1}, {2, 1, -1}}, {false, true, false}},
        {"equal tier, equal level", {{2, 5, Wearer}, {2, 5, -1}, {2, 4, -1}}, {false, false, false}},
        {"equal tier, lower level", {{2, 5, Wearer}, {2, 4, -1}, {2, 3, -1}}, {false, false, false}},
        {"higher tier", {{2, 5, Wearer}, {3, 1, -1}}, {true, false}},
        {"nothing worn", {{1, 1, -1}, {2, 1, Other}, {0, 9, -1}}, {false, true, false}},
        {"nothing free", {{1, 1, Wearer}, {2, 1, Other}}, {false, false}},
        {"a better free piece before the worn one", {{1, 9, Wearer}, {4, 1, -1}, {1, 2, -1}}, {true, false, false}},
    };
    // The scene is opened once; each case then swaps the pieces underneath it.
    OpenHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the clear, pieces of earlier cases would stay in the list and shift the expected
        // badges.
        data().ownItemList[ItemType::Equipment][weapon].clear();
        for (const Piece& piece : c.pieces)
            OwnPiece(weapon, piece.tier, piece.level, piece.wearer);
        // Called directly rather than through the button, which makes the chooser rebuild its list
        // from the pieces just placed.
        chooser().SetOwnItems(EquipmentType::Weapon, weapon, Wearer);
        EXPECT_EQ(Badges(), c.badges);
        chooser().SetClosePopUp(0);
    }
}

// The hero does wear something, but in the armour slot, so neither the list nor the header of the
// weapon chooser may pick it up.
TEST_F(HeroWearPopupTest, WithNoPieceOfTheIndexTheListIsEmpty) {
    OwnPiece(armour, 3, 3, Wearer);
    OpenHero();
    OpenWeapons();
    EXPECT_TRUE(chooser().scrollslots.empty());
    EXPECT_EQ(chooser().CurrentItem(), nullptr);
    // Walks the header texts by their enum range, so the header's entries have to stay consecutive
    // from HeaderName to HeaderEffects.
    for (int text = HeroWearPopup::HeaderName; text <= HeroWearPopup::HeaderEffects; ++text)
        EXPECT_EQ(Text(chooser(), text), "") << text;
}

// The header must be filled by opening alone, without any pick.
TEST_F(HeroWearPopupTest, TheHeaderShowsTheWornPieceFromTheFirstOpening) {
    const auto worn = OwnPiece(weapon, 1, 3, Wearer);
    OpenHero();
    OpenWeapons();
    using WORDNAME = GlobalData::WORDNAME;
    EXPECT_EQ(Text(chooser(), HeroWearPopup::HeaderName),
              Word(WORDNAME::EquipmentName, "Equip_" + std::to_string(weapon)));
    const std::string labels = Text(chooser(), HeroWearPopup::HeaderLabels);
    EXPECT_NE(labels.find(Word(WORDNAME::WordUI, "Level")), std::string::npos);
    EXPECT_NE(labels.find(Word(WORDNAME::WordUI, "Power")), std::string::npos);
    // Level and power share one text, split by a line break. EquipmentDamage takes the level first
    // and the tier second, the reverse of OwnPiece: level 3, tier 1 here.
    EXPECT_EQ(Text(chooser(), HeroWearPopup::HeaderValues),
              "3\n" + engine::FormatNumber(GameDefine::EquipmentDamage(3, 1), "F1"));
    EXPECT_NE(Text(chooser(), HeroWearPopup::HeaderEffects).find(Word(WORDNAME::WordUI, "SpecialSkill")),
              std::string::npos);
    // The armour chooser of the same hero, who wears no armour: an empty header.
    Press(chooser(), "CancleBtn");
    // The chooser has to be closed before the armour button is used; the same popup object then
    // serves the other slot.
    ASSERT_FALSE(chooser().popupActive());
    finger.Click("ArmorBtn");
    world.Step();
    ASSERT_TRUE(chooser().popupActive());
    for (int text = HeroWearPopup::HeaderName; text <= HeroWearPopup::HeaderEffects; ++text)
        EXPECT_EQ(Text(chooser(), text), "") << text;
}

// Runs once with a worn piece and once without, as the worn half of the panel has to cope with
// both.
TEST_F(HeroWearPopupTest, PickingAnotherPieceComparesItWithTheWornOneBesideTheSlot) {
    struct Case {
        bool worn;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.worn);
        data().ownItemList[ItemType::Equipment][weapon].clear();
        if (c.worn) OwnPiece(weapon, 0, 4, Wearer);
        const auto other = OwnPiece(weapon, 2, 7);
        // The scene is opened only in the first round; later rounds reuse it and refresh the
        // chooser through SetOwnItems.
        if (!inventoryPopup) OpenHero();
        chooser().SetOwnItems(EquipmentType::Weapon, weapon, Wearer);
        ItemSlot& slot = *SlotOf(chooser(), *other);
        Press(slot);
        // The pick is held as the change item until a button confirms it; nothing is worn yet.
        EXPECT_EQ(chooser().ChangeItem(), other);
        EXPECT_TRUE(Shown(chooser(), HeroWearPopup::ComparePanel));
        EXPECT_TRUE(Shown(chooser(), HeroWearPopup::PickedHalf));
        // A piece the hero does not wear can only be put on, so the two buttons exclude each
        // other.
        EXPECT_TRUE(ButtonShown(chooser(), HeroWearPopup::DoneButton));
        EXPECT_FALSE(ButtonShown(chooser(), HeroWearPopup::ReleaseButton));
        const SpriteZip& zip = SpriteZip::Instance();
        EXPECT_EQ(ImageOf(chooser(), HeroWearPopup::PickedIcon)->sprite,
                  zip.equipments[static_cast<std::size_t>(weapon)]);
        EXPECT_EQ(Text(chooser(), HeroWearPopup::PickedValues),
                  "7\n" + engine::FormatNumber(GameDefine::EquipmentDamage(7, 2), "F1"));
        // With nothing worn, the icon falls back to a general picture instead of keeping the one
        // from the round before.
        EXPECT_EQ(ImageOf(chooser(), HeroWearPopup::WornIcon)->sprite,
                  c.worn ? zip.equipments[static_cast<std::size_t>(weapon)] : zip.etcImgaes[2]);
        // The worn values are filled exactly when a piece is worn.
        EXPECT_EQ(Text(chooser(), HeroWearPopup::WornValues).empty(), !c.worn);
        // The panel hangs from the slot, inside the chooser.
        const engine::RectTransform& panel = *chooser().uiObjs[HeroWearPopup::ComparePanel];
        // The panel is lined up with the slot by height, within half a unit.
        EXPECT_NEAR(panel.position().y, slot.transform()->position().y, 0.5f);
        engine::Vector3 corners[4];
        engine::Vector3 box[4];
        panel.GetWorldCorners(corners);
        panel.parent()->gameObject()->rectTransform()->GetWorldCorners(box);
        // Corner 0 supplies the left edge and corner 2 the right one. Only the horizontal fit is
        // checked, with a small allowance for rounding.
        EXPECT_GE(corners[0].x, box[0].x - 0.01f);
        EXPECT_LE(corners[2].x, box[2].x + 0.01f);
        // Closing must forget both the pick and the current piece, or the next opening would start
        // with items of another list.
        chooser().SetClosePopUp(0);
        EXPECT_EQ(chooser().ChangeItem(), nullptr);
        EXPECT_EQ(chooser().CurrentItem(), nullptr);
    }
}

TEST_F(HeroWearPopupTest, PickingTheWornPieceOffersOnlyTheTakeOffAndAgainKeepsIt) {
    const auto worn = OwnPiece(weapon, 1, 3, Wearer);
    // A second, free piece gives the chooser something to offer, so the missing Done button is due
    // to the pick and not to a lack of choice.
    OwnPiece(weapon, 1, 1);
    OpenHero();
    OpenWeapons();
    // The second round presses the same slot again: the panel must stay as it was rather than
    // toggle shut.
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(pick);
        Pick(*worn);
        EXPECT_TRUE(Shown(chooser(), HeroWearPopup::ComparePanel));
        EXPECT_TRUE(ButtonShown(chooser(), HeroWearPopup::ReleaseButton));
        EXPECT_FALSE(ButtonShown(chooser(), HeroWearPopup::DoneButton));
        EXPECT_FALSE(Shown(chooser(), HeroWearPopup::PickedHalf));
        // The worn piece never becomes the change item; taking it off works on the current item.
        EXPECT_EQ(chooser().ChangeItem(), nullptr);
    }
}

// Wearer has nothing in the weapon slot, so no piece has to come off first. The single record
// names the new wearer, which also ends the old hero's claim, since a piece stores just one
// wearer.
TEST_F(HeroWearPopupTest, APieceWornByAnotherHeroMovesWithOneRecord) {
    OwnHero(Other);
    const auto moved = OwnPiece(weapon, 2, 6, Other);
    OpenHero();
    OpenWeapons();
    Pick(*moved);
    // Counted after the pick and right before the click, so only what the button sends is
    // compared.
    const std::size_t before = net.sent.size();
    finger.Click("DoneBtn");
    world.Step();
    Settle();
    EXPECT_EQ(moved->useState, Wearer);
    EXPECT_EQ(PushedPieces(before), (std::vector<std::pair<int, int>>{{moved->severTableIndex, Wearer}}));
    // The former wearer is left with an empty weapon slot.
    EXPECT_EQ(data().FindWearItem(ItemType::Equipment, weapon, Other), nullptr);
    EXPECT_FALSE(chooser().popupActive());
}

TEST_F(HeroWearPopupTest, WearingOverTheWornPieceTakesItOffFirst) {
    const auto old = OwnPiece(weapon, 1, 3, Wearer);
    const auto better = OwnPiece(weapon, 3, 2);
    goods().experienceScroll[1] = 0;
    OpenHero();
    OpenWeapons();
    Pick(*better);
    const std::size_t before = net.sent.size();
    finger.Click("DoneBtn");
    world.Step();
    Settle();
    // Two records in a fixed order: the old piece is freed with -1, then the better one gets the
    // hero. In the reverse order the hero would briefly wear two pieces of one index.
    EXPECT_EQ(PushedPieces(before),
              (std::vector<std::pair<int, int>>{{old->severTableIndex, -1}, {better->severTableIndex, Wearer}}));
    EXPECT_EQ(old->useState, -1);
    EXPECT_EQ(better->useState, Wearer);
    // The hero screen's weapon slot shows the new piece and the flag as computed anew.
    const SpriteZip& zip = SpriteZip::Instance();
    // The background follows the piece's tier, here 3, and the level label is padded to two
    // digits, unlike the "Lv. 1" of the chooser's slots.
    EXPECT_EQ(ImageOf(heroes(), HeroPopup::WeaponBgImage)->sprite, zip.tierBg[3]);
    EXPECT_EQ(ImageOf(heroes(), HeroPopup::WeaponIconImage)->sprite, zip.equipments[static_cast<std::size_t>(weapon)]);
    EXPECT_EQ(Text(heroes(), HeroPopup::WeaponLevelText), "Lv.02");
    ExpectWeaponBadgeFollowsTheFlag();

    // Back to the weaker piece.
    OpenWeapons();
    Pick(*old);
    finger.Click("DoneBtn");
    world.Step();
    // No Settle precedes these checks, so the hero screen must have been refreshed by the click
    // and one step, before the queued requests are answered.
    EXPECT_EQ(Text(heroes(), HeroPopup::WeaponLevelText), "Lv.03");
    EXPECT_EQ(ImageOf(heroes(), HeroPopup::WeaponBgImage)->sprite, zip.tierBg[1]);
    ExpectWeaponBadgeFollowsTheFlag();
}

// The piece stays owned; only its wearer goes back to -1.
TEST_F(HeroWearPopupTest, TakingOffPushesTheFreePieceAndEmptiesTheHerosSlot) {
    const auto worn = OwnPiece(weapon, 2, 11, Wearer);
    OpenHero();
    // Fixes the starting state, so the empty label further down is known to come from the
    // take-off.
    EXPECT_EQ(Text(heroes(), HeroPopup::WeaponLevelText), "Lv.11");
    OpenWeapons();
    Pick(*worn);
    const std::size_t before = net.sent.size();
    finger.Click("WearReleaseBtn");
    world.Step();
    Settle();
    EXPECT_EQ(PushedPieces(before), (std::vector<std::pair<int, int>>{{worn->severTableIndex, -1}}));
    EXPECT_EQ(worn->useState, -1);
    EXPECT_FALSE(chooser().popupActive());
    EXPECT_EQ(chooser().CurrentItem(), nullptr);
    // An empty slot shows the tier 0 background and the screen's own empty picture, with no level
    // text.
    EXPECT_EQ(ImageOf(heroes(), HeroPopup::WeaponBgImage)->sprite, SpriteZip::Instance().tierBg[0]);
    EXPECT_EQ(ImageOf(heroes(), HeroPopup::WeaponIconImage)->sprite, heroes().pics[HeroPopup::EmptyPicture]);
    EXPECT_EQ(Text(heroes(), HeroPopup::WeaponLevelText), "");
    ExpectWeaponBadgeFollowsTheFlag();
    // The piece just taken off is itself the free one, so the badge lights up although no new item
    // arrived.
    EXPECT_TRUE(Badge(heroes(), HeroPopup::FirstHeroBadge)) << "a free piece is there to wear";
}

// The result is a tuple of found, item and position in the hero list; a failed search gives false,
// an empty pointer and -1.
TEST_F(HeroWearPopupTest, AbleWearItemFindsNoHeroWhenEveryOwnedHeroWearsEachOwnedKind) {
    OwnHero(Other);
    const auto [otherWeapon, otherArmour] = WearIndexes(Other);
    std::shared_ptr<Item> otherArmourPiece;
    // Two heroes with two pieces each fill all four slots. The other hero's armour is remembered,
    // as the second half of the test frees it.
    for (const auto& [hero, index] : {std::pair(Wearer, weapon), std::pair(Wearer, armour),
                                      std::pair(Other, otherWeapon), std::pair(Other, otherArmour)}) {
        const auto piece = OwnPiece(index, 0, 1, hero);
        if (hero == Other && index == otherArmour) otherArmourPiece = piece;
    }
    OpenHero();
    EXPECT_EQ(heroes().AbleWearItem(), std::make_tuple(false, std::shared_ptr<Item>(), -1));
    // The other hero takes its armour off: it can wear the first piece of its armour's list.
    otherArmourPiece->useState = -1;
    // The wearer is changed in the data alone and no screen is reopened, so the search must read
    // the present state of the items.
    const auto [found, item, position] = heroes().AbleWearItem();
    EXPECT_TRUE(found);
    EXPECT_EQ(item, data().ownItemList[ItemType::Equipment][otherArmour].front());
    // The position is an index into the hero screen's scroll slots, not a hero index, hence the
    // way through the slot to the unit.
    EXPECT_EQ(ListSlots::Of<HeroSlot>(heroes().scrollslots.at(static_cast<std::size_t>(position)))->unit->index, Other);
}

} // namespace
} // namespace inventory::test::popups_inventory_HeroWearPopupTest
