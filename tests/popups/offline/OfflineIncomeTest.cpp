// What offline time is worth and how the server's timer text reads.
#include "popups/offline/OfflineIncome.h"

#include "common/RewardInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace popups_offline_OfflineIncomeTest {

namespace {

TEST(OfflineIncomeTest, GoldAndExperienceRoundHalvesToEven) {
    const struct Case {
        std::int64_t minutes;
        int stage;
        int gold, experience;
    } cases[] = {
        {125, 20, 375, 112}, // 112.5 experience goes to the even neighbour
        {180, 0, 180, 54},   // the quick offer at stage 0
        {960, 299, 29664, 8899},
        {1, 0, 1, 0},
        {5, 0, 5, 2}, // 1.5 experience goes up to 2
        {0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OfflineIncome::Gold(c.minutes, c.stage), c.gold) << c.minutes << " at " << c.stage;
        EXPECT_EQ(OfflineIncome::Experience(c.minutes, c.stage), c.experience) << c.minutes << " at " << c.stage;
    }
}

TEST(OfflineIncomeTest, TheTimerReadsHoursAndMinutesAroundAColon) {
    const struct Case {
        const char* timer;
        std::optional<std::int64_t> minutes;
    } cases[] = {
        {"2:05", 125}, {"17:30", 1050}, {"0:00", 0}, {" 3 : 04 ", 184}, {"5", std::nullopt},
        {"a:b", std::nullopt}, {"2:", std::nullopt}, {":30", std::nullopt}, {"2:05:00", std::nullopt},
        {"-1:30", std::nullopt}, {"1:-5", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfflineIncome::Minutes(c.timer), c.minutes) << '"' << c.timer << '"';
}

// Only the leading slots that hold an item count, and never more than announced.
TEST(OfflineIncomeTest, OnlyTheItemsThatArrivedCount) {
    std::array<RewardInfo, 8> items{};
    for (RewardInfo& item : items)
        item.rewardCount = -1;
    items[0].rewardCount = 500;
    items[1].rewardCount = 2;
    items[3].rewardCount = 7;
    const struct Case {
        int announced, arrived;
    } cases[] = {{12, 2}, {2, 2}, {1, 1}, {0, 0}, {-3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(OfflineIncome::Arrived(items, c.announced), c.arrived) << c.announced;
}

} // namespace

} // namespace popups_offline_OfflineIncomeTest
