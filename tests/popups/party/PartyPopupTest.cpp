// The party screen in the lobby: the opening fetch, the list, both ways of placing a member, the
// member views with their voices and the team power, and "DoneBtn" per stage kind.
#include "../PartyLobbyTest.h"

#include "network/NetWorkOverlay.h"
#include "popups/unit/UnitFace.h"
#include "ui/SeasonPopup.h"

#include <algorithm>
#include <array>

namespace popups_party_PartyPopupTest {

namespace {

using engine::test::UiDriver;

// The network notice as the request queue shows it.
class RecordingOverlay : public NetWorkOverlay {
public:
    // The loading hooks stay empty because a test reads the error notice alone; loading and
    // maintenance calls leave the count untouched.
    void StartNetWorkLoding() override {}
    void EndNetWorkLoding() override {}
    void NetWorkErrorMessage() override { ++notices; }
    void NetWorkServerMaintenanceMessage() override {}
    // The routine is dropped without being started and an empty handle goes back, so the overlay
    // adds no work of its own to the frames a test steps through.
    engine::RoutineHandle StartNetWorkRoutine(engine::Routine) override { return {}; }
    int notices = 0;
};

class PartyPopupTest : public party::test::PartyLobbyTest {
protected:
    // The queue is a singleton that outlives the test, while the overlay a test hands it is a
    // local of the test body. The pointer is taken back here so that the next test does not start
    // with a dead one.
    ~PartyPopupTest() override { NetWorkManager::Instance().SetOverlay(nullptr); }

