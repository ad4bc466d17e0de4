/*
 * Brings up the system table and then the online service, and turns game moments into analytics
 * events. Start runs StartUp, which loads the table, installs the default event parameters, awaits
 * StartService and last checks the app version. StartService sets firebaseReady, the gate for the
 * once-per-device events: TryLogUniqueEvent drops them before that and afterwards uses the
 * preference store to send each name once. The stage, tutorial, play-count, minute and session
 * methods build a name and go through that gate, while Send bypasses it.
 */
#include "login/FirebaseManager.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/FirebaseAnalytics.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DebugForEditor/DebugForEditor.h"
#include "Runtime/SDKUtil/FirebaseUtil.h"
#include "Runtime/ServiceSdk/ServiceSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/tasks/MainThread.h"
#include "login/FirebaseStageAnalytics.h"
#include "login/GameAnalytics.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

namespace analytics = KesUtil::Analytics;
using KesDB::Core::TableService;
using KesUtil::SDKUtil::FirebaseUtil;
using KesUtil::SDKUtil::FirebaseUtilState;

// Clock ticks are divided by this and the fraction is dropped: 25,000,000 ticks give 2 seconds.
constexpr std::int64_t TicksPerSecond = 10'000'000;

// Indexed by the numeric value of StageType, so the order must follow that enum.
constexpr std::array<const char*, 7> StageTypeNames{"CampaignStage", "DestinyStage", "IPStage", "Season",
                                                    "Weekly",        "Endless",      "Tutorial"};
// Indexed by the numeric value of TouchType, in the same way.
constexpr std::array<const char*, 5> TouchTypeNames{"PC", "DirectOne", "DirectTwo", "Button2", "Rectangle"};

template <std::size_t N, class E> analytics::EventValue NameOf(const std::array<const char*, N>& names, E value) {
    // A negative value becomes a huge index here, so one bounds check covers both ends. A value
    // outside the table is sent as its number: 7 among the seven stage names gives "7".
    const auto index = static_cast<std::size_t>(value);
    return analytics::EventValue::Other(index < N ? names[index] : std::to_string(static_cast<int>(value)));
}

// The number written with at least three digits, a minus sign before the padded digits.
std::string ThreeDigits(int number) {
    return engine::FormatNumber(number, "D3");
}

void Send(const std::string& eventName, analytics::EventData data) {
    analytics::Analytics::Event(eventName, std::move(data), 1);
}

// The system-table readings, with their "missing" values before the table service has started.
int SessionCountNow() {
    return TableService::IsLoaded() ? TableService::SessionCount() : 0;
}

int DaysAfterInstallNow() {
    return TableService::IsLoaded() ? TableService::DaysAfterInstall() : -1;
}

std::string AppVersionText() {
    return engine::Application::version().value_or("0");
}

// A version of two to four dot-separated whole numbers; a part that is not there reads as -1, which
// ranks below every number, so 1.2 is older than 1.2.0.
std::optional<std::array<long long, 4>> ParseVersion(std::string_view text) {
    std::array<long long, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Refuses a fifth part and empty parts, as in "1..2" or "1.2.".
        if (count == parts.size() || part.empty()) return std::nullopt;
        // The digits are checked first because from_chars would accept a minus sign, and a parsed
        // -1 would look like a missing part.
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        int value = 0;
        // A part too large for an int, such as 3000000000, makes the whole version unreadable.
        if (std::from_chars(part.data(), part.data() + part.size(), value).ec != std::errc()) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return parts;
}

} // namespace

FirebaseConstant& FirebaseManager::Constant() {
    return *Instance().constant;
}

std::int64_t FirebaseManager::Timestamp() {
    return engine::Clock::Now().Ticks() / TicksPerSecond;
}

// ---- Life cycle ----

void FirebaseManager::Awake() {
    // Set before the binding is installed, because the UI and request layer read SessionTime
    // through it, and a zero start would give them the whole clock value.
    startTimestamp = Timestamp();
    GameAnalytics::Bind(*this);
}

void FirebaseManager::Start() {
    StartUp();
}

void FirebaseManager::OnDestroy() {
    GameAnalytics::Unbind(*this);
}

void FirebaseManager::OnApplicationPause(bool paused) {
    // Pausing and quitting share one event name, so whichever comes first on a device is the one
    // sent.
    if (paused) TryLogUniqueEvent("QV_EXIT_APP");
}

void FirebaseManager::OnApplicationQuit() {
    TryLogUniqueEvent("QV_EXIT_APP");
}

