// The monster collection in the lobby: the list of the monsters met, the covers of the claimed ones,
// the claims of 3 gems and the collection's badge flag.
#include "../PartyLobbyTest.h"

#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"

#include <cstdint>

namespace popups_collection_CollectionManagerTest {

namespace {

using Stored = std::vector<std::int32_t>;

// Drives the collection through the real lobby: a test writes the stored states, opens the lobby,
// then compares the popup's slots, the global badge flag, the gems and the save file with what
// those states call for. OpenWith has to run before anything reads the collection, because the
// file is read once and a later write goes unseen. Claims go through the pointer, so the popup
// must be open before Claim is called.
class CollectionManagerTest : public party::test::PartyLobbyTest {
protected:
    // Stores the states of the given entries (the rest not met) in an array of `size`, then opens
    // the lobby.
    void OpenWith(std::initializer_list<std::pair<int, int>> states, std::size_t size = GameDefine::EnemySize) {
        // Filling with not met lets a test name just the entries it needs. The indexes are not
        // checked against `size`, so an entry such as 59 needs a size of 60.
        Stored stored(size, MonsterCollection::NotMet);
        for (const auto& [index, state] : states) stored[static_cast<std::size_t>(index)] = state;
        BaseSave::SaveBinary(MonsterCollection::SaveKey, stored);
        OpenLobbyRecorded();
    }
    static std::vector<int> Listed() {
        std::vector<int> monsters;
        for (const CollectionSlot* slot : Slots<CollectionSlot>(collection())) monsters.push_back(slot->unitIndex);
        return monsters;
    }
    // Looks a slot up by monster because monsters not met take no slot: with 1, 7 and 30 listed,
    // monster 7 is the second slot. A missing monster throws, which fails the test instead of
    // handing on a null slot.
    static CollectionSlot& Listing(int monster) {
        for (CollectionSlot* slot : Slots<CollectionSlot>(collection()))
            if (slot->unitIndex == monster) return *slot;
        throw std::runtime_error("monster " + std::to_string(monster) + " is not listed");
    }
    static bool Badge() { return GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)]; }
    static bool SlotBadge(const CollectionSlot& slot) { return slot.noticeObject[0]->activeSelf(); }
    void Claim(int monster) {
        finger.Click(engine::test::UiDriver::ScreenPoint(*Listing(monster).claimBtn));
        world.Step();
    }
    // Reads the file and not the states in memory, so it shows that a claim was saved. An array
    // too short for the monster throws.
    static int StoredState(int monster) {
        return BaseSave::LoadBinary<Stored>(MonsterCollection::SaveKey).at(static_cast<std::size_t>(monster));
    }
};

TEST_F(CollectionManagerTest, AnEmptyCollectionListsNothingAndLeavesTheBadgeClear) {
    OpenLobbyRecorded();
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(Badge());
    finger.Click("CollcetionsBtn");
    world.Step();
    EXPECT_TRUE(collection().popupActive()) << "the top bar's button opens it";
    finger.Click("CollectionCloseBtn");
    world.Step();
    EXPECT_FALSE(collection().popupActive());
}

