// The inventory screen: its fetch and opening, the four views, the synthesis badges and buttons, the
// info panels and the equipment level-up.
#include "InventoryTest.h"

#include "common/GameDefine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectRegistry.h"
#include "network/NetWorkManager.h"

#include <algorithm>

namespace inventory::test::popups_inventory_InventoryPopupTest {
namespace {

using View = InventoryView;

class InventoryPopupTest : public InventoryTest {};

TEST_F(InventoryPopupTest, WithNothingOwnedTheListIsEmptyAndNoBadgeShows) {
    OpenScene();
    OpenInventory();
    EXPECT_TRUE(inventory().popupActive());
    EXPECT_TRUE(inventory().scrollslots.empty());
    for (int badge : {InventoryPopup::ScreenBadge, InventoryPopup::UnitMergeBadge, InventoryPopup::EquipmentMergeBadge})
        EXPECT_FALSE(Badge(inventory(), badge)) << badge;
    // The exact list fixes both the number and the order of the questions: units before equipment,
    // once for each of the two fetches.
    EXPECT_EQ(merge->checked, (std::vector<View>{View::Unit, View::Equipment, View::Unit, View::Equipment}))
        << "the start-up's fetch and the opening's each ask the synthesis screen";
}

TEST_F(InventoryPopupTest, EachSynthesisBadgeShowsWhileItsViewHasACandidateAndTheScreenBadgeWithEither) {
    struct Case {
        bool units, equipment;
    };
    // The last case has no candidates at all, so it also shows that badges lit by the earlier
    // cases go out again.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.units << c.equipment);
        // The scene is built in the first round only. Later rounds reopen the same inventory, so a
        // badge has to change on a living screen and not merely start out right.
        if (!inventoryPopup) OpenScene();
        // The badges follow the candidates the synthesis screen reports, not the number of items
        // owned. The units and pieces made here stay owned in later rounds, yet the badge must
        // still go out when the list is empty.
        merge->candidates[View::Unit] = c.units ? UserData::ItemList{OwnUnit(2)} : UserData::ItemList{};
        merge->candidates[View::Equipment] = c.equipment ? UserData::ItemList{OwnPiece(4, 0, 1)} : UserData::ItemList{};
        OpenInventory();
        EXPECT_EQ(Badge(inventory(), InventoryPopup::UnitMergeBadge), c.units);
        EXPECT_EQ(Badge(inventory(), InventoryPopup::EquipmentMergeBadge), c.equipment);
        EXPECT_EQ(Badge(inventory(), InventoryPopup::ScreenBadge), c.units || c.equipment);
        // Closed so that the next round's opening starts from a closed screen and asks for the
        // candidates again.
        inventory().SetClosePopUp(0);
    }
}

TEST_F(InventoryPopupTest, TheViewsListTheirItemsAndMaterialsWithACountOnly) {
    const auto unit = OwnUnit(3);
    const auto piece = OwnPiece(5, 0, 2);
    const auto scrolls = Material(0, 1, 4);
    // Owned with a count of zero. It appears in none of the expected lists below, which is what
    // the test's name means by a count only.
    Material(1, 2, 0);
    const auto pieces = Material(2, 7, 12);
    OpenScene();
    OpenInventory();
    struct Case {
        const char* toggle;
        View view;
        std::vector<const Item*> listed;
        bool mergeButton, allViewButtons;
    };
    // The material view has neither synthesis button: the single one belongs to the unit and
    // equipment views, and the pair of them to the view of everything.
    const Case cases[] = {
        {"UnitTogle", View::Unit, {unit.get()}, true, false},
        {"EquipmentTogle", View::Equipment, {piece.get()}, true, false},
        {"MaterialTogle", View::ETC, {pieces.get(), scrolls.get()}, false, false},
        {"AllTogle", View::All, {unit.get(), piece.get(), pieces.get(), scrolls.get()}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        finger.Click(c.toggle);
        world.Step();
        EXPECT_EQ(inventory().currentInventory, c.view);
        std::vector<const Item*> listed = Listed(inventory());
        std::vector<const Item*> expected = c.listed;
        // Both lists are sorted by address, so only their content is compared. The order on screen
        // depends on the chosen sort and has its own tests.
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(ButtonShown(inventory(), InventoryPopup::MergeOpenButton), c.mergeButton);
        EXPECT_EQ(Shown(inventory(), InventoryPopup::AllViewObject), c.allViewButtons);
    }
}

TEST_F(InventoryPopupTest, ATabThatIsShownAlreadyKeepsItsListAndEveryTabClosesTheSortList) {
    // One unit is all the player owns, so the unit view must give the same list as the one taken
    // before the click, and any difference comes from the click itself.
    OwnUnit(3);
    OpenScene();
    OpenInventory();
    const std::vector<const Item*> before = Listed(inventory());
    // The address of the slot object, kept to tell a reused slot from a new one that happens to
    // show the same unit.
    const engine::GameObject* first = inventory().scrollslots.front().get();
    Press(inventory(), "SortBtn");
    ASSERT_TRUE(inventory().sortBtns->activeSelf());
    finger.Click("UnitTogle");
    world.Step();
    EXPECT_FALSE(inventory().sortBtns->activeSelf());
    EXPECT_EQ(inventory().scrollslots.front().get(), first) << "the same slot object shows the unit";
    EXPECT_EQ(Listed(inventory()), before);
}

TEST_F(InventoryPopupTest, AnotherFillReusesTheSlotObjects) {
    // Fifteen units and fifteen pieces make 30 items, the number of slots the view of everything
    // needs. It is the fullest view here, so no later fill should need another object.
    for (int kind = 0; kind < 15; ++kind) {
        OwnUnit(kind);
        OwnPiece(kind, kind % 5, 1 + kind);
    }
    OpenScene();
    OpenInventory();
    const engine::Transform& content = *inventory().scrollcontent;
    // Read from the content and not from scrollslots, because slots put aside by a smaller view
    // would still be its children.
    const int made = content.childCount();
    ASSERT_GE(made, 30);
    // Counts the live objects of the whole engine, so a slot that is destroyed and made again
    // outside the content, or left behind somewhere, would show as well.
    const std::size_t objects = engine::Engine::Current().objects().liveCount();
    // The list shrinks to 15 units, grows back to 30, goes down to nothing, as no material is
    // owned, and grows back again. Both directions have to reuse what is there.
    for (const char* tab : {"UnitTogle", "AllTogle", "MaterialTogle", "AllTogle"}) {
        finger.Click(tab);
        world.Step();
    }
    inventory().SetInventory(InventoryView::All);
    EXPECT_EQ(content.childCount(), made);
    EXPECT_EQ(engine::Engine::Current().objects().liveCount(), objects);
    EXPECT_EQ(inventory().scrollslots.size(), 30u);
}

TEST_F(InventoryPopupTest, ThePanelShowsOnlyOnceTheFetchHasArrived) {
    OpenScene();
    // Opened directly and not through OpenInventory(), which would also wait for the answers. The
    // frames that follow pass with no reply given, so the panel has to stay hidden.
    inventory().SetOpenPopUp();
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        EXPECT_FALSE(inventory().popupActive()) << frame;
    }
    NetWorkManager& queue = NetWorkManager::Instance();
    queue.GetServerData();
    // Answers one request by hand, the last one sent. The units and the equipment are fetched
    // separately, and one success must not be enough to show the panel.
    queue.FinishRequest(net.sent.back(), true, 200);
    world.Step(2);
    EXPECT_FALSE(inventory().popupActive()) << "the equipment is still on its way";
    net.ReplyAll();
    world.Step();
    EXPECT_TRUE(inventory().popupActive());
}

TEST_F(InventoryPopupTest, TwoQuickOpeningsFetchOnceAfterTheStartUpsOwnFetch) {
    OpenScene();
    // These are the starting counts: one fetch of each kind happens without any opening, so the
    // numbers below are one higher than the openings alone would give.
    EXPECT_EQ(Sent(NetWorkURLType::Get_NormalCharacts), 1) << "the start-up's own fetch";
    EXPECT_EQ(Sent(NetWorkURLType::Get_Equipments), 1);
    inventory().SetOpenPopUp();
    world.Step();
    // The second opening comes while the first fetch is still waiting, and must join it: the count
    // goes from 1 to 2 and not to 3.
    inventory().SetOpenPopUp();
    Settle();
    EXPECT_EQ(Sent(NetWorkURLType::Get_NormalCharacts), 2);
    EXPECT_EQ(Sent(NetWorkURLType::Get_Equipments), 2);
    EXPECT_TRUE(inventory().popupActive());
    // Once the panel is open, the next opening fetches again.
    OpenInventory();
    EXPECT_EQ(Sent(NetWorkURLType::Get_NormalCharacts), 3);
}

TEST_F(InventoryPopupTest, AfterAFailedFetchTheListShowsWhatThePlayerStateHolds) {
    const auto unit = OwnUnit(4);
    OpenScene();
    inventory().SetOpenPopUp();
    NetWorkManager& queue = NetWorkManager::Instance();
    queue.GetServerData();
    ASSERT_EQ(net.sent.back().netWorkURLType, NetWorkURLType::Get_NormalCharacts);
    // Fails the unit request with status 500; Settle then lets the remaining requests finish. The
    // panel must still open, or one bad answer would lock the player out of the inventory, and the
    // unit already in the player state stays listed.
    queue.FinishRequest(net.sent.back(), false, 500);
    Settle();
    EXPECT_TRUE(inventory().popupActive());
    EXPECT_EQ(Listed(inventory()), (std::vector<const Item*>{unit.get()}));
}

TEST_F(InventoryPopupTest, AClosedOpeningStaysClosedWhenItsFetchComesBack) {
    OpenScene();
    inventory().SetOpenPopUp();
    world.Step();
    // Closed while the fetch is under way. The late answer must not bring the panel back, and the
    // waiting opening must be given up too, or it would swallow the next one.
    inventory().SetClosePopUp(0);
    Settle();
    EXPECT_FALSE(inventory().popupActive());
    OpenInventory();
    EXPECT_TRUE(inventory().popupActive()) << "the next opening is not blocked";
}

TEST_F(InventoryPopupTest, TheSynthesisButtonsOpenTheSynthesisOnTheirViewAndCloseTheInventory) {
    OwnUnit(1);
    OpenScene();
    struct Case {
        const char* toggle;
        const char* button;
        View merged;
    };
    // The view of everything has a button for each kind, while the unit and equipment views share
    // MergeOpenBtn, which has to follow the view shown. The two last cases therefore press the
    // same button and expect different results.
    for (const Case& c :
         {Case{"AllTogle", "MergeUnitOpenBtn", View::Unit}, Case{"AllTogle", "MergeEquipmentOpenBtn", View::Equipment},
          Case{"UnitTogle", "MergeOpenBtn", View::Unit}, Case{"EquipmentTogle", "MergeOpenBtn", View::Equipment}}) {
        SCOPED_TRACE(c.button);
        // Needed in each round, since the button pressed in the round before closed the inventory.
        OpenInventory();
        finger.Click(c.toggle);
        world.Step();
        // The record grows with each press, so it is emptied to leave just this round's opening
        // for the comparison.
        merge->opened.clear();
        finger.Click(c.button);
        world.Step();
        EXPECT_EQ(merge->opened, std::vector<View>{c.merged});
        EXPECT_FALSE(inventory().popupActive());
    }
}

// ---- The equipment panel and its level-up ----

TEST_F(InventoryPopupTest, TheEquipmentPanelShowsTheLevelAndThePowerWithOneDecimal) {
    const auto piece = OwnPiece(6, 0, 1);
    OpenScene();
    OpenInventory();
    Press(*SlotOf(inventory(), *piece));
    ASSERT_TRUE(inventory().itemInfo->activeSelf());
    EXPECT_EQ(inventory().choiceItem, piece);
    EXPECT_EQ(ImageOf(inventory(), InventoryPopup::EquipmentIconImage)->sprite, SpriteZip::Instance().equipments[6]);
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentName), Word(GlobalData::WORDNAME::EquipmentName, "Equip_6"));
    // Level 1 on the first line and the power on the second. The decimal is written even when it
    // is zero, so the text is 102.0 and not 102.
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentValues), "1\n102.0");
    const std::string labels = "<color=#00CCFE>" + Word(GlobalData::WORDNAME::WordUI, "Level") +
                               "</color>\n<color=#00CCFE>" + Word(GlobalData::WORDNAME::WordUI, "Power") + "</color>";
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentLabels), labels);
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentEffects),
              "<align=center><color=#00CCFE>" + Word(GlobalData::WORDNAME::WordUI, "SpecialEffects") +
                  "</color></align>\n" + Word(GlobalData::WORDNAME::WordUI, "SpecialSkill"));
    Press(inventory(), "ItemCancleBtn");
    EXPECT_FALSE(inventory().itemInfo->activeSelf());
}

