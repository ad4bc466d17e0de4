#include "AdsTestWorld.h"
#include "ScriptedAdsPlatform.h"

#include "Runtime/Ads/DummyManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace KesUtil::Ads::test::Runtime_Ads_DummyManagerTest {
namespace {

TEST(DummyManager, WithoutATestingPlatformItAnswersFromItsSetting) {
    DummyManager dummy;
    EXPECT_FALSE(dummy.Setting->IsTestingSDK->AsBool());
    EXPECT_FALSE(dummy.IsReadyInterstitial("home"));
    dummy.Setting->IsReadyRewardBasedReturn->SetAsBool(true);
    EXPECT_TRUE(dummy.IsReadyRewardBased("home"));
    dummy.Setting->ShowInterstitialReturn->SetAsEnum(AdsResult::Skipped);
    std::optional<AdsResult> got;
    dummy.ShowInterstitial("home", [&got](AdsResult result) { got = result; });
    // The result arrives before the show returns, so no step or completion is needed.
    EXPECT_EQ(got, AdsResult::Skipped);
    bool ready = false;
    dummy.Initialize([&ready] { ready = true; });
    EXPECT_TRUE(ready);
}

TEST(DummyManager, InTestModeItForwardsAndMayReplaceTheResults) {
    struct Case {
        bool useSettingValue;
        std::vector<std::string> calls;
        AdsResult result;
    };
    // With setting values on, the ready question is not passed on, but load and show still are.
    // The platform reports Cancel in both cases; the second one gets the setting's Finished in its
    // place.
    const Case cases[] = {
        {false,
         {"T ready rewarded home", "T load rewarded home", "T load rewarded home", "T show rewarded home"},
         AdsResult::Cancel},
        {true, {"T load rewarded home", "T show rewarded home"}, AdsResult::Finished},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        ScriptedAdsPlatform testing("T", &journal);
        testing.readyRewarded = true;
        testing.showResult = AdsResult::Cancel;
        DummyManager dummy(&testing);
        dummy.Setting->UseSettingValueOnTestingSDK->SetAsBool(c.useSettingValue);
        // The platform is ready while the setting's default is not, so the answer tells which of
        // the two was used.
        EXPECT_EQ(dummy.IsReadyRewardBased("home"), !c.useSettingValue);
        dummy.LoadRewardBased("home");
        std::optional<AdsResult> got;
        dummy.ShowRewardBased("home", [&got](AdsResult result) { got = result; });
        EXPECT_EQ(journal, c.calls) << "setting values " << c.useSettingValue;
        EXPECT_EQ(got, c.result);
    }
}

} // namespace
} // namespace KesUtil::Ads::test::Runtime_Ads_DummyManagerTest