TEST_F(CollectionManagerTest, TheMetMonstersAreListedInOrderAndTheClaimedOnesUnderTheirCover) {
    engine::LogCapture log;
    OpenWith({{7, 2}, {1, 1}, {30, 2}, {40, 1}});
    // The order is by monster, not by the order given to OpenWith.
    EXPECT_EQ(Listed(), (std::vector{1, 7, 30})) << "monster 40 has no row in the enemy table";
    EXPECT_EQ(log.Count(engine::LogType::Error, "monster 40 is met but the enemy table has no row"), 1);
    EXPECT_TRUE(Badge());
    // State 1 shows the badge without the cover, state 2 the cover without the badge. The claim
    // button is active in both, as the cover hides it.
    const struct Case {
        int monster;
        bool cover, badge;
    } cases[] = {{1, false, true}, {7, true, false}, {30, true, false}};
    const EnemyData& row = *DataManager::Instance().enemyData->at(7);
    for (const Case& c : cases) {
        const CollectionSlot& slot = Listing(c.monster);
        EXPECT_TRUE(slot.claimBtn->activeSelf()) << c.monster;
        EXPECT_EQ(slot.claimOffBtn->activeSelf(), c.cover) << c.monster;
        EXPECT_EQ(SlotBadge(slot), c.badge) << c.monster;
        EXPECT_EQ(slot.texts[CollectionSlot::NameText]->text, Word(GlobalData::WORDNAME::MonsterName, std::to_string(c.monster)));
        EXPECT_EQ(slot.unitImage->sprite, SpriteZip::Instance().enemyIcons[static_cast<std::size_t>(c.monster)]);
    }
    const CollectionSlot& seven = Listing(7);
    EXPECT_EQ(seven.texts[CollectionSlot::HpText]->text, engine::ToString(row.hp));
    EXPECT_EQ(seven.texts[CollectionSlot::AttackTypeText]->text, Word(GlobalData::WORDNAME::WordUI, "AttackType"));
    EXPECT_EQ(seven.texts[CollectionSlot::DescriptionText]->text, Word(GlobalData::WORDNAME::MonsterExplanation, "7"));
    // The attack kinds' icons start at picture 4 of this array, so kind 1 shows picture 5.
    EXPECT_EQ(seven.typeIconImage->sprite,
              SpriteZip::Instance().etcImgaes[static_cast<std::size_t>(static_cast<int>(row.attackKind) + 4)]);
}

TEST_F(CollectionManagerTest, AClaimPaysThreeGemsOnceAndTheLastOneClearsTheBadge) {
    goods().vel = 10;
    OpenWith({{2, 1}, {5, 1}, {9, 2}});
    finger.Click("CollcetionsBtn");
    world.Step();
    // Opening the lobby sends requests of its own; this count lets the end of the test drop them.
    const std::size_t before = net.sent.size();

    Claim(2);
    EXPECT_EQ(goods().vel, 13);
    EXPECT_TRUE(Badge()) << "monster 5 is still unclaimed";
    // A claim made now hides the button, while a slot that was already claimed at opening keeps it
    // active under its cover.
    EXPECT_FALSE(Listing(2).claimBtn->activeSelf());
    EXPECT_TRUE(Listing(2).claimOffBtn->activeSelf());
    EXPECT_FALSE(SlotBadge(Listing(2)));
    EXPECT_EQ(StoredState(2), MonsterCollection::Claimed);

    // A second claim of the same entry, and a press of the button under a claimed entry's cover,
    // pay nothing.
    Listing(2).GetJem();
    // Invoked directly because the cover lies over the button.
    Listing(9).claimBtn->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(goods().vel, 13);
    EXPECT_EQ(StoredState(9), MonsterCollection::Claimed);

    Claim(5);
    EXPECT_EQ(goods().vel, 16);
    // 2, 5 and 9 are all claimed now, so no entry is left in state 1.
    EXPECT_FALSE(Badge());
    Settle();
    std::vector<NetWorkURLType> sent = net.Endpoints();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    // One request for each claim that paid: 10 to 13 and 13 to 16. The two refused ones sent
    // nothing.
    EXPECT_EQ(sent, (std::vector{NetWorkURLType::POST_UseMoneys, NetWorkURLType::POST_UseMoneys}));
}

TEST_F(CollectionManagerTest, OfALongerStoredArrayOnlyTheEntriesOfTheCollectionAreListed) {
    // The collection has entries 0 to 53, so 54 and 59 lie past its end and are dropped without
    // being looked up as monsters.
    OpenWith({{3, 1}, {53, 1}, {54, 1}, {59, 2}}, 60);
    EXPECT_EQ(Listed(), (std::vector{3})) << "monster 53 is in the collection but not in the enemy table";
    EXPECT_TRUE(Badge());
}

} // namespace

} // namespace popups_collection_CollectionManagerTest