TEST_F(InventoryPopupTest, TheLevelUpButtonNeedsTheGoldAndALevelBelowTheAccountLevel) {
    struct Case {
        int level, accountLevel, gold;
        const char* cost;
        bool enabled;
    };
    // The cost is 500 times the next level: (4 + 1) * 500 = 2500 and (10 + 1) * 500 = 5500. The
    // first two cases stand on either side of the gold limit, one coin short and exactly enough.
    // The last two have plenty of gold and are stopped by a level equal to or above the account's.
    const Case cases[] = {
        {4, 10, 2'499, "2500", false},
        {4, 10, 2'500, "2500", true},
        {10, 10, 1'000'000, "5500", false},
        {12, 10, 1'000'000, "6500", false},
    };
    OpenScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.gold);
        // Removes the piece of the round before, so that this kind has one piece, at the level of
        // this case.
        data().ownItemList[ItemType::Equipment][3].clear();
        const auto piece = OwnPiece(3, 1, c.level);
        data().userInfo.userLevel = c.accountLevel;
        goods().gold = c.gold;
        OpenInventory();
        Press(*SlotOf(inventory(), *piece));
        const engine::Button* levelUp = inventory().btns[InventoryPopup::ItemLevelUpButton].get();
        EXPECT_EQ(Text(inventory(), InventoryPopup::LevelUpCost), c.cost);
        EXPECT_EQ(levelUp->interactable(), c.enabled);
        // A disabled button is also drawn with the grey material. An enabled one must have that
        // material taken off again, which the second case checks after the first has set it.
        EXPECT_EQ(levelUp->GetComponent<engine::Image>()->material, c.enabled ? nullptr : inventory().grayscale);
    }
}

