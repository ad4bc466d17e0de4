#pragma once

#include "Runtime/DB/EnumVariable.h"
#include "Runtime/ServerTime/IAdsShowingState.h"
#include "Runtime/ServerTime/NistClient.h"
#include "Runtime/ServerTime/NtpClient.h"
#include "Runtime/ServerTime/ServerTimeState.h"
#include "Runtime/SingletonBase/ActorHardBase.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <memory>

namespace KesUtil::ServerTime {

// The network-time service, a component singleton kept across scene loads. Sync learns the
// difference between network time and the device clock in whole seconds through a chain of
// clients, each tried only when the one before failed: the "date" header of a web page, SNTP to
// the first and then the second NTP host, the daytime protocol. When all fail the state is Fail
// and the whole chain runs again after `timeout` seconds, which doubles after every failed
// attempt (3, 6, 12 ...) and also bounds every query; a success sets it back to 3. A return from
// the background resyncs an Available service unless an ad is showing.
//
// The state is touched on the main thread only: client completions arrive on other threads and
// are queued to it through the default tween pool.
class ServerTimeManager : public SingletonBase::ActorHardBase<ServerTimeManager> {
public:
    static constexpr int InitialTimeout = 3;

    ~ServerTimeManager() override;

    // Starts an attempt; does nothing while one runs (Connecting) or a retry waits (Fail).
    void Sync();

    // Every assignment notifies its subscribers, on the main thread.
    KesDB::Variable::EnumVariable<ServerTimeState> State{ServerTimeState::Ready};

    // The device's local time plus the difference.
    engine::DateTime Now() const;
    // The device's UTC time, without the difference.
    engine::DateTime UtcNow() const;
    // Seconds from 1 January of year 1 to Now on the local wall clock.
    std::int64_t Timestamp() const;
    // Seconds from 1 January 1970 to Now, both as wall-clock values (Unix time shifted by the
    // device's UTC offset); held at the ends of the 32-bit range beyond them.
    std::int32_t TimestampUnix() const;

    std::int64_t TimeDiff() const { return timeDiff; }
    int Timeout() const { return timeout; }

    // Where the service learns whether an ad is showing; none means never.
    static void SetAdsShowingState(const IAdsShowingState* state) { adsShowingState = state; }

    // Log the current culture's two-letter language code. The engine's date parsing is Gregorian and
    // needs no calendar made ready beforehand, so nothing else is prepared.
    static void InitArabicCalendarCrashFix();
    static void InitThaiCalendarCrashFix();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The client steps of one attempt, in order.
    enum class Step { Internet, FirstNtp, SecondNtp, Nist };

    void sync();
    void startStep(Step step);
    void onStepDone(Step step, bool success, engine::DateTime time);
    void setDiff(engine::DateTime networkTime);
    void retry();
    // A completion that runs `step`'s handler on the main thread, or nowhere once the manager is gone.
    TimeCallback handlerFor(Step step);
    static void logCurrentLanguage();

    struct Lifetime {
        ServerTimeManager* manager;
    };

    std::int64_t timeDiff = 0;
    int timeout = InitialTimeout;
    NtpClient ntpClient;
    std::unique_ptr<NistClient> nistClient;
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>(Lifetime{this});
    static inline const IAdsShowingState* adsShowingState = nullptr;
};

} // namespace KesUtil::ServerTime
