/*
 * Runs each synchronisation as a small state machine on the main thread. sync enters Connecting
 * and startStep launches one client; the callback from handlerFor brings the answer to onStepDone,
 * which stores the difference, starts the next client or hands over to retry. State guards the
 * sequence: answers count only while it is Connecting. Client callbacks and the delayed retry
 * reach the manager through the shared lifetime record, whose pointer is cleared when the manager
 * goes away.
 */
#include "Runtime/ServerTime/ServerTimeManager.h"

#include "Runtime/ServerTime/InternetTime.h"
#include "Runtime/ServerTime/ServerTimeSettings.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"

#include <cctype>
#include <limits>

namespace KesUtil::ServerTime {

namespace {

using Tween::KesTween;

constexpr std::int64_t TicksPerSecond = engine::TimeSpan::TicksPerSecond;

// The language part of the culture's name ("ar" of "ar-SA"); the invariant culture's is "iv".
std::string twoLetterLanguage(const engine::Culture& culture) {
    if (culture.name.empty()) return "iv";
    // Without a hyphen find gives npos and substr keeps the whole name, so "en" stays "en".
    std::string code = culture.name.substr(0, culture.name.find('-'));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// Whole seconds from 1970 to the wall-clock time, truncated toward zero.
std::int64_t UnixSeconds(const engine::DateTime& time) {
    return (time.Ticks() - engine::DateTime::UnixEpochTicks) / TicksPerSecond;
}

// Keeps accepted network times within what TimestampUnix can return, roughly December 1901 to
// January 2038.
bool FitsUnixRange(const engine::DateTime& time) {
    std::int64_t seconds = UnixSeconds(time);
    return seconds >= std::numeric_limits<std::int32_t>::min() && seconds <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

ServerTimeManager::~ServerTimeManager() {
    lifetime->manager = nullptr;
}

void ServerTimeManager::Sync() {
    // Fail means a delayed retry is already pending. That retry calls sync directly, because this
    // check would stop it.
    if (State.AsEnum() == ServerTimeState::Fail) return;
    sync();
}

void ServerTimeManager::sync() {
    if (State.AsEnum() == ServerTimeState::Connecting) return;
    engine::Debug::Log("Sync ticks");
    // Made here, on the main thread, before any client completion is queued to it.
    KesTween::DefaultPool();
    // Until an attempt succeeds, Now gives the plain device time.
    timeDiff = 0;
    // Must come before the first step, since onStepDone drops answers in any other state.
    State.SetAsEnum(ServerTimeState::Connecting);
    startStep(Step::Internet);
}

void ServerTimeManager::startStep(Step step) {
    const ServerTimeSettings& settings = ServerTimeSettings::Current();
    auto ntpHost = [&](std::size_t index) { return index < settings.ntpHosts.size() ? settings.ntpHosts[index] : ""; };
    switch (step) {
    case Step::Internet:
        InternetTime::GetTime(handlerFor(step), timeout);
        break;
    case Step::FirstNtp:
        ntpClient.GetNetworkTime(ntpHost(0), timeout, handlerFor(step));
        break;
    case Step::SecondNtp:
        ntpClient.GetNetworkTime(ntpHost(1), timeout, handlerFor(step));
        break;
    case Step::Nist:
        nistClient = std::make_unique<NistClient>();
        nistClient->GetNetworkTime(timeout, handlerFor(step));
        break;
    }
}

TimeCallback ServerTimeManager::handlerFor(Step step) {
    // Captures the shared record instead of this, so a late answer never touches a destroyed
    // manager. The pointer is tested inside the queued call, on the main thread, not when the
    // client answers.
    return [lifetime = lifetime, step](bool success, engine::DateTime time) {
        KesTween::RunOnMainThread([lifetime, step, success, time] {
            if (lifetime->manager) lifetime->manager->onStepDone(step, success, time);
        });
    };
}

void ServerTimeManager::onStepDone(Step step, bool success, engine::DateTime time) {
    // Only the state is compared, not the step, so the chain relies on each client calling back
    // once.
    if (State.AsEnum() != ServerTimeState::Connecting) return;
    if (success && !FitsUnixRange(time)) {
        engine::Debug::LogWarning("[ServerTime] network time " + time.ToString() +
                                  " is outside the 32-bit time range; the source is refused");
        success = false;
    }
    if (success) {
        setDiff(time);
    } else if (step == Step::Nist) {
        retry();
    } else {
        // Relies on the enumerators' order; Nist, the last, is handled above, so the cast stays
        // within the enum.
        startStep(static_cast<Step>(static_cast<int>(step) + 1));
    }
}

void ServerTimeManager::setDiff(engine::DateTime networkTime) {
    engine::DateTime local = engine::Clock::Now();
    // The division drops fractions: 2.9 seconds ahead is stored as 2. Set before State, so
    // subscribers told of Available already read the new difference.
    timeDiff = (networkTime.Ticks() - local.Ticks()) / TicksPerSecond;
    timeout = InitialTimeout;
    State.SetAsEnum(ServerTimeState::Available);
    engine::Debug::Log("Server time = " + networkTime.ToString() + "/ Local time = " + local.ToString());
}

void ServerTimeManager::retry() {
    engine::Debug::Log("time sync failed retry " + std::to_string(timeout));
    State.SetAsEnum(ServerTimeState::Fail);
    // Waits the current timeout before it doubles below: the first failure waits 3 seconds, and
    // the next attempt runs with 6.
    KesTween::Delay(static_cast<float>(timeout)).SetTargetObject(gameObject()).SubscribeComplete([lifetime = lifetime] {
        if (lifetime->manager) lifetime->manager->sync();
    });
    timeout <<= 1;
}

engine::DateTime ServerTimeManager::Now() const {
    return engine::Clock::Now().AddTicks(timeDiff * TicksPerSecond);
}

engine::DateTime ServerTimeManager::UtcNow() const {
    return engine::Clock::UtcNow();
}

std::int64_t ServerTimeManager::Timestamp() const {
    return Now().Ticks() / TicksPerSecond;
}

std::int32_t ServerTimeManager::TimestampUnix() const {
    std::int64_t seconds = UnixSeconds(Now());
    // Clamped before the cast, which could not hold the value; a device clock set far off can
    // still get here while timeDiff is 0.
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

void ServerTimeManager::OnApplicationPause(bool paused) {
    // Connecting and Fail already have an attempt running or waiting, and Ready leaves the first
    // one to an explicit Sync.
    if (paused || State.AsEnum() != ServerTimeState::Available) return;
    if (adsShowingState && adsShowingState->IsShowingAds()) return;
    Sync();
}

void ServerTimeManager::OnDestroy() {
    lifetime->manager = nullptr;
    // Drops the waiting retry, which was tied to this object; client answers still under way find
    // the cleared pointer instead.
    KesTween::Cancel(gameObject());
}

void ServerTimeManager::logCurrentLanguage() {
    engine::Debug::Log(
        engine::Format("[CurrentCulture.strTwoLetterISOLanguage] {0}", twoLetterLanguage(engine::Culture::Current())));
}

void ServerTimeManager::InitArabicCalendarCrashFix() {
    logCurrentLanguage();
}

void ServerTimeManager::InitThaiCalendarCrashFix() {
    logCurrentLanguage();
}

} // namespace KesUtil::ServerTime