TEST_F(InventoryPopupTest, ALevelUpSpendsTheGoldRaisesTheLevelAndPushesInOrder) {
    // Kind 7, tier 2, level 4, and 3 as the last value, which comes back at the end of the
    // equipment request. The gold is exactly the cost of this one step, (4 + 1) * 500 = 2500.
    const auto piece = OwnPiece(7, 2, 4, 3);
    goods().gold = 2'500;
    OpenScene();
    OpenInventory();
    ItemSlot* slot = SlotOf(inventory(), *piece);
    Press(*slot);
    // Start-up and opening have sent requests already, so the new ones are counted from here.
    const std::size_t before = net.sent.size();
    Press(inventory(), "ItemLevelUpBtn");
    Settle();
    EXPECT_EQ(goods().gold, 0);
    EXPECT_EQ(piece->level, 5);
    EXPECT_EQ(Text(inventory(), InventoryPopup::LevelUpCost), "3000");
    // The slot was found before the level-up. Its label has to change in place, without the list
    // being filled again.
    EXPECT_EQ(Text(*slot, ItemSlot::LevelText), "Lv. 5");
    // The next step costs 3000 and the gold is at zero, so the button must be judged again after
    // the payment.
    EXPECT_FALSE(inventory().btns[InventoryPopup::ItemLevelUpButton]->interactable()) << "no gold left";
    const std::string power = engine::Format("{0}", GameDefine::EquipmentDamage(5, 2));
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentValues), "5\n" + power) << "the general number form";
    // Exactly three requests, in a fixed order: the achievement, the money, then the piece. The
    // last one carries the new level 5, so it has to be built after the level was raised.
    ASSERT_EQ(net.sent.size(), before + 3);
    EXPECT_EQ(net.sent[before].netWorkURLType, NetWorkURLType::POST_Achievement);
    EXPECT_EQ(net.sent[before].requestValue[0], RequestValue(static_cast<int>(AchieveMentType::EquipmentLevel)));
    EXPECT_EQ(net.sent[before + 1].netWorkURLType, NetWorkURLType::POST_UseMoneys);
    EXPECT_EQ(net.sent[before + 2].netWorkURLType, NetWorkURLType::POST_UseEquipments);
    EXPECT_EQ(net.sent[before + 2].requestValue, (std::vector<RequestValue>{true, 7, piece->severTableIndex, 5, 2, 3}));
}