engine::Task<void> FirebaseManager::StartUp() {
    // The manager can be destroyed while a wait is pending, so this reference is tested after each
    // co_await before members are touched.
    const engine::Ref<FirebaseManager> self(this);
    engine::DontDestroyOnLoad(gameObject());
    // The battle's stage begin, finish and play-count reports come here from now on.
    StageAnalytics::Install(&FirebaseStageAnalytics::Binding());

    // Both handlers are added before LoadAsync so that they are in place while the table loads.
    TableService::AddOnSetup([](const KesDB::Result& saved) {
        Send("Install", {{"version", AppVersionText()},
                         {"RealtimeSinceStartup", static_cast<int>(engine::Time::realtimeSinceStartup())},
                         {"result", saved.Code}});
    });
    TableService::AddOnUpdate([](const std::string& last, const std::string& current) {
        Send("Update", {{"from", last}, {"to", current}});
        engine::Debug::Log("[Update] From:" + last + " ,To:" + current);
    });
    const KesDB::Result loaded = co_await TableService::LoadAsync();
    if (!self) co_return;
    engine::Debug::Log(loaded.IsSuccess() ? "TableService Load Success" : "TableService Load Fail");
    // Copied before the setter below is installed, since the setter reads only this atomic and not
    // the table.
    sessionCount = SessionCountNow();

    analytics::FirebaseAnalytics::SetCustomKey("UserID", TableService::IsLoaded() ? TableService::UserId() : "0");
    analytics::Analytics::SetDefaultEventParamSetter([](analytics::EventDataPtr& data) {
        if (!data) data = analytics::MakeEventData();
        data->Set("RealtimeSinceStartup", static_cast<int>(engine::Time::realtimeSinceStartup()));
        data->Set("Session", sessionCount.load());
    });

    co_await StartService();
    if (!self) co_return;
    // Reached even when the service failed to start. The default requirement of 0.0.0 then lets a
    // version such as 1.0 pass.
    checkSupportedVersion();
}

engine::Task<void> FirebaseManager::StartService() {
    const engine::Ref<FirebaseManager> self(this);
    Send("Start_Firebase_Init", DaySessionTime());
    // Installed before the start-up call. It answers false only when the state is TimeOver and the
    // A/B group value is something other than "Default"; in every other case the update is
    // confirmed.
    FirebaseUtil::ConfirmUpdateRemoteConfig = [] {
        return !(FirebaseUtil::State == FirebaseUtilState::TimeOver &&
                 FirebaseUtil::GetRemoteConfigValue(FirebaseUtil::AbGroupKey) != "Default");
    };
    const KesDB::Result started = co_await FirebaseUtil::InitFirebaseAsync(constant, InitTimeout);
    // The wait may resume on another thread, while the code below uses main-thread state, so the
    // switch comes before even the self check.
    if (!engine::MainThread::IsMainThread()) co_await engine::SwitchToMainThread{};
    if (!self) co_return;

    // The state only chooses which events to report; the returned result decides below whether the
    // manager becomes ready.
    const FirebaseUtilState state = FirebaseUtil::State;
    if (state == FirebaseUtilState::Complete) {
        Send(TableService::IsSetup() ? "ReadyToTestOnInstall" : "ReadyToTestOnReturn", DaySessionTime());
        Send("ReadyToTestForAll", DaySessionTime());
    } else {
        Send("FailToLoadFirebase",
             {{"message", KesDB::Variable::EnumNames<FirebaseUtilState>::Info().Format(static_cast<int>(state))}});
    }
    if (!started.IsSuccess()) {
        engine::Debug::LogError("❌ Firebase initialization failed");
        co_return;
    }
    // Must be set before the session event: TryLogUniqueEvent would otherwise drop it while
    // TryLogSessionEvent still advanced the stored count.
    firebaseReady = true;
    Send("Init_Complete", DaySessionTime());
    TryLogSessionEvent();
    TryLogDayEvent();
    KesUtil::ServiceSdk::ServiceSdk::Current()->SetReportUncaughtExceptionsAsFatal(true);
    StartCoroutine(TrackPlayMinute());
}

void FirebaseManager::checkSupportedVersion() {
    const std::string required = constant->MinSupportedVersion->AsString();
    const std::optional<std::string> current = engine::Application::version();
    if (!current) return;
    const auto requiredParts = ParseVersion(required);
    const auto currentParts = ParseVersion(*current);
    // Parts compare as numbers from left to right: 1.9.5 is older than 1.10.0 because 9 is below
    // 10. An unreadable version on either side never makes the app quit.
    if (!requiredParts || !currentParts || !(*currentParts < *requiredParts)) return;
    Send("MinSupportedVersion", {{"MinSupportedVersion", required}, {"CurrentVersion", *current}});
    engine::Application::Quit();
}

// ---- Senders ----

FirebaseManager::EventData FirebaseManager::DaySessionTime() const {
    return {
        {"DaysAfterInstall", DaysAfterInstallNow()}, {"Session", SessionCountNow()}, {"SessionTime", SessionTime()}};
}

