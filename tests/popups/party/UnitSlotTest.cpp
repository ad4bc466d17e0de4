// The endless screen's hero toggles: one group, a hero who is not owned is grey and cannot be
// switched on, and the hero switched on is the endless hero.
#include "../PartyLobbyTest.h"

#include "popups/party/UnitSlot.h"
#include "ui/EndlessPopup.h"

namespace popups_party_UnitSlotTest {

namespace {

class UnitSlotTest : public party::test::PartyLobbyTest {
protected:
    static EndlessPopup& endless() { return Named<EndlessPopup>("EndlessPopup"); }
    static UnitSlot& SlotOfHero(int hero) {
        // Slots are indexed by hero number, owned or not, and the list exists once the endless
        // screen has opened. Before that, at() throws.
        return *endless().scrollslots.at(static_cast<std::size_t>(hero))->GetComponent<UnitSlot>();
    }
    void ClickHero(int hero) {
        // The press goes through the screen point, so a toggle that is not interactable refuses it
        // as it would for a player. Setting the toggle directly would skip that check.
        finger.Click(engine::test::UiDriver::ScreenPoint(*SlotOfHero(hero).toggles[0]->gameObject()));
        world.Step();
    }
};

TEST_F(UnitSlotTest, OnlyOwnedHeroesSwitchOnAndTheOneSwitchedOnIsTheEndlessHero) {
    OwnHero(1, 3, 0);
    OwnHero(4, 5, 1);
    OpenLobbyRecorded();
    endless().SetOpenPopUp();
    world.Step();

    UnitSlot& notOwned = SlotOfHero(0);
    EXPECT_EQ(notOwned.images[0]->material, notOwned.grayscale) << "grey";
    EXPECT_FALSE(notOwned.toggles[0]->interactable());
    EXPECT_EQ(SlotOfHero(1).images[0]->material, nullptr);
    EXPECT_EQ(SlotOfHero(1).images[0]->sprite, SpriteZip::Instance().unitHeroIcons[1]);
    ClickHero(0);
    EXPECT_FALSE(notOwned.toggles[0]->isOn());
    // An index of -1 marks the empty choice, so the refused press left the stored hero alone too.
    EXPECT_EQ(std::get<1>(data().endlessEnterUnit), -1) << "no endless hero yet";

    ClickHero(1);
    EXPECT_TRUE(SlotOfHero(1).toggles[0]->isOn());
    EXPECT_TRUE(Shown(SlotOfHero(1), UnitSlot::ChosenMark));
    // The third value is 2 for both heroes, although their levels and tiers differ.
    EXPECT_EQ(data().endlessEnterUnit, (EndlessHeroToggle::UnitInfo{UnitType::Hero, 1, 2}));

    ClickHero(4);
    EXPECT_FALSE(SlotOfHero(1).toggles[0]->isOn()) << "one group: the first switches off";
    EXPECT_FALSE(Shown(SlotOfHero(1), UnitSlot::ChosenMark));
    EXPECT_TRUE(Shown(SlotOfHero(4), UnitSlot::ChosenMark));
    // Switching hero 1 off must not clear the choice after hero 4 has set it.
    EXPECT_EQ(data().endlessEnterUnit, (EndlessHeroToggle::UnitInfo{UnitType::Hero, 4, 2}));
}

} // namespace

} // namespace popups_party_UnitSlotTest