TEST_F(InventoryPopupTest, ARefusedLevelUpChangesNothingAndWithoutAChoiceItLogs) {
    engine::LogCapture log;
    // Level 10 with far more gold than the 5500 it would cost, so it is the account level that
    // refuses the step.
    const auto piece = OwnPiece(8, 0, 10);
    goods().gold = 100'000;
    OpenScene();
    OpenInventory();
    // No slot has been pressed yet, so there is no choice; the call must log once and return.
    inventory().EquipmentLevelUp();
    EXPECT_EQ(log.Count(engine::LogType::Log, "choiceUnit has null"), 1);
    Press(*SlotOf(inventory(), *piece));
    const std::size_t before = net.sent.size();
    const std::string values = Text(inventory(), InventoryPopup::EquipmentValues);
    // Called directly, past the disabled button: the method has to check the conditions itself and
    // not rely on the button being off. Requests, level, gold and text are all compared with their
    // values from before.
    inventory().EquipmentLevelUp();
    Settle();
    EXPECT_EQ(net.sent.size(), before);
    EXPECT_EQ(piece->level, 10);
    EXPECT_EQ(goods().gold, 100'000);
    EXPECT_EQ(Text(inventory(), InventoryPopup::EquipmentValues), values);
}

// ---- The material panel ----

TEST_F(InventoryPopupTest, TheMaterialPanelNamesEachKindOfMaterial) {
    struct Case {
        int kind, index;
        std::string name;
        const SpriteZip::Sprites* sprites;
    };
    const SpriteZip& zip = SpriteZip::Instance();
    OpenScene();
    // One case for each way a name is formed: scrolls have a word for each index, tickets carry
    // their index in the key, and hero pieces join the hero's name with the word for a piece. The
    // index also picks the picture from the kind's own set.
    const Case cases[] = {
        {0, 0, Word(GlobalData::WORDNAME::GoodsName, "NormalScroll"), &zip.scrolls},
        {0, 1, Word(GlobalData::WORDNAME::GoodsName, "HeroScroll"), &zip.scrolls},
        {1, 2, Word(GlobalData::WORDNAME::GoodsName, "Ticket2"), &zip.tikets},
        {2, 5, Word(GlobalData::WORDNAME::HeroName, "Hero_5") + " " + Word(GlobalData::WORDNAME::WordUI, "Piece"),
         &zip.pieces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto material = Material(c.kind, c.index, 3);
        OpenInventory();
        Press(*SlotOf(inventory(), *material));
        ASSERT_TRUE(inventory().materialInfo->activeSelf());
        EXPECT_EQ(Text(inventory(), InventoryPopup::MaterialName), c.name);
        EXPECT_EQ(Text(inventory(), InventoryPopup::MaterialDescription),
                  Word(GlobalData::WORDNAME::WordUI, "ItemDesc"));
        EXPECT_EQ(ImageOf(inventory(), InventoryPopup::MaterialImage)->sprite,
                  (*c.sprites)[static_cast<std::size_t>(c.index)]);
        Press(inventory(), "MaterialCancleBtn");
        EXPECT_FALSE(inventory().materialInfo->activeSelf());
        // A count of zero takes this material out of the list for the next rounds.
        material->count = 0;
    }
    // A kind without pictures keeps the picture and shows no name.
    const auto sprite = ImageOf(inventory(), InventoryPopup::MaterialImage)->sprite;
    // Passed straight to the panel, because such an item is in no list and has no slot to press.
    // The empty name shows that the hero piece's name from the last round does not stay behind.
    inventory().OpenMaterialInfo(std::make_shared<Item>(5, 0, 1));
    EXPECT_EQ(Text(inventory(), InventoryPopup::MaterialName), "");
    EXPECT_EQ(ImageOf(inventory(), InventoryPopup::MaterialImage)->sprite, sprite);
}

// ---- Units ----

TEST_F(InventoryPopupTest, AUnitsPressOpensItsDetailsOutsideThePartyChoice) {
    const auto unit = OwnUnit(9, 3, 1);
    OpenScene();
    OpenInventory();
    EXPECT_FALSE(inventory().ActiveUnitInfo());
    Press(*SlotOf(inventory(), *unit));
    ASSERT_EQ(details->opened.size(), 1u);
    EXPECT_EQ(details->opened[0].first, unit);
    // The second value tells the details popup whether it was opened for choosing a party; from
    // the inventory it must be false.
    EXPECT_FALSE(details->opened[0].second);
    // The answer follows the details popup: true after the press and false again once that popup
    // closes, with no call to the inventory in between.
    EXPECT_TRUE(inventory().ActiveUnitInfo());
    EXPECT_EQ(inventory().choiceItem, unit);
    details->SetClosePopUp(0);
    EXPECT_FALSE(inventory().ActiveUnitInfo());
}

TEST_F(InventoryPopupTest, TheUnitPanelPutsTheRoundedDamageIntoTheDescription) {
    // Normal unit 0 at level 0 and tier 0 deals its table damage unchanged.
    struct Case {
        float damage;
        std::string word, shown;
    };
    // Halves go to the even neighbour, so 12.5 gives 12 while 13.5 gives 14. Each %% in the
    // sentence is replaced, not just the first, and a sentence without one is shown as it is.
    const Case cases[] = {
        {12.5f, "Deals %% damage.", "Deals 12 damage."},
        {13.5f, "Deals %% damage, %% twice.", "Deals 14 damage, 14 twice."},
        {12.5f, "Deals strong damage.", "Deals strong damage."},
    };
    const auto unit = OwnUnit(0, 0, 0);
    OpenScene();
    OpenInventory();
    Press(*SlotOf(inventory(), *unit));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Changes the table entry that normal unit 0 reads its damage from. The panel must read it
        // at each press, since the unit was chosen once, before the loop.
        DataManager::Instance().playerDatas->at(1000)->attackDamage = c.damage;
        WordTable explain;
        // The same sentence in every column, so the result does not depend on the language in use.
        explain.Add("Normal_A_0", {c.word, c.word, c.word, c.word, c.word, c.word});
        GlobalData::Instance().languageWords[GlobalData::WORDNAME::NormalExplain] = std::move(explain);
        Press(inventory(), "UnitInfoBtn");
        EXPECT_TRUE(Shown(inventory(), InventoryPopup::UnitPreviewPage));
        EXPECT_EQ(Text(inventory(), InventoryPopup::UnitAttack), c.shown);
        EXPECT_EQ(Text(inventory(), InventoryPopup::UnitName), Word(GlobalData::WORDNAME::NormalUnitName, "Normal_0"));
        Press(inventory(), "UnitCloseBtn");
        EXPECT_FALSE(Shown(inventory(), InventoryPopup::UnitPreviewPage));
    }
    // One request to the preview for each of the three presses, each for unit kind 0.
    EXPECT_EQ(preview->shown, (std::vector<int>{0, 0, 0}));
}

// ---- Words ----

TEST_F(InventoryPopupTest, TheWordsFollowTheLanguageAndTheSortCaptionToo) {
    OpenScene();
    // Two languages in a row on one built screen: the second round fails if the words were set
    // just once.
    for (auto language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
        GlobalData::Instance().ChangeLangue(language);
        EXPECT_EQ(Text(inventory(), 0), Word(GlobalData::WORDNAME::WordUI, "All"));
        EXPECT_EQ(Text(inventory(), 3), Word(GlobalData::WORDNAME::WordUI, "ingredient"));
        EXPECT_EQ(Text(inventory(), 29), Word(GlobalData::WORDNAME::WordUI, "Synthesize"));
        EXPECT_EQ(Text(inventory(), InventoryPopup::SortCaption), Word(GlobalData::WORDNAME::WordUI, "Rank"));
        // Five lines in one text, so their order has to match the order of the values shown beside
        // them.
        const std::string labels =
            Word(GlobalData::WORDNAME::WordUI, "Level") + "\n" + Word(GlobalData::WORDNAME::WordUI, "Job") + "\n" +
            Word(GlobalData::WORDNAME::WordUI, "Power") + "\n" + Word(GlobalData::WORDNAME::WordUI, "Range") + "\n" +
            Word(GlobalData::WORDNAME::WordUI, "AttackSpeed");
        EXPECT_EQ(Text(inventory(), InventoryPopup::UnitLabels), labels);
    }
}

} // namespace
} // namespace inventory::test::popups_inventory_InventoryPopupTest