    // The packets sent from `first` on, as (endpoint, values).
    std::vector<NetWorkServeDatas> SentFrom(std::size_t first) const {
        // `first` is the size of net.sent noted before the action under test. The tail is copied,
        // so packets sent later do not change a result already taken, and an action that sent
        // nothing gives an empty vector.
        return {net.sent.begin() + static_cast<std::ptrdiff_t>(first), net.sent.end()};
    }
    // A character packet carries one int per stage type in a row, starting at `firstSlot`, and the
    // stage's enum value is the offset. Both at() and std::get throw on a packet of another shape,
    // so a changed layout fails the test instead of reading a neighbour.
    static int Place(const std::vector<RequestValue>& values, StageType stageType, std::size_t firstSlot) {
        return std::get<int>(values.at(firstSlot + static_cast<std::size_t>(stageType)));
    }
    PartySlot* ListSlot(const CommonStatusInfo& unit) const { return SlotOf<PartySlot>(party(), unit); }
    // The slot is dereferenced unchecked, so the unit has to be in the list of the party screen as
    // it was last opened.
    void ClickList(const CommonStatusInfo& unit) { ClickSlot(*ListSlot(unit)); }
    void Click(const std::string& name) {
        finger.Click(name);
        world.Step();
    }
    static SeasonPopup& season() { return Named<SeasonPopup>("SeasonPopup"); }
};

// Each stage kind runs the same round: open the asking screens, ask for the party screen, see it
// wait, answer, then see which asker closed. Campaign closes the lobby's main screen, Season and
// Weekly close the season screen, and Endless closes neither.
TEST_F(PartyPopupTest, TheScreenOpensOnlyAfterItsFetchAndClosesTheScreenThatAsked) {
    OwnHero(2);
    OpenLobbyRecorded();
    const struct Case {
        StageType stage;
        bool mainCloses, seasonCloses;
    } cases[] = {
        {StageType::CampaignStage, true, false},
        {StageType::Season, false, true},
        {StageType::Weekly, false, true},
        {StageType::Endless, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.stage));
        main().SetOpenPopUp();
        // Naming SimpleUI calls the base-class opening directly and passes by whatever SeasonPopup
        // declares under that name. The test needs the screen merely active here, as the one that
        // may get closed.
        season().SimpleUI::SetOpenPopUp();
        const std::size_t before = net.sent.size();
        party().SetOpenPopUp(c.stage);
        // One frame lets the request go out while no answer has come, which is the moment to see
        // that the screen still waits.
        world.Step();
        EXPECT_FALSE(party().popupActive()) << what << ": shut while the fetch runs";
        net.ReplyAll();
        world.Step();
        std::vector<NetWorkURLType> sent;
        for (const NetWorkServeDatas& packet : SentFrom(before)) sent.push_back(packet.netWorkURLType);
        // The whole vector is compared, so an extra packet, a missing one or the reverse order
        // fails.
        EXPECT_EQ(sent, (std::vector{NetWorkURLType::Get_NormalCharacts, NetWorkURLType::Get_Equipments})) << what;
        EXPECT_TRUE(party().popupActive()) << what;
        EXPECT_EQ(party().choiceStage, c.stage);
        EXPECT_EQ(main().popupActive(), !c.mainCloses) << what;
        EXPECT_EQ(season().popupActive(), !c.seasonCloses) << what;
        // Both are shut before the next round; a party screen left open would fail the check that
        // it stays shut during the fetch.
        party().SetClosePopUp(0);
        season().SetClosePopUp(0);
    }
}

TEST_F(PartyPopupTest, AnEquipmentFetchThatFailsForGoodShowsTheNoticeAndLeavesTheScreenShut) {
    OpenLobbyRecorded();
    RecordingOverlay overlay;
    NetWorkManager::Instance().SetOverlay(&overlay);
    party().SetOpenPopUp(StageType::CampaignStage);
    NetWorkManager& queue = NetWorkManager::Instance();
    // The queue is driven by hand because the two requests need different outcomes. The equipment
    // request appears in net.sent once the character request has finished, so back() names a
    // different packet in each step.
    queue.GetServerData();
    ASSERT_EQ(net.sent.back().netWorkURLType, NetWorkURLType::Get_NormalCharacts);
    queue.FinishRequest(net.sent.back(), true, 200);
    ASSERT_EQ(net.sent.back().netWorkURLType, NetWorkURLType::Get_Equipments);
    queue.FinishRequest(net.sent.back(), false, 500);
    world.Step(2);
    EXPECT_EQ(overlay.notices, 1);
    EXPECT_FALSE(party().popupActive());
    EXPECT_TRUE(main().popupActive()) << "the lobby stays as it was";
}

TEST_F(PartyPopupTest, TheListHoldsEveryOwnedHeroAndUnitByPowerWithTheMarksOfTheParty) {
    const auto strong = OwnHero(3, 10, 2);
    const auto weak = OwnHero(0, 1, 0);
    const auto unit = OwnUnit(6, 1, 0);
    const auto elsewhere = OwnUnit(1, 4, 1);
    Seat(weak, StageType::CampaignStage, 1);
    Seat(elsewhere, StageType::Season, 0);
    data().heroList[8]->piece = 30; // not owned: not listed
    // Index 3 is that of the strong hero; 10 and 11 match none of the four owned here. So the
    // season list can show the mark on one slot and leave it off another.
    for (std::size_t j = 0; j < 3; ++j) GlobalData::Instance().bonusUnits[j].unitIndex = std::array{10, 11, 3}[j];
    OpenLobbyRecorded();

    OpenParty(StageType::CampaignStage);
    std::vector<const CommonStatusInfo*> listed;
    for (const PartySlot* slot : Slots<PartySlot>(party())) listed.push_back(slot->unit.get());
    // Pointers are compared, so the slots must hold the player's own objects and not copies. The
    // sort goes by power alone: 292.5, 103, 61.2, 31.5, and the heroes lead just because these two
    // are stronger.
    EXPECT_EQ(listed, (std::vector<const CommonStatusInfo*>{strong.get(), weak.get(), elsewhere.get(), unit.get()}))
        << "by power: 292.5, 103, 1.7 x 36, 31.5";
    EXPECT_EQ(Text(party(), PartyPopup::OwnCountText), Word(GlobalData::WORDNAME::WordUI, "OwnUnit") + " 4/000");
    // The two party marks answer different questions. `elsewhere` sits in the season party, so in
    // the campaign list it has the any-party mark without the stage's own, while `weak` sits in
    // the campaign party and has both.
    const struct Mark {
        const CommonStatusInfo* unit;
        bool thisParty, hero, anyParty;
    } marks[] = {
        {strong.get(), false, true, false},
        {weak.get(), true, true, true},
        {elsewhere.get(), false, false, true},
        {unit.get(), false, false, false},
    };
    for (const Mark& m : marks) {
        const PartySlot& slot = *ListSlot(*m.unit);
        EXPECT_EQ(Shown(slot, UnitFace::StagePartyMark), m.thisParty) << m.unit->index;
        EXPECT_EQ(Shown(slot, UnitFace::HeroMark), m.hero) << m.unit->index;
        EXPECT_EQ(Shown(slot, UnitFace::AnyPartyMark), m.anyParty) << m.unit->index;
        EXPECT_FALSE(Shown(slot, UnitFace::BonusMark)) << "no bonus mark in the campaign list";
    }
    party().SetClosePopUp(0);
    // The same units are listed again for another stage. Stage mark and bonus mark depend on the
    // stage passed in, so they have to be worked out anew at each opening.
    OpenParty(StageType::Season);
    EXPECT_TRUE(Shown(*ListSlot(*strong), UnitFace::BonusMark)) << "the season's bonus hero";
    EXPECT_FALSE(Shown(*ListSlot(*weak), UnitFace::BonusMark));
    EXPECT_TRUE(Shown(*ListSlot(*elsewhere), UnitFace::StagePartyMark)) << "the season party's member";
}

TEST_F(PartyPopupTest, TheTeamPowerIsTheSumOfTheMemberPowersRoundedHalfToEven) {
    const auto heroOne = OwnHero(0, 1, 0);
    const auto unitOne = OwnUnit(2, 1, 0);
    const auto heroTen = OwnHero(4, 10, 2);
    const auto unitFive = OwnUnit(9, 5, 2);
    const int weapon = DataManager::Instance().playerDatas->at(4)->useAbleAttItemIndex;
    // The last argument names hero 4 as the wearer, so the weapon counts towards heroTen, whose
    // power with it is 336.375.
    data().ownItemList[ItemType::Equipment][weapon].push_back(
        std::make_shared<Item>(ItemType::Equipment, 1, weapon, 9, 0, 5, 1, 4));
    OpenLobbyRecorded();
    // The sums before rounding are about 134.5 (103 + 31.5), 336.375, 0 and 242.875 (108.375 + 103
    // + 31.5). The first tells the rounding modes apart: half to even gives 134, where half up
    // could give 135.
    const struct Case {
        std::vector<std::shared_ptr<CommonStatusInfo>> members;
        const char* shown;
    } cases[] = {
        {{heroOne, unitOne}, "134"},
        {{heroTen}, "336"},
        {{}, "0"},
        {{unitFive, heroOne, unitOne}, "243"},
    };
    for (const Case& c : cases) {
        // Places are stored on the units and outlast a case, so all four are unseated first.
        // Otherwise the second case would still count heroOne and unitOne from the first.
        for (const auto& owned : {std::shared_ptr<CommonStatusInfo>(heroOne), std::shared_ptr<CommonStatusInfo>(unitOne),
                                  std::shared_ptr<CommonStatusInfo>(heroTen), std::shared_ptr<CommonStatusInfo>(unitFive)})
            Seat(owned, StageType::CampaignStage, -1);
        for (std::size_t place = 0; place < c.members.size(); ++place)
            Seat(c.members[place], StageType::CampaignStage, static_cast<int>(place));
        OpenParty(StageType::CampaignStage);
        EXPECT_EQ(Text(party(), PartyPopup::TeamPowerText), c.shown);
        for (int place = 0; place < PartyPopup::Places; ++place) {
            const bool filled = place < static_cast<int>(c.members.size());
            EXPECT_EQ(Shown(party(), PartyPopup::FirstMemberView + place), filled) << c.shown << " " << place;
            EXPECT_EQ(Shown(party(), PartyPopup::FirstMemberLabel + place), filled) << c.shown << " " << place;
        }
        party().SetClosePopUp(0);
    }
    // These checks read what the last case left behind after closing: unitFive in place 0, heroOne
    // in place 1, unitOne in place 2. Reordering the cases changes what is expected here.
    EXPECT_EQ(Text(party(), PartyPopup::FirstMemberText + 2),
              "LV 1\n" + Word(GlobalData::WORDNAME::NormalUnitName, "Normal_2"));
    EXPECT_EQ(party().images[PartyPopup::FirstCard]->sprite, SpriteZip::Instance().normalCardIlluset[9]);
    EXPECT_EQ(party().images[PartyPopup::FirstTierFrame]->sprite, party().pics[2]) << "the tier frame of tier 2";
}

TEST_F(PartyPopupTest, APlaceChosenFirstTakesTheNextListPressAndTheLeavingMemberIsSentFirst) {
    const auto sitting = OwnHero(2, 3, 0);
    const auto unit = OwnUnit(5, 2, 0);
    Seat(sitting, StageType::CampaignStage, 1);
    OpenLobbyRecorded();
    OpenParty(StageType::CampaignStage);

    // Button names count from 1 and places from 0, so "Hero2Btn" picks place 1, the one `sitting`
    // holds.
    Click("Hero2Btn");
    EXPECT_TRUE(party().IsSlotState());
    EXPECT_TRUE(Shown(party(), PartyPopup::FirstHighlight + 1));
    const std::size_t before = net.sent.size();
    ClickList(*unit);
    Settle();
    EXPECT_FALSE(party().IsSlotState());
    EXPECT_FALSE(Shown(party(), PartyPopup::FirstHighlight + 1));
    EXPECT_EQ(PlaceOf(*sitting, StageType::CampaignStage), -1);
    EXPECT_EQ(PlaceOf(*unit, StageType::CampaignStage), 1);
    const std::vector<NetWorkServeDatas> sent = SentFrom(before);
    // Two packets are needed because a hero and a normal unit go to different endpoints. With the
    // leaving member first, place 1 is given up before it is taken, and -1 stands for no place.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseHeroCharacts);
    EXPECT_EQ(Place(sent[0].requestValue, StageType::CampaignStage, 5), -1) << "the leaving member, first";
    EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::POST_UseNormalCharacts);
    EXPECT_EQ(Place(sent[1].requestValue, StageType::CampaignStage, 5), 1);
    EXPECT_EQ(party().SlotUnits()[1], unit);
    // The list is not reopened in between, so the swap itself has to refresh the marks of both
    // slots.
    EXPECT_TRUE(Shown(*ListSlot(*unit), UnitFace::StagePartyMark));
    EXPECT_FALSE(Shown(*ListSlot(*sitting), UnitFace::StagePartyMark));
}

