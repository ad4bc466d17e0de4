/*
 * Adds energy to the player's goods, keeps the full-energy flag up to date and saves through the
 * server request. EnergyRecovery credits the time spent away: it requests the server time and the
 * energy record in turn, waits for the request queue to empty after each, then splits the seconds
 * since `usageTime` into whole points and a countdown to the next one.
 */
#include "common/Goodsinfo.h"

#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "network/NetWorkManager.h"

#include <cmath>

namespace {

bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

} // namespace

void Goodsinfo::AddEnergy(bool isTimeEnd, int addValue) {
    UserData& userData = UserData::Instance();
    const int cap = GameDefine::MaxEnergy(userData.UserLevel());
    if (isTimeEnd) {
        // A timed point is dropped at the cap, with no save sent; below it exactly 1 is added and
        // `addValue` is ignored.
        if (nowEnergy >= cap) return;
        userData.AddEnergy(1, engine::Vector3());
        userData.SetMaxEnergyState(nowEnergy == cap);
    } else {
        userData.AddEnergy(addValue, engine::Vector3());
        userData.SetMaxEnergyState(nowEnergy >= cap);
    }
    userData.SaveUserData(NetWorkURLType::POST_UseEnergy);
}

void Goodsinfo::AddEnergy(int addValue) {
    UserData& userData = UserData::Instance();
    const int cap = GameDefine::MaxEnergy(userData.UserLevel());
    const int before = nowEnergy;
    nowEnergy += addValue;
    if (nowEnergy > cap) {
        // Energy already above the cap is kept but does not grow. With a cap of 31, 28 + 5 ends at
        // 31, while 40 + 5 stays at 40.
        nowEnergy = std::max(before, cap);
        userData.SetMaxEnergyState(true);
    } else {
        userData.SetMaxEnergyState(false);
    }
    userData.SaveUserData(NetWorkURLType::POST_UseEnergy);
}

float Goodsinfo::EnergyElapsedSeconds() const {
    // No recorded use counts as no time away, so nothing is credited.
    if (usageTime.empty()) return 0.0f;
    engine::DateTime used;
    if (!engine::DateTime::TryParseExact(usageTime, "yyyy-MM-dd HH:mm:ss", used)) {
        engine::Debug::LogError("Get_Energy: usageTime \"" + usageTime +
                                "\" is not a time of the form yyyy-MM-dd HH:mm:ss; no energy is credited");
        return 0.0f;
    }
    const double elapsed = (engine::Clock::Now() - used).TotalSeconds();
    // A device clock behind the server's would otherwise count the gap as time away.
    return elapsed > 0.0 ? static_cast<float>(elapsed) : 0.0f;
}

engine::Routine Goodsinfo::EnergyRecovery(std::function<void(int totalTime)> startCountdown,
                                          CallBack::CallBackVoid callback) {
    UserData& userData = UserData::Instance();
    const int cap = GameDefine::MaxEnergy(userData.UserLevel());
    constexpr float period = EnergyRecoveryPeriod;

    UserData::Request(NetWorkURLType::Get_SeverCurrentTime, HTTPMethods::GET, {});
    co_await engine::WaitUntil{QueueIdle};
    UserData::Request(NetWorkURLType::Get_Energy, HTTPMethods::GET, {});
    co_await engine::WaitUntil{QueueIdle};

    // The countdown shows the time left to the next point. A whole interval that ends exactly now is
    // left to the countdown, which then ends at once and credits it itself.
    Goodsinfo& goods = userData.goodsinfo;
    // Read only after both waits, since it depends on the `usageTime` of the energy record.
    const float elapsed = goods.EnergyElapsedSeconds();
    if (elapsed < period) {
        if (startCountdown) startCountdown(engine::Mathf::RoundToInt(period - elapsed));
    } else {
        // Rounding up and taking 1 off leaves an exact multiple to the countdown. After 2.5
        // periods this gives 2 points and half a period to wait; after exactly 2 it gives 1 point
        // and a countdown of 0.
        const int points = static_cast<int>(std::ceil(elapsed / period)) - 1;
        if (startCountdown)
            startCountdown(engine::Mathf::RoundToInt(static_cast<float>(points + 1) * period - elapsed));
        goods.AddEnergy(points);
        co_await engine::WaitUntil{QueueIdle};
    }
    if (callback) callback();
    // Sets the flag from the final count, because AddEnergy(points) leaves it false when the count
    // lands exactly on the cap.
    userData.SetMaxEnergyState(goods.nowEnergy >= cap);
}
