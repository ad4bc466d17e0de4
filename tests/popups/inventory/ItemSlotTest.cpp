// The item slot: its drawing in each state, its redraw and switch-off, and where each state's press
// goes.
#include "InventoryTest.h"

namespace inventory::test::popups_inventory_ItemSlotTest {
namespace {

// Checks one inventory slot through the real inventory popup: a test creates or adjusts a player
// item, SlotShowing puts it in the single slot of a freshly cleared list, and the expectations
// read back the slot's texts, sprites, marks and button. The expected sprites come from the same
// SpriteZip arrays the slot is meant to draw from, so the indexes are what is tested. OpenScene
// has to run first, because the helpers reach the popup that the scene builds. The press test
// follows a press outward, to the fakes, the chooser and the two info panels.
class ItemSlotTest : public InventoryTest {
protected:
    // A slot of the open inventory's list, drawn with `item` in `state`.
    ItemSlot& SlotShowing(ItemState state, const std::shared_ptr<Item>& item) {
        // The inventory is opened just once per scene. Later calls reuse the open popup, so a loop
        // over cases does not fetch again.
        if (!inventory().popupActive()) OpenInventory();
        // Clearing before adding leaves one slot in the list, so back() below is the new one. A
        // slot reference from an earlier call should not be used after this.
        inventory().ClearScollSlot();
        inventory().AddScrollSlot();
        ItemSlot& slot = *inventory().scrollslots.back()->GetComponent<ItemSlot>();
        slot.SetItemSlot(state, item);
        return slot;
    }
    // Looks at the active flag of the image's own object, so a hidden image counts as not shown
    // whatever sprite it still holds.
    static bool ImageShown(const ItemSlot& slot, int image) { return ImageOf(slot, image)->gameObject()->activeSelf(); }
};

// For a material the level text carries the count instead of a level, so 27 owned reads "x27". The
// wearer icon and the tier frame belong to other item types and must be hidden.
TEST_F(ItemSlotTest, AMaterialShowsItsCountOnTheMaterialBackground) {
    OpenScene();
    const SpriteZip& zip = SpriteZip::Instance();
    struct Case {
        int kind, index;
        const SpriteZip::Sprites* sprites;
    };
    // Each kind draws its icon from its own sprite array, at the material's index within that
    // kind: kind 2, index 11 must show pieces[11]. Three different indexes catch a slot that mixes
    // up kind and index.
    for (const Case& c : {Case{0, 1, &zip.scrolls}, Case{1, 3, &zip.tikets}, Case{2, 11, &zip.pieces}}) {
        SCOPED_TRACE(c.kind);
        ItemSlot& slot = SlotShowing(ItemState::InvenTory, Material(c.kind, c.index, 27));
        EXPECT_EQ(Text(slot, ItemSlot::LevelText), "x27");
        EXPECT_EQ(ImageOf(slot, ItemSlot::BackgroundImage)->sprite, zip.etcImgaes[3]);
        EXPECT_EQ(ImageOf(slot, ItemSlot::IconImage)->sprite, (*c.sprites)[static_cast<std::size_t>(c.index)]);
        EXPECT_FALSE(ImageShown(slot, ItemSlot::WearerImage));
        EXPECT_FALSE(ImageShown(slot, ItemSlot::FrameImage));
        EXPECT_TRUE(slot.gameObject()->activeSelf());
    }
}

TEST_F(ItemSlotTest, APieceShowsItsTierItsLevelAndTheIconOfItsWearer) {
    OpenScene();
    const SpriteZip& zip = SpriteZip::Instance();
    struct Case {
        int wearer;
        bool wearerShown;
    };
    // A wearer of 4 is a hero index and selects unitHeroIcons[4], while -1 means the piece is
    // free. Everything else about the two pieces is the same, so only the wearer icon may differ.
    for (const Case& c : {Case{4, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.wearer);
        ItemSlot& slot = SlotShowing(ItemState::InvenTory, OwnPiece(6, 2, 13, c.wearer));
        EXPECT_EQ(Text(slot, ItemSlot::LevelText), "Lv. 13");
        // Background and frame share the tierBg array: for this tier 2 piece the background is
        // entry 2 and the frame entry 14.
        EXPECT_EQ(ImageOf(slot, ItemSlot::BackgroundImage)->sprite, zip.tierBg[2]);
        EXPECT_EQ(ImageOf(slot, ItemSlot::FrameImage)->sprite, zip.tierBg[14]);
        EXPECT_TRUE(ImageShown(slot, ItemSlot::FrameImage));
        EXPECT_EQ(ImageOf(slot, ItemSlot::IconImage)->sprite, zip.equipments[6]);
        EXPECT_EQ(ImageShown(slot, ItemSlot::WearerImage), c.wearerShown);
        // The sprite is compared only for a worn piece, since -1 has no entry in the icon array.
        if (c.wearerShown) {
            EXPECT_EQ(ImageOf(slot, ItemSlot::WearerImage)->sprite, zip.unitHeroIcons[4]);
        }
        EXPECT_FALSE(Shown(slot, ItemSlot::PartyMark));
    }
}

TEST_F(ItemSlotTest, AUnitInAnyPartyShowsThePartyMark) {
    OpenScene();
    struct Case {
        StageType party;
        bool marked;
    };
    // StageType::End serves here as "in no party". A place in a single party, whichever it is,
    // must be enough for the mark.
    for (const Case& c :
         {Case{StageType::CampaignStage, true}, Case{StageType::Endless, true}, Case{StageType::End, false}}) {
        SCOPED_TRACE(static_cast<int>(c.party));
        const auto unit = OwnUnit(5, 2, 1);
        // slotIndexs holds one place per party, indexed by StageType. For End nothing is written,
        // so the unit keeps the NoSlots it was created with.
        if (c.party != StageType::End) (*unit->slotIndexs)[static_cast<std::size_t>(c.party)] = 1;
        ItemSlot& slot = SlotShowing(ItemState::InvenTory, unit);
        EXPECT_EQ(Shown(slot, ItemSlot::PartyMark), c.marked);
        EXPECT_EQ(ImageOf(slot, ItemSlot::IconImage)->sprite, SpriteZip::Instance().unitNormalIcons[5]);
        EXPECT_FALSE(ImageShown(slot, ItemSlot::WearerImage));
        EXPECT_EQ(Text(slot, ItemSlot::LevelText), "Lv. 2");
    }
}

// Separates the two ways of drawing: LevelUp refreshes level and tier only, while SetItemSlot
// starts over and also recomputes the party mark and hides the badge.
TEST_F(ItemSlotTest, ARedrawShowsTheNewLevelAndLeavesTheBadgeAndTheMark) {
    OpenScene();
    const auto unit = OwnUnit(5, 2, 1);
    (*unit->slotIndexs)[0] = 0;
    ItemSlot& slot = SlotShowing(ItemState::Merge, unit);
    // Switched on after the fill, because filling a slot hides its badge.
    slot.ShowBadge(true);
    (*unit->slotIndexs)[0] = -1;
    // The item is changed in place. The slot shares the same object, so LevelUp needs no argument
    // to find the new level 3 and tier 2.
    unit->level = 3;
    unit->tier = 2;
    slot.LevelUp();
    EXPECT_EQ(Text(slot, ItemSlot::LevelText), "Lv. 3");
    EXPECT_EQ(ImageOf(slot, ItemSlot::BackgroundImage)->sprite, SpriteZip::Instance().tierBg[2]);
    EXPECT_TRUE(Badge(slot, ItemSlot::Badge));
    // The unit has already left its party, so a mark still showing proves that LevelUp did not
    // look at the party places again.
    EXPECT_TRUE(Shown(slot, ItemSlot::PartyMark));
    // Filling it again hides the badge.
    slot.SetItemSlot(ItemState::Merge, unit);
    EXPECT_FALSE(Badge(slot, ItemSlot::Badge));
    EXPECT_FALSE(Shown(slot, ItemSlot::PartyMark));
}

TEST_F(ItemSlotTest, SwitchedOffASlotIsHiddenUnpressableAndGreyUntilItIsFilledAgain) {
    OpenScene();
    // An equipment piece and a material are both tried, since they are drawn differently and each
    // must undo the switched-off look. The slot first holds a unit in another state, so the refill
    // changes item and state together.
    for (const std::shared_ptr<Item>& item : {OwnPiece(2, 0, 1), Material(1, 0, 2)}) {
        SCOPED_TRACE(static_cast<int>(item->itemType));
        ItemSlot& slot = SlotShowing(ItemState::Merge, OwnUnit(1));
        slot.OffSlot();
        EXPECT_FALSE(slot.gameObject()->activeSelf());
        EXPECT_FALSE(slot.btns[ItemSlot::SlotButton]->interactable());
        EXPECT_EQ(ImageOf(slot, ItemSlot::IconImage)->material, slot.grayScale);
        // Without this the comparison above would also pass if both materials were null and
        // nothing were grey.
        ASSERT_NE(slot.grayScale, nullptr);
        slot.SetItemSlot(ItemState::InvenTory, item);
        EXPECT_TRUE(slot.gameObject()->activeSelf());
        EXPECT_TRUE(slot.btns[ItemSlot::SlotButton]->interactable());
        // A null material means the image is drawn the normal way again, in colour.
        EXPECT_EQ(ImageOf(slot, ItemSlot::IconImage)->material, nullptr);
    }
}

// The state decides where a press goes, and in the InvenTory state the item type decides further:
// a unit opens the details, a piece the item panel, a material the material panel. ETC leads
// nowhere.
TEST_F(ItemSlotTest, EachStatesPressReachesItsScreen) {
    OpenScene();
    const auto unit = OwnUnit(3);
    const auto piece = OwnPiece(4, 0, 1);
    const auto material = Material(0, 0, 5);
    struct Case {
        ItemState state;
        std::shared_ptr<Item> item;
        bool merged, chosen, details, itemInfo, materialInfo;
    };
    // The flags follow the order merged, chosen, details, itemInfo, materialInfo. At most one is
    // true per row, so a press that reaches a second screen fails as well.
    const Case cases[] = {
        {ItemState::Merge, unit, true, false, false, false, false},
        {ItemState::HeroWear, piece, false, true, false, false, false},
        {ItemState::InvenTory, unit, false, false, true, false, false},
        {ItemState::InvenTory, piece, false, false, false, true, false},
        {ItemState::InvenTory, material, false, false, false, false, true},
        {ItemState::ETC, piece, false, false, false, false, false},
        {ItemState::ETC, unit, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << static_cast<int>(c.item->itemType));
        // The five destinations outlive a case, so each is reset. Otherwise the panel opened by
        // the piece would still be showing in the material's row.
        merge->chosen.clear();
        details->opened.clear();
        chooser().changeItem = nullptr;
        inventory().itemInfo->SetActive(false);
        inventory().materialInfo->SetActive(false);
        ItemSlot& slot = SlotShowing(c.state, c.item);
        // Counted after SlotShowing, which in the first round opens the inventory and sends its
        // fetch. Only requests caused by the press are compared.
        const std::size_t before = net.sent.size();
        // Press steps a frame before invoking the button, which this slot needs because it was
        // made in the current frame.
        Press(slot);
        EXPECT_EQ(merge->chosen.size(), c.merged ? 1u : 0u);
        if (c.merged) {
            EXPECT_EQ(merge->chosen[0].first, c.item);
            // The synthesis screen is handed the pressed slot's own transform along with the item.
            EXPECT_EQ(merge->chosen[0].second, slot.transform());
        }
        EXPECT_EQ(chooser().changeItem, c.chosen ? c.item : nullptr);
        EXPECT_EQ(details->opened.size(), c.details ? 1u : 0u);
        EXPECT_EQ(inventory().itemInfo->activeSelf(), c.itemInfo);
        EXPECT_EQ(inventory().materialInfo->activeSelf(), c.materialInfo);
        // Whatever the state, a press only opens or selects something on the client and queues no
        // request.
        EXPECT_EQ(net.sent.size(), before);
    }
}

} // namespace
} // namespace inventory::test::popups_inventory_ItemSlotTest