void FirebaseManager::TryLogUniqueEvent(const std::string& eventName, const EventData& customParam) {
    if (!firebaseReady) return;
    // The event name itself is the preference key, so renaming an event makes it go out again on
    // devices that already sent it.
    if (engine::Prefs::HasKey(eventName)) {
        KesUtil::DebugForEditor::Log("already claer event " + eventName);
        return;
    }
    EventData data = DaySessionTime();
    for (const auto& [name, value] : customParam)
        data.Set(name, value);
    Send(eventName, std::move(data));
    engine::Prefs::SetInt(eventName, 1);
    // Saved at once, so that a later abrupt end of the app does not lose the record and repeat the
    // event.
    engine::Prefs::Save();
}

void FirebaseManager::TryLogStageEvent(int stage, const std::string& result, const EventData& param) {
    if (stage < 0 || stage > MaxStage) return;
    TryLogUniqueEvent("QV_Stage_" + ThreeDigits(stage) + "_" + result, param);
}

void FirebaseManager::TryLogStageBegin(int stage) {
    // Taken even when the event itself is dropped, because TryLogStageFinish measures from it.
    playStartTimestamp = Timestamp();
    TryLogStageEvent(stage, "BEGIN");
}

void FirebaseManager::TryLogStageFinish(int stage, bool isClear) {
    // Whole seconds since the last TryLogStageBegin, which must have run first.
    const std::int64_t playTime = Timestamp() - playStartTimestamp;
    TryLogStageEvent(stage, "FINISH", {{"isClear", isClear}, {"playTime", playTime}});
    // CLEAR and FAIL are recorded under separate names. A stage failed first and cleared later
    // sends FAIL and then CLEAR, but FINISH only for the failed try.
    TryLogStageEvent(stage, isClear ? "CLEAR" : "FAIL", {{"playTime", playTime}});
}

void FirebaseManager::TryLogTutorialEvent(const std::string& name, TouchType _selectedTouchType) {
    // PC never replaces a remembered touch control, so a later call with PC still reports the
    // earlier choice as DashControl. Until one is chosen the parameter is left out.
    if (_selectedTouchType != TouchType::PC) selectedTouchType = _selectedTouchType;
    EventData custom;
    if (selectedTouchType != TouchType::PC) custom.Set("DashControl", NameOf(TouchTypeNames, selectedTouchType));
    TryLogUniqueEvent("QV_Tutorial_" + name, custom);
}

void FirebaseManager::TryLogPlayCount(StageType _stageType) {
    Send("PlayStart", {{"stageType", NameOf(StageTypeNames, _stageType)}, {"Session", SessionCountNow()}});
    if (!TableService::IsSetup()) return;
    // The old count is tested and the new one named: the first play has before = 0 and sends
    // "QV_PlayCount_001", the hundredth sends "QV_PlayCount_100", and later ones send nothing.
    const int before = playCount++;
    if (before >= 0 && before < MaxPlayCount) TryLogUniqueEvent("QV_PlayCount_" + ThreeDigits(playCount));
}

void FirebaseManager::TryLogPlayMinute(int minute) {
    if (!TableService::IsSetup() || minute < 1 || minute > MaxPlayMinute) return;
    TryLogUniqueEvent("QV_PlayMinute_" + ThreeDigits(minute));
}

void FirebaseManager::TryLogSessionEvent() {
    // This count lives in the preference store, apart from the table's session count. A stored 0
    // sends "QV_Session_001" and stores 1; once 100 is stored, the method does nothing.
    const int count = engine::Prefs::GetInt(SessionCountKey, 0);
    if (count >= MaxSessionCount) return;
    const int session = count + 1;
    TryLogUniqueEvent("QV_Session_" + ThreeDigits(session));
    engine::Prefs::SetInt(SessionCountKey, session);
    engine::Prefs::Save();
}

void FirebaseManager::TryLogDayEvent() {
    const int days = DaysAfterInstallNow();
    // Day events skip the once-per-device gate and go out at each successful service start. Day 30
    // sends "QV_DAY_030", day 31 sends "DaysAfterInstall" with Count 31, and the missing value -1
    // gives "QV_DAY_-001".
    if (days > 30) {
        Send("DaysAfterInstall", {{"Count", days}});
    } else {
        Send("QV_DAY_" + ThreeDigits(days), {{"DaysAfterInstall", days}, {"Session", SessionCountNow()}});
    }
}

engine::Routine FirebaseManager::TrackPlayMinute() {
    for (int minute = 1; minute <= MaxPlayMinute; ++minute) {
        co_await engine::WaitForSeconds{PlayMinuteSeconds};
        // The loop runs on every start, but TryLogPlayMinute drops the minute unless the table
        // reports IsSetup.
        TryLogPlayMinute(minute);
    }
}

void FirebaseManager::ReportCustomException(const std::string& message) {
    if (!firebaseReady) return;
    const auto service = KesUtil::ServiceSdk::ServiceSdk::Current();
    service->Log("❗ Custom Exception: " + message);
    service->LogException("CustomException", message);
}
