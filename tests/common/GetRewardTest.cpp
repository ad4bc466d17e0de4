/*
 * Checks what GetReward() does with each kind of reward: the change in the player data, the
 * request sent, and the kind written back when it was drawn at random. Each row starts from
 * data().Clear() and an empty request list, so rows do not build on one another. Random draws are
 * replaced by OneDraw, which makes the drawn kind and the requested range exact. Units and
 * equipment are only sent to the server, while currencies, scrolls, tickets and pieces change
 * locally as well.
 */
#include "PlayerStateFixture.h"

#include "engine/core/IRandomSource.h"
#include "engine/core/Random.h"

namespace common_GetRewardTest {

namespace {

using Values = std::vector<RequestValue>;

class GetRewardTest : public PlayerStateFixture {};

// Returns one given whole number and records the range it was asked for.
class OneDraw : public engine::IRandomSource {
public:
    // The pair is borrowed, not owned, so it must outlive this source.
    OneDraw(int value, std::pair<int, int>* asked) : value(value), asked(asked) {}
    float Value() override { return 0.0f; }
    float Range(float a, float) override { return a; }
    // Only the whole-number overload records its range; a draw through the float overloads would
    // leave the caller's pair untouched.
    int Range(int a, int b) override {
        *asked = {a, b};
        return value;
    }

private:
    int value;
    std::pair<int, int>* asked;
};

TEST_F(GetRewardTest, CurrenciesScrollsAndTicketsByKind) {
    struct Case {
        RewardInfo reward;
        bool multiReward;
        int gold, vel, energy;
        std::array<int, 2> scrolls;
        std::array<int, 4> tickets;
        std::vector<NetWorkURLType> sent;
    };
    const std::vector<NetWorkURLType> money{NetWorkURLType::POST_UseMoneys};
    const std::vector<NetWorkURLType> scrollsAndTickets{NetWorkURLType::POST_UnitExpAndTickets};
    // Multiplying applies to gold alone: 100 becomes 200, while kinds 1 and 2 keep their 30 and 5
    // with the flag set. Cleared player data holds 100 of each scroll, which is why 100 appears in
    // every row. Kinds beyond a table, such as scroll 2 or ticket 4, change nothing and send
    // nothing.
    const std::vector<Case> cases{
        {{RewardType::Money, 0, 100}, true, 200, 0, 0, {100, 100}, {}, money},
        {{RewardType::Money, 0, 100}, false, 100, 0, 0, {100, 100}, {}, money},
        {{RewardType::Money, 1, 30}, true, 0, 30, 0, {100, 100}, {}, money},
        {{RewardType::Money, 2, 5}, true, 0, 0, 5, {100, 100}, {}, {NetWorkURLType::POST_UseEnergy}},
        {{RewardType::Money, 3, 5}, false, 0, 0, 0, {100, 100}, {}, {}},
        {{RewardType::Money, 4, 5}, false, 0, 0, 0, {100, 100}, {}, {}},
        {{RewardType::Scroll, 1, 7}, false, 0, 0, 0, {100, 107}, {}, scrollsAndTickets},
        {{RewardType::Scroll, 2, 7}, false, 0, 0, 0, {100, 100}, {}, {}},
        {{RewardType::Tiket, 3, 2}, false, 0, 0, 0, {100, 100}, {0, 0, 0, 2}, scrollsAndTickets},
        {{RewardType::Tiket, 4, 2}, false, 0, 0, 0, {100, 100}, {}, {}},
        {{RewardType::ETC, 0, 2}, false, 0, 0, 0, {100, 100}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.reward.rewardType)) + "/" + std::to_string(c.reward.rewardKind));
        data().Clear();
        net.sent.clear();
        // GetReward() can write the drawn kind into its argument, so it gets a copy and the row
        // stays constant.
        RewardInfo reward = c.reward;
        data().GetReward(reward, engine::Vector3(), c.multiReward, true);
        EXPECT_EQ(data().goodsinfo.gold, c.gold);
        EXPECT_EQ(data().goodsinfo.vel, c.vel);
        EXPECT_EQ(data().goodsinfo.nowEnergy, c.energy);
        EXPECT_EQ(data().goodsinfo.experienceScroll, c.scrolls);
        EXPECT_EQ(data().goodsinfo.tiket, c.tickets);
        // Called for its effect before the endpoints are read; the returned list is not needed
        // here.
        Sent();
        EXPECT_EQ(net.Endpoints(), c.sent);
    }
}

