/*
 * Checks one row of the season and weekly reward tracks: what it draws, when its two rewards are
 * locked and what claiming them does. A row is made from its template in a settled lobby, then
 * filled with a track type, two rewards and a pair of claimed flags that it shares with its
 * caller. The tests read the row's texts and marks, and follow a claim into the player's goods,
 * the request queue and those shared flags. A row can be filled again, which replaces what it
 * showed.
 */
#include "PassTest.h"

#include "engine/core/Object.h"
#include "popups/pass/SeasonItemSlot.h"
#include "scenes/PassScreens.h"

namespace popups_pass_SeasonItemSlotTest {

namespace {

// Rows of the season and weekly reward tracks, made in the lobby from the row's template.
class SeasonItemSlotTest : public pass::test::PassTest {
protected:
    static constexpr int Season = 2;
    static constexpr int Weekly = 3;

    // The start-up requests are answered and taken off the record here, so a later Queued()
    // returns only what the row itself sent.
    SeasonItemSlotTest() {
        OpenLobby();
        Settle();
        Queued();
        engine::GameObject* made =
            engine::Instantiate(BuildSeasonItemSlot, engine::GameObject::Find("PopupLayer")->transform());
        row = made->GetComponent<SeasonItemSlot>();
        world.Step();
    }
    // Makes a new shared pair on each call. A test that wants to see a claim arrive must keep the
    // pointer it passes to the row.
    static DungeonTrackRow::ClaimedFlags Flags(bool free, bool pass) {
        return std::make_shared<std::array<bool, 2>>(std::array<bool, 2>{free, pass});
    }
    // Level 4 and score 1200 are fixed; `isLock` stands for a score that has not reached the row
    // yet.
    void Fill(int passType, DungeonTrackRow::ClaimedFlags flags, bool isLock = false) {
        row->SetSeasonPass(passType, rewards, 4, 1200, std::move(flags), isLock);
    }

    // Index 0 is the free reward, 300 gold, and index 1 the pass reward, two tickets of kind 1.
    std::array<RewardInfo, 2> rewards{{{RewardType::Money, 0, 300}, {RewardType::Tiket, 1, 2}}};
    SeasonItemSlot* row = nullptr;
};

// Objects 0 and 2 are the claimed marks of the free and the pass reward. The second filling swaps
// the flags on the same row, so a mark left over from the first would show.
TEST_F(SeasonItemSlotTest, TheRowShowsTheScoreTheCountsAndTheClaimedMarks) {
    Fill(Season, Flags(true, false));
    EXPECT_EQ(Text(*row, 0), "1200");
    EXPECT_EQ(Text(*row, 1), "300");
    EXPECT_EQ(Text(*row, 2), "2");
    EXPECT_EQ(row->images[0]->sprite, data().GetRewardImage(RewardType::Money, 0, -1));
    EXPECT_EQ(row->images[1]->sprite, data().GetRewardImage(RewardType::Tiket, 1, -1));
    EXPECT_TRUE(Shown(*row, 0));
    EXPECT_FALSE(Shown(*row, 2));
    EXPECT_EQ(row->Score(), 1200);
    EXPECT_EQ(row->currentLevel, 4);
    EXPECT_EQ(row->eventIndex, 0);
    Fill(Weekly, Flags(false, true));
    EXPECT_EQ(row->eventIndex, 1);
    EXPECT_FALSE(Shown(*row, 0));
    EXPECT_TRUE(Shown(*row, 2));
}

// The free reward is locked by the score alone. The pass reward of a season row is locked by the
// score or by a missing season pass, so the third case locks both although the pass is owned.
TEST_F(SeasonItemSlotTest, ThePassRewardOfTheSeasonTrackIsLockedWithoutTheSeasonPass) {
    const struct Case {
        int passType;
        bool isLock, seasonPass, weeklyPass;
        // The free reward's lock (uiObjs 1) and the pass reward's (uiObjs 3).
        bool freeLocked, passLocked;
    } cases[] = {
        {Season, false, false, false, false, true},
        {Season, false, true, false, false, false},
        {Season, true, true, false, true, true},
        // The weekly pass is the caller's to check: only the score locks the weekly row.
        {Weekly, false, false, false, false, false},
        {Weekly, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        data().userInfo.isSeasonPass = c.seasonPass;
        data().userInfo.isWeeklyPass = c.weeklyPass;
        Fill(c.passType, Flags(false, false), c.isLock);
        EXPECT_EQ(Shown(*row, 1), c.freeLocked) << c.passType << " lock " << c.isLock << " pass " << c.seasonPass;
        EXPECT_EQ(Shown(*row, 3), c.passLocked) << c.passType << " lock " << c.isLock << " pass " << c.seasonPass;
    }
}

TEST_F(SeasonItemSlotTest, EachRewardIsGrantedOnceAndTheClaimLandsInTheCallersFlags) {
    const DungeonTrackRow::ClaimedFlags flags = Flags(false, false);
    Fill(Season, flags);
    const int gold = goods().gold;
    row->GetItem(0);
    row->GetItem(0);
    EXPECT_EQ(goods().gold, gold + 300) << "granted once";
    EXPECT_EQ(Endpoints(Queued()), std::vector<NetWorkURLType>{NetWorkURLType::POST_UseMoneys});
    EXPECT_EQ(*flags, (std::array<bool, 2>{true, false}));
    EXPECT_TRUE(row->IsGetItem(0));
    // Compares the pointers, not the values: the row hands back the caller's own pair, not a copy.
    EXPECT_EQ(row->IsGetItem(), flags);
    EXPECT_TRUE(Shown(*row, 0));

    // Other indexes do nothing.
    const int tickets = goods().tiket[1];
    // Only 0 and 1 name a reward. An index on either side must leave the goods, the flags and the
    // queue as they are.
    row->GetItem(2);
    row->GetItem(-1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(*flags, (std::array<bool, 2>{true, false}));
    EXPECT_FALSE(row->IsGetItem(2));
    EXPECT_EQ(goods().tiket[1], tickets);
}

// The row does not look at the weekly pass when it grants, so a caller that needs the pass has to
// check it before calling GetItem(1).
TEST_F(SeasonItemSlotTest, AWeeklyRowGrantsItsPassRewardEvenWithoutTheWeeklyPass) {
    data().userInfo.isWeeklyPass = false;
    const DungeonTrackRow::ClaimedFlags flags = Flags(true, false);
    Fill(Weekly, flags);
    const int tickets = goods().tiket[1];
    row->GetItem(1);
    EXPECT_EQ(goods().tiket[1], tickets + 2);
    EXPECT_TRUE((*flags)[1]);
    EXPECT_TRUE(Shown(*row, 2));
    // An already claimed free reward is not granted again.
    const int gold = goods().gold;
    row->GetItem(0);
    EXPECT_EQ(goods().gold, gold);
}

} // namespace

} // namespace popups_pass_SeasonItemSlotTest
