/*
 * Checks when the daily shop rolls new offers and when it keeps the saved ones. A start compares
 * today's local day with the saved day and reads two more saves, the candidate index and the
 * bought flag of each offer; if the day matches and both arrays are usable, the offers come back
 * as they were, otherwise three new ones are drawn and saved. The tests drive this with a settable
 * clock, scripted random draws and direct changes to the save files. Because the saves carry over
 * from one start to the next, the order of starts within a test matters.
 */
#include "ShopTest.h"

#include <filesystem>
#include <map>

namespace popups_shop_DailyShopTest {

namespace {

using Indexes = std::vector<std::int32_t>;
using Flags = std::vector<bool>;

// The daily roll on the shop's own scene, with the random source scripted: each start may draw only
// what the test gives it, so a start that rolls when it should not fails loudly.
class DailyShopTest : public shop::test::ShopTest {
protected:
    // These three read the files rather than the player data, so they show what the next start
    // will find.
    static Indexes SavedIndexes() { return BaseSave::LoadBinary<Indexes>(ShopPopup::IndexSave); }
    static Flags SavedBuys() { return BaseSave::LoadBinary<Flags>(ShopPopup::BuySave); }
    static std::string SavedDay() { return BaseSave::LoadBinary<std::string>(ShopPopup::DaySave); }

