// The result popup: one merged unit or equipment piece in its frame, or the list of several, and
// the done button that hides them all.
#include "MergeTest.h"

namespace merge::test::popups_merge_MergeResultPopupTest {
namespace {

using R = MergeResultPopup;

class MergeResultPopupTest : public MergeTest {
protected:
    // Reads the object's own active flag, which hiding a parent leaves as it is; an index outside
    // mergeResults throws.
    bool Shown(int object) const { return result().mergeResults.at(static_cast<std::size_t>(object))->activeSelf(); }
    std::string Text(int index) const { return result().textBoxes.at(static_cast<std::size_t>(index)).textBoxes->text; }
    // Expected labels come from the loaded word table, so the checks don't depend on one
    // language's wording.
    static std::string Word(const char* key) {
        return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
    }
};

TEST_F(MergeResultPopupTest, AUnitShowsItsDetailsAndAnEquipmentPieceItsOwnWithTheNewTiersFrame) {
    const SpriteZip& zip = SpriteZip::Instance();
    // Kind 6, level 4, tier 3: the frame must then be tierBg 3 and both pictures those of unit 6.
    const auto unit = OwnUnit(6, 4, 3);
    result().SetOpenPopUp();
    result().SingleMerge(unit);
    EXPECT_TRUE(Shown(R::SingleResult));
    EXPECT_TRUE(Shown(R::UnitDetails));
    EXPECT_FALSE(Shown(R::EquipmentDetails));
    EXPECT_EQ(result().images[R::UnitFrame]->sprite, zip.tierBg.at(3));
    EXPECT_EQ(result().images[R::UnitIcon]->sprite, zip.unitNormalIcons.at(6));
    EXPECT_EQ(result().images[R::UnitIllust]->sprite, zip.unitNormalIllust.at(6));
    EXPECT_EQ(Text(0), Word("Damage"));
    EXPECT_EQ(Text(1), Word("Range"));
    EXPECT_EQ(Text(2), Word("AttackSpeed"));

    const auto piece = OwnPiece(9, 2, 4);
    // The popup is not closed or reopened in between, so this call itself has to swap the unit's
    // details for the piece's.
    result().SingleMerge(piece);
    EXPECT_TRUE(Shown(R::EquipmentDetails));
    EXPECT_FALSE(Shown(R::UnitDetails)) << "nothing of the unit is left";
    EXPECT_EQ(result().images[R::EquipmentFrame]->sprite, zip.tierBg.at(4));
    EXPECT_EQ(result().images[R::EquipmentIcon]->sprite, zip.equipments.at(9));
    EXPECT_EQ(Text(8), Word("Ability"));
    EXPECT_EQ(Text(9), Word("Ability"));
    EXPECT_EQ(Text(10), Word("Property"));
    EXPECT_EQ(Text(12), Word("SynthesizeComplete"));

    Press(result(), "DoneBtn");
    EXPECT_FALSE(result().popupActive());
    // Since Shown ignores parents, this proves that each object was switched off itself, not just
    // covered by the closed popup.
    for (int object : {R::SingleResult, R::ResultList, R::UnitDetails, R::EquipmentDetails})
        EXPECT_FALSE(Shown(object)) << object;
}

TEST_F(MergeResultPopupTest, SeveralResultsFillTheListWithBadgesHiddenAndStayAfterTheCallerEmptiesItsList) {
    std::vector<std::shared_ptr<Item>> merged{OwnUnit(1, 2, 1), OwnUnit(2, 5, 3), OwnUnit(3, 1, 2)};
    result().SetOpenPopUp();
    // Leaves a single result on screen, which AllMerge then has to hide.
    result().SingleMerge(merged[0]);
    result().AllMerge(merged);
    // The raw pointers outlive the clear below because OwnUnit also stores each unit in the
    // player's own item list.
    const std::vector<const Item*> expected{merged[0].get(), merged[1].get(), merged[2].get()};
    // Emptied before the next frame, so a list that still read the caller's vector would come up
    // short.
    merged.clear();
    world.Step();
    EXPECT_TRUE(Shown(R::ResultList));
    EXPECT_FALSE(Shown(R::SingleResult));
    EXPECT_EQ(Listed(result()), expected);
    // The comparison above guarantees three slots here, so the loop can't pass by being empty.
    for (const ItemSlot* slot : Slots(result())) {
        EXPECT_TRUE(slot->gameObject()->activeInHierarchy());
        EXPECT_FALSE(Badge(*slot));
        EXPECT_EQ(slot->itemState, ItemState::InvenTory);
        EXPECT_EQ(slot->textBoxes[ItemSlot::LevelText].textBoxes->text, "Lv. " + std::to_string(slot->item->level));
    }
    Press(result(), "DoneBtn");
    EXPECT_FALSE(Shown(R::ResultList));
}

} // namespace
} // namespace merge::test::popups_merge_MergeResultPopupTest
