/*
 * Drops pickups from the item pool and follows them through the jump, the landing, the pull
 * towards a unit and the collection, down to the loot of the run. BeginWith registers the units
 * before the stage starts and has to come first in each test. The helpers build on each other:
 * Drop takes a pickup from the pool, Landed waits for it, and Lying and Collect place it
 * afterwards. The tests share the item manager's dropItems list, which holds what is on the field,
 * and its Rewards, which hold what was gained. Many of them stop the clock so that scrolling does
 * not shift a measured position.
 */
#include "ResultsTest.h"

#include "common/SpriteZip.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace battle_attack_ItemManagerTest {

namespace {

using engine::Vector3;
using results::test::ResultsTest;

class ItemManagerTest : public ResultsTest {
protected:
    // Handles squads of one or two: any number above 1 adds just one normal unit, so asking for 3
    // fails the size check at the end.
    void BeginWith(StageType type, int squad = 1) {
        Hero(3, 1);
        if (squad > 1) Normal(1, 0);
        Begin(type);
        ASSERT_EQ(static_cast<int>(Squad().size()), squad);
    }
    // A pickup dropped at the point, straight up.
    InGameItem* Drop(RewardType type, int kind, int value, Vector3 at = {0.0f, 4.0f, 0.0f},
                     Vector3 dir = {0.0f, 1.0f, 0.0f}) {
        InGameItem* item = itemPool->Pop_Item(static_cast<int>(type), kind, value);
        if (item) item->SetPosition(at, dir);
        return item;
    }
    // Runs until the pickup has landed.
    bool Landed(InGameItem& item) {
        // Gives up after three seconds' worth of frames and returns false, so callers have to
        // check the result.
        return world.StepUntil([&] { return !item.jumpOn; }, Frames(3.0f));
    }
    // A landed pickup laid at the point.
    InGameItem* Lying(RewardType type, int kind, int value, Vector3 at) {
        // The jump moves the pickup by itself, so the position can be set only after the landing.
        // A pickup that is missing or does not land gives null.
        InGameItem* item = Drop(type, kind, value);
        if (!item || !Landed(*item)) return nullptr;
        item->transform()->SetPosition(at);
        return item;
    }
    // The pickup laid on the squad's first unit and touched by it.
    void Collect(InGameItem& item) {
        // The collider is off during the jump, so touching the unit has no effect before the
        // landing.
        ASSERT_TRUE(Landed(item));
        item.transform()->SetPosition(At(0).MyPosition());
        world.Step(2);
        ASSERT_FALSE(item.gameObject()->activeSelf()) << "collected";
    }
    bool Listed(const InGameItem& item) const {
        // Compares addresses, so another pickup with the same reward does not count as this one.
        return std::any_of(items->dropItems.begin(), items->dropItems.end(),
                           [&](const engine::Ref<InGameItem>& listed) { return listed.get() == &item; });
    }
    const RewardInfo& Loot(RewardType type, int entry) const {
        // Both lookups throw on a missing type or entry, which fails the test instead of reading
        // past the end.
        return *items->Rewards().at(type).at(static_cast<std::size_t>(entry));
    }
};

TEST_F(ItemManagerTest, MoneySplitsIntoCoinsFromTheHighestAndWhatIsBelowTheLowestDropsNothing) {
    BeginWith(StageType::CampaignStage);
    // The values run from the lowest denomination to the highest, while the counts run the other
    // way. For 287 the first case gives 2 x 100, 1 x 50, 3 x 10, 1 x 5 and 2 x 1. In the last case
    // 50 has the value 0, so the 87 left after one 100 becomes 8 x 10, 1 x 5 and 2 x 1.
    struct Case {
        std::array<int, 5> values;
        int amount;
        std::array<int, 5> counts;
    };
    for (const Case& c :
         {Case{{1, 5, 10, 50, 100}, 287, {2, 1, 3, 1, 2}}, Case{{1, 5, 10, 50, 100}, 0, {0, 0, 0, 0, 0}},
          Case{{2, 5, 10, 50, 100}, 1, {0, 0, 0, 0, 0}},
          // A denomination of value 0 gets no coins and leaves the amount to the next.
          Case{{0, 5, 10, 50, 100}, 287, {2, 1, 3, 1, 0}}, Case{{1, 5, 10, 0, 100}, 187, {1, 0, 8, 1, 2}}}) {
        items->goldValue = c.values;
        std::vector<GoldInfo> coins(5);
        itemPool->SetReward(coins, c.amount);
        for (int i = 0; i < 5; ++i) {
            // Entry 0 is the highest denomination, index 4, and entry 4 the lowest, index 0.
            EXPECT_EQ(coins[static_cast<std::size_t>(i)].goldType, 4 - i);
            EXPECT_EQ(coins[static_cast<std::size_t>(i)].goldCount, c.counts[static_cast<std::size_t>(i)])
                << c.amount << " entry " << i;
        }
    }
}

TEST_F(ItemManagerTest, APickupShowsItsRewardOnTheBackgroundOfItsType) {
    BeginWith(StageType::CampaignStage);
    const SpriteZip& zip = SpriteZip::Instance();
    // For money, the two numbers have separate jobs: kind 3 picks the picture, and value 2 is an
    // index into the coin values 1, 5, 10, 50, 100, which gives 10.
    InGameItem* coin = Drop(RewardType::Money, 3, 2);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->rewardInfo->rewardType, RewardType::Money);
    EXPECT_EQ(coin->rewardInfo->rewardKind, 0) << "gold";
    EXPECT_EQ(coin->rewardInfo->rewardCount, 10) << "the value of denomination 2";
    EXPECT_EQ(coin->itemSprite->sprite, itemPool->ItemImages()[0].itemData[3]) << "the picture of kind 3";
    EXPECT_EQ(coin->bgSprite->sprite, zip.etcImgaes[2]);
    // The tier child is hidden for a coin and shown for a unit, so a pooled pickup must not carry
    // its state over from the other type.
    EXPECT_FALSE(coin->transform()->GetChild(InGameItem::TierChild)->gameObject()->activeSelf());
    InGameItem* unit = Drop(RewardType::Unit, 6, 3);
    EXPECT_EQ(unit->rewardInfo->rewardCount, 3) << "a unit's count is its tier";
    EXPECT_EQ(unit->itemSprite->sprite, UserData::Instance().GetRewardImage(RewardType::Unit, 6, -1));
    EXPECT_EQ(unit->bgSprite->sprite, zip.tierBg[3]);
    EXPECT_TRUE(unit->transform()->GetChild(InGameItem::TierChild)->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ItemManagerTest, APickupScoresOffTheCampaignItsCoinsValueOrAThousand) {
    struct Case {
        StageType stage;
        RewardType type;
        int kind;
        int value;
        int score;
    };
    for (const Case& c : {Case{StageType::CampaignStage, RewardType::Money, 2, 2, 0},
                          Case{StageType::CampaignStage, RewardType::Equipment, 1, 2, 0},
                          Case{StageType::Season, RewardType::Money, 2, 2, 10},
                          Case{StageType::Season, RewardType::Equipment, 1, 2, 1000},
                          Case{StageType::Endless, RewardType::Scroll, 0, 1, 1000}}) {
        // Every case begins a new stage inside the same test. Both singletons are emptied first,
        // so that the squad is again the single hero that BeginWith expects.
        UserData::Instance().Clear();
        UnitManager::Instance().Clear();
        BeginWith(c.stage);
        // Measured as a difference, so the score at the start of the stage does not matter.
        const int before = data->itemScore;
        InGameItem* item = Drop(c.type, c.kind, c.value);
        Collect(*item);
        EXPECT_EQ(data->itemScore - before, c.score) << static_cast<int>(c.stage) << " " << static_cast<int>(c.type);
        EXPECT_FALSE(Listed(*item)) << "a collected pickup leaves the field list";
    }
}

TEST_F(ItemManagerTest, TheRunLootAddsUpMoneyScrollsAndTicketsByKindAndListsTheRest) {
    BeginWith(StageType::CampaignStage);
    // The seven reward types have their lists from the start, before anything is gained.
    ASSERT_EQ(items->Rewards().size(), 7u);
    const auto unit = std::make_shared<RewardInfo>(RewardType::Unit, 4, 0);
    const auto piece = std::make_shared<RewardInfo>(RewardType::Piece, 2, 5);
    // Gold comes twice, 30 and 5, to show that amounts of one kind are added into one entry. The
    // energy, the ticket of kind -1 and the ETC reward are there to be dropped.
    for (const auto& reward :
         {std::make_shared<RewardInfo>(RewardType::Money, 0, 30), std::make_shared<RewardInfo>(RewardType::Money, 0, 5),
          std::make_shared<RewardInfo>(RewardType::Money, 1, 2), std::make_shared<RewardInfo>(RewardType::Money, 2, 5),
          std::make_shared<RewardInfo>(RewardType::Scroll, 1, 3),
          std::make_shared<RewardInfo>(RewardType::Tiket, -1, 1), std::make_shared<RewardInfo>(RewardType::Tiket, 3, 1),
          unit, piece, std::make_shared<RewardInfo>(RewardType::ETC, 0, 9)})
        items->GetReawrd(reward);
    EXPECT_EQ(Loot(RewardType::Money, 0).rewardCount, 35);
    EXPECT_EQ(Loot(RewardType::Money, 1).rewardCount, 2);
    EXPECT_EQ(items->Rewards().at(RewardType::Money).size(), 2u) << "energy (kind 2) is not kept";
    EXPECT_EQ(Loot(RewardType::Scroll, 1).rewardCount, 3);
    EXPECT_EQ(Loot(RewardType::Tiket, 3).rewardCount, 1);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(Loot(RewardType::Tiket, kind).rewardCount, 0) << "a random ticket is not kept";
    // Comparing shared pointers checks identity: the list holds the very record passed in, not an
    // equal copy.
    EXPECT_EQ(items->Rewards().at(RewardType::Unit).front(), unit) << "the record itself";
    EXPECT_EQ(items->Rewards().at(RewardType::Piece).front(), piece);
    EXPECT_TRUE(items->Rewards().at(RewardType::ETC).empty());
    // Counts gold alone; the 2 of money kind 1 are not in it.
    EXPECT_EQ(items->MoneyCount(), 35);
}

TEST_F(ItemManagerTest, ADashWidensTheRadiusAndTheLastUnitOfTheSquadInItIsTheTarget) {
    BeginWith(StageType::CampaignStage, 2);
    InGameItem* item = Lying(RewardType::Money, 0, 0, {});
    ASSERT_NE(item, nullptr);
    // With the clock stopped the pickup stays where it is put, while the search for a unit in
    // range still runs each step.
    MyTime::SetTimeZero();
    const Vector3 first = At(0).MyPosition();
    // The real distance is the root of 3² + 1², about 3.16: outside radius 1 and inside radius 4.
    item->transform()->SetPosition({first.x + 3.0f, first.y + 1.0f, 0.0f});
    world.Step();
    EXPECT_FALSE(item->AutoGetOn()) << "3 units away, radius 1";
    items->SetGetDropDis(4.0f);
    world.Step();
    EXPECT_TRUE(item->AutoGetOn());

    // Both units within the radius: the one later in the squad list.
    items->SetGetDropDis(1.0f);
    // The first half left the pickup bound to a unit. Both fields are cleared so that the next
    // step has to choose again.
    item->autoGetOn = false;
    item->targetPlayer.reset();
    const Vector3 a = At(0).MyPosition();
    const Vector3 b = At(1).MyPosition();
    ASSERT_LT(Vector3::Distance(a, b), 0.6f);
    // Out of touch of both, within the radius of both.
    item->transform()->SetPosition((a + b) * 0.5f + Vector3{0.85f, 0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(item->targetPlayer.get(), &At(1));
}

TEST_F(ItemManagerTest, ADrawnPickupComesToItsUnitAndScrollsAgainWhenTheUnitFalls) {
    BeginWith(StageType::CampaignStage, 2);
    Player& unit = At(0);
    InGameItem* item = Lying(RewardType::Money, 0, 0, unit.MyPosition() + Vector3{0.0f, 3.0f, 0.0f});
    ASSERT_NE(item, nullptr);
    item->SetMoveGetItem(unit);
    const float before = Vector3::Distance(item->transform()->position(), unit.MyPosition());
    world.Step();
    // Scrolling alone moves a pickup 2/60, about 0.03, in a step, so a gain of more than 0.1 has
    // to come from the flight to the unit.
    EXPECT_LT(Vector3::Distance(item->transform()->position(), unit.MyPosition()), before - 0.1f);
    Exposed(unit);
    unit.SetDie(false);
    world.Step();
    EXPECT_FALSE(item->AutoGetOn());
    EXPECT_EQ(item->targetPlayer.get(), nullptr);
    // Read after the step that lets go of the fallen unit, so that the next step shows scrolling
    // and nothing else.
    const float y = item->transform()->position().y;
    world.Step();
    EXPECT_NEAR(item->transform()->position().y, y - 2.0f / 60.0f, 1e-4f) << "it scrolls with the field again";
}

TEST_F(ItemManagerTest, AJumpStaysInsideTheFieldAndHangsWhileTheClockIsPaused) {
    BeginWith(StageType::CampaignStage);
    // Starts 0.1 inside the right edge and jumps to the right, so it reaches the limit of x 4
    // within three steps.
    InGameItem* item = Drop(RewardType::Money, 0, 0, {3.9f, 4.0f, 0.0f}, {0.7f, 0.8f, 0.0f});
    EXPECT_FALSE(item->_collider->enabled()) << "not collectable in the air";
    world.Step(3);
    EXPECT_FLOAT_EQ(item->transform()->position().x, 4.0f);
    MyTime::SetTimeZero();
    const Vector3 hung = item->transform()->position();
    world.Step(30);
    // Exact equality is meant here: a paused jump may not drift at all.
    EXPECT_EQ(item->transform()->position(), hung);
    MyTime::SetTimeOne();
    ASSERT_TRUE(Landed(*item));
    EXPECT_FLOAT_EQ(item->transform()->position().x, 4.0f) << "for the rest of the jump";
    EXPECT_TRUE(item->_collider->enabled());
    MyTime::SetTimeZero();
    const Vector3 lying = item->transform()->position();
    world.Step(30);
    EXPECT_EQ(item->transform()->position(), lying) << "a lying pickup does not scroll";
}

TEST_F(ItemManagerTest, PickupsBelowTheFieldAllLeaveTheListInOneWalkAndCollectedOnesAreReused) {
    BeginWith(StageType::CampaignStage);
    InGameItem* lost1 = Drop(RewardType::Scroll, 0, 1);
    InGameItem* kept = Drop(RewardType::Money, 0, 0);
    InGameItem* lost2 = Drop(RewardType::Money, 0, 0);
    ASSERT_TRUE(lost1 && kept && lost2);
    ASSERT_TRUE(Landed(*lost1) && Landed(*kept) && Landed(*lost2));
    // Stops the scrolling, so the step below judges the pickups at exactly the heights set here.
    MyTime::SetTimeZero();
    lost1->transform()->SetPosition({-2.0f, -13.5f, 0.0f});
    kept->transform()->SetPosition({2.0f, 6.0f, 0.0f});
    lost2->transform()->SetPosition({0.0f, -14.0f, 0.0f});
    ASSERT_EQ(items->dropItems.size(), 3u);
    world.Step();
    EXPECT_FALSE(lost1->gameObject()->activeSelf());
    EXPECT_FALSE(lost2->gameObject()->activeSelf());
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    EXPECT_EQ(items->dropItems.size(), 1u) << "both lost pickups in the same frame";
    MyTime::SetTimeOne();

    // A collected pickup is taken from the pool again and listed once.
    Collect(*kept);
    EXPECT_TRUE(items->dropItems.empty());
    InGameItem* again = Drop(RewardType::Money, 0, 0);
    // Either of the two money pickups may come back. The third inactive one was popped as a scroll
    // and is not accepted.
    EXPECT_TRUE(again == kept || again == lost2);
    EXPECT_EQ(items->dropItems.size(), 1u);
}

TEST_F(ItemManagerTest, AtAClearEveryPickupOnTheFieldFliesToTheFirstUnit) {
    BeginWith(StageType::CampaignStage, 2);
    std::vector<InGameItem*> lying;
    // Each pickup is a coin of the highest denomination, worth 100, so the three add up to the 300
    // expected below.
    for (float x : {-3.5f, 0.0f, 3.5f})
        lying.push_back(Lying(RewardType::Money, 4, 4, {x, 6.0f, 0.0f}));
    items->GetAllFiledItems();
    for (InGameItem* item : lying) {
        EXPECT_TRUE(item->AutoGetOn());
        // Distance plays no part here, and the first unit is the target, unlike the radius search,
        // which takes the last unit in range.
        EXPECT_EQ(item->targetPlayer.get(), &At(0));
    }
    Run(2.0f);
    EXPECT_EQ(Loot(RewardType::Money, 0).rewardCount, 300);
    EXPECT_TRUE(items->dropItems.empty());
}

} // namespace

} // namespace battle_attack_ItemManagerTest