TEST_F(GetRewardTest, PiecesUnlockAHeroOnlyWithASingleRewardOfTen) {
    struct Case {
        int held;
        bool owned;
        int reward;
        int pieces;
        bool ownedAfter;
    };
    // Unlocking takes 10 pieces from the total and needs one reward of at least 10: 4 held plus 12
    // is 16, which leaves 6. With 8 held, a reward of 5 reaches 13 but unlocks nothing.
    const std::vector<Case> cases{
        {8, false, 5, 13, false}, // 13 pieces, but no single reward of ten
        {0, false, 10, 0, true},  // unlocked, the ten consumed
        {4, false, 12, 6, true},
        {3, true, 10, 13, true}, // owned heroes keep every piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + "+" + std::to_string(c.reward));
        data().Clear();
        net.sent.clear();
        Unit& hero = *data().heroList[4];
        hero.piece = c.held;
        hero.isOwn = c.owned;
        RewardInfo reward(RewardType::Piece, 4, c.reward);
        data().GetReward(reward, engine::Vector3(), false, true);
        EXPECT_EQ(hero.piece, c.pieces);
        EXPECT_EQ(hero.isOwn, c.ownedAfter);
        if (c.ownedAfter && !c.owned) {
            EXPECT_EQ(hero.level, 1);
        }
        // The material list shows the same pieces as the hero, so both counts must move together.
        EXPECT_EQ(data().ownItemList.at(ItemType::Material).at(2)[4]->count, c.pieces);
        // The kind was given, so nothing was drawn and the field keeps -1.
        EXPECT_EQ(reward.rewardRandKind, -1);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseHeroCharacts);
        // Position 0 names the hero, 1 tells whether it is owned and 4 holds the pieces left after
        // any unlock.
        EXPECT_EQ(sent[0].requestValue[0], RequestValue(4));
        EXPECT_EQ(sent[0].requestValue[1], RequestValue(c.ownedAfter));
        EXPECT_EQ(sent[0].requestValue[4], RequestValue(c.pieces));
    }
}

TEST_F(GetRewardTest, RandomKindsAreDrawnAndRecorded) {
    struct Case {
        RewardType type;
        int kind;
        int drawn;
        int drawEnd;            // the draw is from 0 up to this value
        NetWorkURLType request; // names the drawn kind at position 1 (0 for pieces)
    };
    // A kind of -1 asks for a draw, and so does one beyond the range, such as 13 for equipment,
    // where the valid kinds are 0 to 12. The first, third and fourth rows stay inside their range:
    // 7 of 10, 14 of 15 and 12 of 13.
    const std::vector<Case> cases{
        {RewardType::Piece, -1, 7, 10, NetWorkURLType::POST_UseHeroCharacts},
        {RewardType::Piece, 11, 9, 10, NetWorkURLType::POST_UseHeroCharacts},
        {RewardType::Unit, -1, 14, 15, NetWorkURLType::POST_UseNormalCharacts},
        {RewardType::Equipment, -1, 12, 13, NetWorkURLType::POST_UseEquipments},
        {RewardType::Equipment, 13, 0, 13, NetWorkURLType::POST_UseEquipments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.kind));
        data().Clear();
        net.sent.clear();
        // Starts at a pair that no row expects, so a reward that never draws fails the check
        // below.
        std::pair<int, int> asked{-1, -1};
        engine::Random::SetSource(std::make_unique<OneDraw>(c.drawn, &asked));
        RewardInfo reward(c.type, c.kind, 2);
        data().GetReward(reward, engine::Vector3(), false, true);
        // Done inside the loop, because the source points at asked, which ends with this row.
        engine::Random::ResetSource();
        EXPECT_EQ(asked, std::make_pair(0, c.drawEnd));
        EXPECT_EQ(reward.rewardRandKind, c.drawn);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].netWorkURLType, c.request);
        EXPECT_EQ(sent[0].requestValue[c.type == RewardType::Piece ? 0 : 1], RequestValue(c.drawn));
    }
}

TEST_F(GetRewardTest, AUnitRewardSendsOneNewUnitOfTheCountsTier) {
    // The count is used as the tier, not as a number of units: 2 sends a single unit of tier 2,
    // and the multiply flag does not change that.
    RewardInfo reward(RewardType::Unit, 6, 2);
    data().GetReward(reward, engine::Vector3(), true, true);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The record starts with false for a new unit, then kind 6, row -1 as none is assigned yet,
    // level 1 and tier 2; the ten values after them are empty party slots.
    EXPECT_EQ(sent[0].requestValue, (Values{false, 6, -1, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(data().ownItemList.at(ItemType::Unit).at(6).empty()) << "the lists wait for the server's list";
    RewardInfo equipment(RewardType::Equipment, 3, 1);
    data().GetReward(equipment, engine::Vector3(), false, true);
    EXPECT_EQ(Sent().back().requestValue, (Values{false, 3, -1, 1, 1, -1}));
}

} // namespace

} // namespace common_GetRewardTest