TEST_F(PartyPopupTest, AMemberMovedToAnotherPlaceLeavesItsOldPlaceEmptyAndKeepsItsMark) {
    const auto member = OwnHero(7, 2, 1);
    Seat(member, StageType::CampaignStage, 0);
    OpenLobbyRecorded();
    OpenParty(StageType::CampaignStage);
    // The place is chosen first and SetParty then acts on that choice. A member has one place per
    // stage, so moving from 0 to 2 must also empty view 0, and clearing the old place must not
    // take the mark along.
    party().SlotChoice(2);
    party().SetParty(member);
    EXPECT_EQ(PlaceOf(*member, StageType::CampaignStage), 2);
    EXPECT_EQ(party().SlotUnits()[0], nullptr);
    EXPECT_EQ(party().SlotUnits()[2], member);
    EXPECT_FALSE(Shown(party(), PartyPopup::FirstMemberView));
    EXPECT_TRUE(Shown(party(), PartyPopup::FirstMemberView + 2));
    EXPECT_TRUE(Shown(*ListSlot(*member), UnitFace::StagePartyMark));
}

TEST_F(PartyPopupTest, AListPressWithoutAPlaceOpensTheDetailsWhoseEnterButtonLeadsToTheChooser) {
    const auto hero = OwnHero(6, 4, 1);
    OwnUnit(3);
    OpenLobbyRecorded();
    OpenParty(StageType::CampaignStage);
    ClickList(*hero);
    ASSERT_TRUE(details().popupActive()) << "the unit details in party-choice mode";
    EXPECT_TRUE(details().btns[CharacterInfoPopup::EnterButton]->gameObject()->activeSelf());
    // The details get a list of their own, built from all that is owned, not just the pressed
    // hero; the extra unit makes the difference visible.
    EXPECT_EQ(details().scrollslots.size(), 2u) << "every owned hero and unit";

    Click("EnterBtn");
    EXPECT_FALSE(details().popupActive());
    ASSERT_TRUE(party().choiceParty->activeInHierarchy());
    EXPECT_EQ(party().images[PartyPopup::PlacingIcon]->sprite, SpriteZip::Instance().unitHeroIcons[6]);
    EXPECT_EQ(Text(party(), PartyPopup::PlacingLevelText), "Lv4");

    // A place chosen first is ignored while the chooser shows.
    party().ButtonFuntion("Hero2Btn", "");
    // The chooser already has a unit waiting for a place. A slot state set now would make two
    // placings run at once, so the button has to leave both the state and the highlight alone.
    EXPECT_FALSE(party().IsSlotState());
    EXPECT_FALSE(Shown(party(), PartyPopup::FirstHighlight + 1));

    // The chooser's buttons count from 1 as well: slot 3 is place 2.
    Click("PartySettingSlot3");
    EXPECT_EQ(PlaceOf(*hero, StageType::CampaignStage), 2);
    EXPECT_FALSE(party().choiceParty->activeSelf());
    EXPECT_EQ(party().SlotUnits()[2], hero);
    EXPECT_EQ(party().choiceUnit, nullptr) << "nothing is being placed any more";
    party().ButtonFuntion("EnterBtn", "");
    EXPECT_FALSE(party().choiceParty->activeSelf()) << "no unit to place: the chooser stays shut";
}

