/*
 * Fills one row of the lobby's battle pass with chosen rewards, ownership, tier, level and claims,
 * then reads back what the row shows. The constructor brings up the lobby and opens the pass, and
 * from there each test calls Fill() and checks texts, marks, locks, icons and buttons. The row is
 * shared by the cases of a test, so each fill also has to undo what the one before it left
 * visible.
 */
#include "PassTest.h"

#include "common/SpriteZip.h"
#include "ui/IconExplainPopup.h"

namespace popups_pass_BattlePassSlotTest {

namespace {

using WORDNAME = GlobalData::WORDNAME;
using Rewards = std::array<RewardInfo, 3>;

// A row of the lobby's battle pass, filled by hand.
class BattlePassSlotTest : public pass::test::PassTest {
protected:
    BattlePassSlotTest() {
        OpenLobby();
        Settle();
        // The rows start with the screen's first frame shown.
        battlePass().SetOpenPopUp();
        world.Step();
        Queued();
    }
    static const Rewards Plain;
    static BattlePassSlot& row() { return Row(3); }
    // The tier counts from 0 while the level is the number of tiers reached, so a row is reached
    // when tier < level. Left at their defaults, the arguments describe a row with no paid track
    // owned and nothing claimed.
    static void Fill(PassType type, int tier, int level, bool owned1 = false, bool owned2 = false,
                     std::array<bool, 3> claimed = {}, const Rewards& rewards = Plain) {
        row().SetPass(type, rewards, owned1, owned2, tier, level, claimed[0], claimed[1], claimed[2]);
    }
    static bool UnlockShown() { return ButtonShown(row(), BattlePassSlot::UnlockButton); }
};

// A different reward type on each track, so a cell that reads its neighbour's reward is noticed.
// Kind -1 on the piece stands for a random hero instead of a numbered one.
const Rewards BattlePassSlotTest::Plain{
    {{RewardType::Money, 0, 500}, {RewardType::Tiket, 1, 1}, {RewardType::Piece, -1, 5}}};

TEST_F(BattlePassSlotTest, EachRewardTypeHasItsNameAndCount) {
    const std::string pieces = Word(WORDNAME::WordUI, "Piece");
    const struct Case {
        RewardInfo reward;
        std::string name, count;
    } cases[] = {
        {{RewardType::Money, 0, 500}, Word(WORDNAME::GoodsName, "Gold"), "500"},
        // Gems are gems, as the reward slot names them.
        {{RewardType::Money, 1, 50}, Word(WORDNAME::GoodsName, "Vel"), "50"},
        {{RewardType::Scroll, 0, 3}, Word(WORDNAME::GoodsName, "NormalScroll"), "3"},
        {{RewardType::Scroll, 1, 2}, Word(WORDNAME::GoodsName, "HeroScroll"), "2"},
        {{RewardType::Tiket, 2, 1}, Word(WORDNAME::GoodsName, "Ticket2"), "1"},
        {{RewardType::Piece, -1, 5}, Word(WORDNAME::WordUI, "RandomHeroPiece"), "5 " + pieces},
        {{RewardType::Piece, 3, 10}, Word(WORDNAME::HeroName, "Hero_3"), "10 " + pieces},
        // A unit's or a piece of equipment's count is its tier: a name and no count.
        {{RewardType::Unit, -1, 1}, Word(WORDNAME::WordUI, "RandomUnit"), ""},
        {{RewardType::Unit, 4, 2}, Word(WORDNAME::NormalUnitName, "Normal_4"), ""},
        {{RewardType::Equipment, -1, 1}, Word(WORDNAME::WordUI, "RandomEquip"), ""},
        {{RewardType::Equipment, 5, 0}, Word(WORDNAME::EquipmentName, "Equip_5"), ""},
        {{RewardType::ETC, 0, 7}, "", ""},
    };
    // The key is "Vel" but the word shown is "Gems". Checking it here ties the gem case above to
    // the word the player reads.
    ASSERT_EQ(Word(WORDNAME::GoodsName, "Vel"), "Gems");
    int at = 0;
    for (const Case& c : cases) {
        // Each reward in turn on the free, paid-1 and paid-2 track; the row is reused, as the list's
        // rows are.
        const int track = at++ % 3;
        Rewards rewards = Plain;
        rewards[static_cast<std::size_t>(track)] = c.reward;
        Fill(PassType::Battle0, 0, 1, true, true, {}, rewards);
        // Text 0 belongs to the tier, and the tracks follow in pairs of name and count: track 0
        // uses texts 1 and 2, track 1 uses 3 and 4, track 2 uses 5 and 6.
        EXPECT_EQ(Text(row(), 2 * track + 1), c.name) << c.name << " on track " << track;
        EXPECT_EQ(Text(row(), 2 * track + 2), c.count) << c.name << " on track " << track;
        const engine::Image& icon = *row().images.at(static_cast<std::size_t>(BattlePassSlot::FirstRewardIcon + track));
        const auto picture = UserData::Instance().GetRewardImage(c.reward.rewardType, c.reward.rewardKind, -1);
        // A reward without a picture has to switch the image off, or the reused row would go on
        // showing the icon of an earlier case.
        EXPECT_EQ(icon.enabled(), picture != nullptr) << c.name;
        EXPECT_EQ(icon.sprite, picture) << c.name;
    }
}

// A reward is claimable when its tier is reached, its track is owned and it is not yet claimed;
// the free track counts as owned. Tier 2 at level 5 with both paid tracks owned and the free one
// claimed gives claimed marks {1,0,0} and claimable marks {0,1,1}. The locks follow ownership
// alone, whether the tier is reached or not.
TEST_F(BattlePassSlotTest, AReachedTierLooksReachedAndShowsWhatWaitsOnTheOwnedTracks) {
    const struct Case {
        const char* what;
        int tier, level;
        bool owned1, owned2;
        std::array<bool, 3> claimed;
        bool reached;
        // Claimed marks 4 to 6, claimable marks 8 to 10, locks 2 and 3.
        std::array<bool, 3> claimedMarks, claimableMarks;
        std::array<bool, 2> locks;
    } cases[] = {
        {"reached, nothing claimed, nothing owned",
         2,
         5,
         false,
         false,
         {},
         true,
         {},
         {true, false, false},
         {true, true}},
        {"reached, free claimed, both owned",
         2,
         5,
         true,
         true,
         {true, false, false},
         true,
         {true, false, false},
         {false, true, true},
         {false, false}},
        {"reached, all claimed", 4, 5, true, true, {true, true, true}, true, {true, true, true}, {}, {false, false}},
        {"reached, paid 2 owned and claimed",
         0,
         1,
         false,
         true,
         {true, false, true},
         true,
         {true, false, true},
         {},
         {true, false}},
        {"not reached: nothing is claimable", 5, 5, true, true, {}, false, {}, {}, {false, false}},
        {"not reached, paid 1 locked", 9, 5, false, true, {}, false, {}, {}, {true, false}},
    };
    for (const Case& c : cases) {
        Fill(PassType::Battle0, c.tier, c.level, c.owned1, c.owned2, c.claimed);
        EXPECT_EQ(Shown(row(), BattlePassSlot::ReachedHighlight), c.reached) << c.what;
        EXPECT_EQ(Shown(row(), BattlePassSlot::NotReachedCover), !c.reached) << c.what;
        EXPECT_EQ(row().images[BattlePassSlot::Background]->sprite, row().pics[c.reached ? 0 : 1]) << c.what;
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(Shown(row(), BattlePassSlot::FirstClaimedMark + t), c.claimedMarks[t]) << c.what << " " << t;
            EXPECT_EQ(Shown(row(), BattlePassSlot::FirstClaimableMark + t), c.claimableMarks[t]) << c.what << " " << t;
        }
        EXPECT_EQ(Shown(row(), BattlePassSlot::Paid1Lock), c.locks[0]) << c.what;
        EXPECT_EQ(Shown(row(), BattlePassSlot::Paid2Lock), c.locks[1]) << c.what;
        EXPECT_EQ(row().thisPassLevel, c.tier);
    }
}

// The first tier not reached is the one whose index equals the level. At level 5, tier 4 is
// already reached, tier 5 carries the button and tier 6 is too far ahead. The other pass types
// show no button even when the two numbers are equal.
TEST_F(BattlePassSlotTest, TheUnlockButtonIsOnTheFirstTierNotReachedOfTheBattlePassOnly) {
    const struct Case {
        PassType type;
        int tier, level;
        bool shown;
    } cases[] = {
        {PassType::Battle0, 5, 5, true},  {PassType::Battle1, 0, 0, true},  {PassType::Battle2, 7, 7, true},
        {PassType::Battle0, 4, 5, false}, {PassType::Battle0, 6, 5, false}, {PassType::Level0, 5, 5, false},
        {PassType::Stage0, 5, 5, false},  {PassType::Event00, 5, 5, false}, {PassType::Event10, 0, 0, false},
    };
    for (const Case& c : cases) {
        Fill(c.type, c.tier, c.level);
        EXPECT_EQ(UnlockShown(), c.shown) << static_cast<int>(c.type) << " tier " << c.tier << " level " << c.level;
    }
}

TEST_F(BattlePassSlotTest, TheThreeCellsExplainTheirOwnRewards) {
    Fill(PassType::Battle0, 0, 1, true, true);
    IconExplainPopup& tooltip = *IconExplainPopup::instance;
    const char* buttons[] = {"FreePassBtn", "PremiumPass1Btn", "PremiumPass2Btn"};
    for (int track = 0; track < 3; ++track) {
        // The tooltip itself supplies the expected name for this track's reward.
        tooltip.OpenIconExplan(Plain[static_cast<std::size_t>(track)]);
        const std::string name = Text(tooltip, 0);
        // Gems are in none of the three cells, so after this the tooltip holds a wrong name and is
        // closed. A button that does nothing, or opens it without setting the reward, then fails.
        tooltip.OpenIconExplan({RewardType::Money, 1, 1});
        tooltip.SetClosePopUp(0);
        Press(row(), buttons[track]);
        EXPECT_TRUE(tooltip.popupActive()) << buttons[track];
        EXPECT_EQ(Text(tooltip, 0), name) << buttons[track];
    }
}

} // namespace

} // namespace popups_pass_BattlePassSlotTest