    // The offers on screen: each slot's reward and its price as the shop shows it.
    void ExpectOffers(const Indexes& candidates, const Flags& bought, const std::string& what) {
        // Both arrays need an entry for each offer, since they are indexed without a range check.
        for (int offer = 0; offer < ShopPopup::DailyOffers; ++offer) {
            const auto at = static_cast<std::size_t>(offer);
            const int candidate = candidates[at];
            const RewardInfo& expected = Candidate(offer, candidate);
            ASSERT_TRUE(Offer(offer).ThisRewardInfo()) << what << " offer " << offer;
            EXPECT_EQ(Offer(offer).ThisRewardInfo()->rewardType, expected.rewardType) << what << " offer " << offer;
            EXPECT_EQ(Offer(offer).ThisRewardInfo()->rewardKind, expected.rewardKind) << what << " offer " << offer;
            EXPECT_EQ(Offer(offer).ThisRewardInfo()->rewardCount, expected.rewardCount) << what << " offer " << offer;
            // The price behind a bought offer stays as it was; only its text changes to the
            // sold-out word.
            EXPECT_EQ(shop().dailyPrice[at], CandidatePrice(offer, candidate)) << what << " offer " << offer;
            EXPECT_EQ(PriceText(offer), bought[at] ? "Sold Out" : std::to_string(CandidatePrice(offer, candidate)))
                << what << " offer " << offer;
            EXPECT_EQ(OfferOnSale(offer), !bought[at]) << what << " offer " << offer;
        }
    }
    // The write times of the three saves.
    static std::map<std::string, std::filesystem::file_time_type> SaveTimes() {
        // All three files must exist, because last_write_time throws for a missing one.
        std::map<std::string, std::filesystem::file_time_type> times;
        for (const char* key : {ShopPopup::DaySave, ShopPopup::IndexSave, ShopPopup::BuySave})
            times[key] = std::filesystem::last_write_time(BaseSave::SavePath(key));
        return times;
    }
    // The first start of the day with candidates 2, 0 and 1, and the free offer bought.
    void FirstStartAndBuyTheFreeOffer() {
        // The draws fill the offers from left to right, so the first offer shows candidate 2.
        // Buying it makes its flag the only true one, which lets later tests tell kept flags from
        // cleared ones.
        StartShopScene({2, 0, 1});
        Press("DayMarket1");
        ASSERT_EQ(SavedBuys(), (Flags{true, false, false}));
    }
};

TEST_F(DailyShopTest, TheFirstStartRollsThreeOffersAndSavesTodaysLocalDayWithBothArrays) {
    ASSERT_FALSE(BaseSave::FileExist(ShopPopup::DaySave));
    StartShopScene({2, 0, 1});
    // Nothing left in the script means that the start drew exactly three times.
    EXPECT_EQ(random->remaining(), 0u);
    EXPECT_EQ(SavedDay(), "15") << "the local day, not the UTC day (the 14th)";
    EXPECT_EQ(data().isDailyShopDay, "15");
    EXPECT_EQ(SavedIndexes(), (Indexes{2, 0, 1}));
    EXPECT_EQ(SavedBuys(), (Flags{false, false, false}));
    EXPECT_EQ(data().dailyShopIndex, (std::array<int, 3>{2, 0, 1}));
    ExpectOffers({2, 0, 1}, {false, false, false}, "first start");
}

TEST_F(DailyShopTest, AFirstStartKeepsWhatThePlayerStateHadBoughtAndCallsItSoldOut) {
    UserData::Instance().Clear();
    // The flag is set after the clear and before the scene loads, so the first start finds it. The
    // new roll must carry it into the save instead of writing three false flags.
    data().dailyShopbuy[1] = true;
    // The engine takes ownership on the next line; this pointer is only for looking at the source
    // while it is installed.
    random = new engine::ScriptedRandomSource({0, 0, 0});
    engine::Random::SetSource(std::unique_ptr<engine::IRandomSource>(random));
    engine::SceneManager::LoadScene(ShopScene);
    world.Step(2);
    EXPECT_EQ(SavedBuys(), (Flags{false, true, false}));
    EXPECT_EQ(PriceText(1), Word(GlobalData::WORDNAME::WordUI, "Soldout"));
    EXPECT_FALSE(OfferOnSale(1));
}

TEST_F(DailyShopTest, ASecondStartTheSameDayShowsTheSameOffersAndSoldOutMarksAndSavesNothing) {
    FirstStartAndBuyTheFreeOffer();
    const auto before = SaveTimes();
    // Fifteen hours later it is still the 15th in local time, so the empty script below allows no
    // draw.
    clock->Advance(engine::TimeSpan::FromHours(15));
    StartShopScene({});
    EXPECT_EQ(data().isDailyShopDay, "15");
    EXPECT_EQ(data().dailyShopbuy, (std::array<bool, 3>{true, false, false}));
    ExpectOffers({2, 0, 1}, {true, false, false}, "second start");
    // Equal write times show that the start wrote none of the files, not merely that it wrote the
    // same content.
    EXPECT_EQ(SaveTimes(), before);
}

TEST_F(DailyShopTest, TheNextDayRollsAnewAndClearsTheBoughtFlags) {
    FirstStartAndBuyTheFreeOffer();
    clock->Advance(engine::TimeSpan::FromDays(1));
    // Each candidate differs from the saved roll or its flag is cleared, so kept offers could not
    // pass for new ones.
    StartShopScene({1, 1, 1});
    EXPECT_EQ(random->remaining(), 0u);
    EXPECT_EQ(SavedDay(), "16");
    EXPECT_EQ(SavedIndexes(), (Indexes{1, 1, 1}));
    EXPECT_EQ(SavedBuys(), (Flags{false, false, false}));
    ExpectOffers({1, 1, 1}, {false, false, false}, "next day");
}

TEST_F(DailyShopTest, TheSameDayOfTheNextMonthKeepsTheOldRoll) {
    FirstStartAndBuyTheFreeOffer();
    // The save holds only the day of the month. "15" therefore matches on 15 April as well, and
    // both the offers and the sold-out mark stay.
    clock->Set(LocalDay(2026, 4, 15).AddHours(3));
    StartShopScene({});
    EXPECT_EQ(SavedDay(), "15");
    ExpectOffers({2, 0, 1}, {true, false, false}, "a month on");
}

TEST_F(DailyShopTest, ASameDayStartWithALostOrDamagedSaveRollsAnew) {
    struct Case {
        const char* what;
        void (*damage)();
    };
    // The day save stays intact in each case, so only the damaged array can cause the new roll.
    // One bad entry is enough: {2, 5, 1} replaces all three offers, not just the second.
    const Case cases[] = {
        {"the index save removed", [] { std::filesystem::remove(BaseSave::SavePath(ShopPopup::IndexSave)); }},
        {"the bought-flag save removed", [] { std::filesystem::remove(BaseSave::SavePath(ShopPopup::BuySave)); }},
        {"an index save naming candidate 5", [] { BaseSave::SaveBinary(ShopPopup::IndexSave, Indexes{2, 5, 1}); }},
        {"a negative candidate", [] { BaseSave::SaveBinary(ShopPopup::IndexSave, Indexes{-1, 0, 1}); }},
        {"an index save of two", [] { BaseSave::SaveBinary(ShopPopup::IndexSave, Indexes{2, 0}); }},
        {"a bought-flag save of four", [] { BaseSave::SaveBinary(ShopPopup::BuySave, Flags{true, false, false, true}); }},
        {"an index save of another kind", [] { BaseSave::SaveBinary(ShopPopup::IndexSave, std::string("2,0,1")); }},
    };
    for (const Case& c : cases) {
        FirstStartAndBuyTheFreeOffer();
        c.damage();
        // The new roll differs from {2, 0, 1} in each place, so an offer kept from the old save
        // would show.
        StartShopScene({0, 2, 2});
        EXPECT_EQ(random->remaining(), 0u) << c.what;
        EXPECT_EQ(SavedDay(), "15") << c.what;
        EXPECT_EQ(SavedIndexes(), (Indexes{0, 2, 2})) << c.what;
        EXPECT_EQ(SavedBuys(), (Flags{false, false, false})) << c.what;
        ExpectOffers({0, 2, 2}, {false, false, false}, c.what);
        // Without the removal the next case would find a valid save for the 15th, and its first
        // start would keep {0, 2, 2} instead of drawing.
        for (const char* key : {ShopPopup::DaySave, ShopPopup::IndexSave, ShopPopup::BuySave})
            std::filesystem::remove(BaseSave::SavePath(key));
    }
}

} // namespace

} // namespace popups_shop_DailyShopTest