TEST_F(PartyPopupTest, AHeroDrawnInAMemberViewPlaysItsPartyVoiceAndANormalUnitNone) {
    const auto hero = OwnHero(3, 2, 0);
    // The normal unit shares index 3 and level 2 with the hero, so a voice lookup that ignored the
    // unit type would find the hero's clips and be caught.
    const auto unit = OwnUnit(3, 2, 0);
    GiveVoices(3, 2);
    OpenLobbyRecorded();
    Seat(unit, StageType::CampaignStage, 0);
    OpenParty(StageType::CampaignStage);
    EXPECT_EQ(VoiceStarts(3, 2), 0);
    party().SetClosePopUp(0);
    Seat(hero, StageType::CampaignStage, 1);
    OpenParty(StageType::CampaignStage);
    // The normal unit still sits in place 0 at this second opening, so the single start comes from
    // the hero alone.
    EXPECT_EQ(VoiceStarts(3, 2), 1) << "kr_hero0302 and a variant 0 to 4";
}

TEST_F(PartyPopupTest, DoneGoesBackToTheScreenOfTheStageKind) {
    OwnHero(1);
    OpenLobbyRecorded();

    OpenParty(StageType::CampaignStage);
    ASSERT_FALSE(main().popupActive());
    // A place is left chosen on purpose: leaving by "DoneBtn" has to drop the choice and its
    // highlight, or the next opening would start with a pending place.
    party().SlotChoice(0);
    Click("DoneBtn");
    EXPECT_FALSE(party().IsSlotState());
    EXPECT_FALSE(Shown(party(), PartyPopup::FirstHighlight));
    EXPECT_TRUE(main().popupActive());
    EXPECT_FALSE(party().popupActive());

    for (const auto& [stage, side] : {std::pair(StageType::Season, 0), std::pair(StageType::Weekly, 1)}) {
        OpenParty(stage);
        ASSERT_TRUE(party().popupActive());
        ASSERT_FALSE(season().popupActive());
        const std::size_t before = net.sent.size();
        Click("DoneBtn");
        // The click alone changes nothing visible. The party screen gives way once the replies are
        // in, so the player is not left without a screen during the reload.
        EXPECT_TRUE(party().popupActive()) << side << ": open until the season screen has reloaded";
        net.ReplyAll();
        world.Step();
        ASSERT_GT(net.sent.size(), before);
        EXPECT_EQ(net.sent[before].netWorkURLType, NetWorkURLType::Get_SeasonBonus);
        EXPECT_TRUE(season().popupActive()) << side;
        EXPECT_EQ(GameStatic::stageType, stage);
        EXPECT_FALSE(party().popupActive()) << side;
        // The season screen is shut again because the next round starts by asserting that it is.
        season().SetClosePopUp(0);
    }
    // The stage type is a global that the loop left on Weekly; it is put back for the Endless part
    // and for later tests.
    GameStatic::stageType = StageType::CampaignStage;

    OpenParty(StageType::Endless);
    Click("DoneBtn");
    EXPECT_TRUE(party().popupActive()) << "no screen to go back to";
}

} // namespace

} // namespace popups_party_PartyPopupTest
