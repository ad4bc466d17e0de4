// The lobby driven by clicks alone: the campaign party set both ways (a place first, a unit first)
// from the lobby's party button, shown on the lobby's main screen, and a collection reward claimed
// from the top bar.
#include "../PartyLobbyTest.h"

#include "common/BaseSave.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"

#include <cstdint>

namespace popups_party_LobbyClicksTest {

namespace {

using engine::test::UiDriver;

class LobbyClicksTest : public party::test::PartyLobbyTest {
protected:
    void Click(const std::string& name) {
        finger.Click(name);
        world.Step();
        Settle();
    }
    void ClickOn(const engine::GameObject& object) {
        finger.Click(UiDriver::ScreenPoint(object));
        world.Step();
        Settle();
    }
};

TEST_F(LobbyClicksTest, ClicksSetTheCampaignPartyBothWaysAndClaimACollectionReward) {
    const auto hero = OwnHero(8, 6, 1);
    const auto unit = OwnUnit(11, 4, 0);
    BaseSave::SaveBinary(MonsterCollection::SaveKey, std::vector<std::int32_t>{0, 0, 0, 1});
    goods().vel = 5;
    OpenLobbyRecorded();
    ASSERT_TRUE(main().popupActive());

    Click("ParttySettingBtn");
    ASSERT_TRUE(party().popupActive());
    EXPECT_FALSE(main().popupActive());

    // A place first: the third place, then the unit of the list.
    Click("Hero3Btn");
    ClickOn(*SlotOf<PartySlot>(party(), *unit)->btns[0]->gameObject());
    EXPECT_EQ(PlaceOf(*unit, StageType::CampaignStage), 2);

    // A unit first: the hero of the list, the details' enter button, the first place.
    ClickOn(*SlotOf<PartySlot>(party(), *hero)->btns[0]->gameObject());
    ASSERT_TRUE(details().popupActive());
    Click("EnterBtn");
    ASSERT_TRUE(party().choiceParty->activeInHierarchy());
    Click("PartySettingSlot1");
    EXPECT_EQ(PlaceOf(*hero, StageType::CampaignStage), 0);
    EXPECT_EQ(party().SlotUnits()[0], hero) << "what the party tutorial reads";
    EXPECT_EQ(Text(party(), PartyPopup::TeamPowerText), "213") << "118 x 1.5 + 1.2 x 30";

    Click("DoneBtn");
    EXPECT_TRUE(main().popupActive());
    EXPECT_FALSE(party().popupActive());
    EXPECT_EQ(main().slotUnits[0], hero);
    EXPECT_EQ(main().slotUnits[2], unit);

    EXPECT_TRUE(GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)]);
    Click("CollcetionsBtn");
    ASSERT_TRUE(collection().popupActive());
    ClickOn(*collection().scrollslots[0]->GetComponent<CollectionSlot>()->claimBtn);
    EXPECT_EQ(goods().vel, 8);
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)]);
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<std::int32_t>>(MonsterCollection::SaveKey).at(3),
              MonsterCollection::Claimed);
    Click("CollectionCloseBtn");
    EXPECT_FALSE(collection().popupActive());
}

} // namespace

} // namespace popups_party_LobbyClicksTest
