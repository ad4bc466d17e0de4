#pragma once

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Ads/AdsTime.h"
#include "Runtime/Ads/LocalAdsManager.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/TimeSpan.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace KesUtil::Ads::test {

// A test world whose wall clock stands still until the test moves it, in the UTC zone, with the
// mediator and the house-ad manager as new.
class AdsTest : public testing::Test {
protected:
    AdsTest() {
        engine::Debug::SetEcho(false);
        engine::Clock::SetSource(clock);
        engine::Clock::SetLocalOffset(engine::TimeSpan());
        AdsManager::Reset();
        LocalAdsManager::Reset();
    }
    ~AdsTest() override {
        AdsManager::Reset();
        LocalAdsManager::Reset();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
        engine::Debug::SetEcho(true);
    }

    void AdvanceClock(int seconds) { clock->Advance(engine::TimeSpan::FromSeconds(seconds)); }
    static std::int64_t Now() { return AdsTime::Now(); }

    engine::test::TestWorld world;
    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    AdsManager& ads = *AdsManager::Instance();
};

} // namespace KesUtil::Ads::test
