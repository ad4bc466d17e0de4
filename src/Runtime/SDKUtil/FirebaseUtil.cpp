/*
 * Brings up the service SDK, loads remote configuration into a record of constants, and forwards
 * the engine's log to crash reports. InitFirebaseAsync checks the dependencies with retries, sets
 * the user properties, then sets defaults, fetches, and writes the fetched texts into the record;
 * InitFirebase is a shorter start without remote configuration. Progress is kept in the shared
 * State, which timeoutAsync can move from Pending to TimeOver while a start-up is running. The A/B
 * group cell found during the update is kept for SendABTestEvent, and it and the log listener's id
 * are guarded by the analytics adapter's lock. Reset returns this shared state to its starting
 * values.
 */
#include "Runtime/SDKUtil/FirebaseUtil.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/FirebaseAnalytics.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/NullReferenceException.h"
#include "Runtime/DB/NumberText.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DebugForEditor/DebugForEditor.h"
#include "Runtime/SDKUtil/InitializationError.h"
#include "Runtime/SDKUtil/RemoteConfigTester.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceSdk.h"
#include "Runtime/ServiceSdk/ServiceSdkError.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/io/Application.h"
#include "engine/tasks/FrameWaits.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/ThreadPool.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace KesUtil::SDKUtil {

namespace analytics = KesUtil::Analytics;
using analytics::FirebaseAnalytics;
using KesDB::Core::TableService;
using ServiceSdk::DependencyStatus;

namespace {

// Continues on the main thread: at once when already there, else in the main-thread queue.
struct ContinueOnMainThread : engine::SwitchToMainThread {
    bool await_ready() const noexcept { return engine::MainThread::IsMainThread(); }
};

// The position of a name is the number of its KesDB::DataType value, so a change in the order of
// that enum has to be made here too. DataTypeName writes the bare number for a value beyond the
// end.
constexpr const char* DataTypeNames[] = {"Int",    "Float",      "String",  "Bool",    "Enum",
                                         "List",   "Dictionary", "Record",  "Table",   "DataStore",
                                         "Object", "None",       "Vector2", "Vector3", "Vector2Int"};

std::string DataTypeName(KesDB::DataType type) {
    auto index = static_cast<std::size_t>(type);
    return index < std::size(DataTypeNames) ? DataTypeNames[index] : std::to_string(index);
}

// The whole real seconds since the app started.
int RealtimeSinceStartup() {
    return static_cast<int>(engine::Time::realtimeSinceStartup());
}

// An error's type and message, the way the service's logs show it.
std::string ErrorText(const std::exception& error) {
    return engine::TypeName(typeid(error)) + ": " + error.what();
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The messages of the errors nested inside `error` (std::throw_with_nested), outermost first.
std::string InnerMessages(const std::exception& error) {
    std::string text;
    try {
        // Does nothing when no error is nested, which leaves the text empty and ends the
        // recursion. For an error A around B around C the result is "B/C": the message of A itself
        // is left to the caller.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text = inner.what();
        std::string deeper = InnerMessages(inner);
        if (!deeper.empty()) text += "/" + deeper;
    } catch (...) {
        text = "unknown error";
    }
    return text;
}

// Writes outside text into a record cell through its variable's own conversion. A whole-number
// cell refuses a text that reads only as a number beyond the int range, which the conversion would
// otherwise turn into the smallest int.
void WriteText(const std::string& key, KesDB::IDataBase* cell, const std::string& text) {
    KesDB::Variable::IVariable* variable = cell ? cell->AsVariable() : nullptr;
    if (!variable) throw KesDB::NullReferenceException();
    int whole = 0;
    // A text that already parses as an int skips the range test; only the rest is read as a
    // floating number.
    if (cell->Type() == KesDB::DataType::Int &&
        !KesDB::NumberText::TryParseInt(text, whole, KesDB::NumberText::Locale::Current)) {
        double number = KesDB::Variable::FloatVariable::ParseStripped(text);
        // The open bounds allow for a fraction that is cut off: 2147483647.9 passes and 2147483648
        // is refused. Written as a negation so that NaN, for which both comparisons are false, is
        // refused as well.
        if (!(number > -2147483649.0 && number < 2147483648.0)) {
            engine::Debug::LogError("[Firebase] remote value " + text + " of " + key + " is outside the int range");
            throw std::out_of_range("remote value " + text + " of " + key + " is outside the int range");
        }
    }
    variable->SetAsString(text);
}

void Send(const std::string& name, analytics::EventDataPtr data = nullptr) {
    analytics::Analytics::Event(name, std::move(data), 1);
}

// Zero stands for no listener. Read and changed under the adapter's lock, as registration can come
// from the main thread or from a pool thread.
int crashHookId = 0;

} // namespace

// ---- Start-up ----

engine::Task<KesDB::Result> FirebaseUtil::InitFirebaseAsync(RecordPtr constants, float) {
    // Turns every outcome into a Result: code 0 when the service is available, 1 when the check
    // ended with another status, and 3 with the message when something was thrown. The caller
    // therefore need not catch errors of the start-up itself.
    std::exception_ptr failure;
    try {
        DependencyStatus status = co_await checkAndFixDependenciesAsync(std::move(constants));
        co_await ContinueOnMainThread{};
        if (status != DependencyStatus::Available) {
            Send("FirebaseInitError");
            co_return KesDB::Result(1, "", 0, "");
        }
        co_return KesDB::Result(0, "", 0, "");
    } catch (...) {
        failure = std::current_exception();
    }
    std::string message = "unknown error";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        message = error.what();
        engine::Debug::LogError("[Firebase] Error InitFirebaseAsync " + message);
        Send("FirebaseInitException", analytics::MakeEventData({{"isSetup", TableService::IsSetup()}}));
        analytics::Analytics::LogException(error);
    } catch (...) {
        // There is no std::exception to hand to LogException here, so only the log line and the
        // event are left.
        engine::Debug::LogError("[Firebase] Error InitFirebaseAsync " + message);
        Send("FirebaseInitException", analytics::MakeEventData({{"isSetup", TableService::IsSetup()}}));
    }
    co_return KesDB::Result(3, "", 0, message);
}

engine::Task<DependencyStatus> FirebaseUtil::checkAndFixDependenciesAsync(RecordPtr constants) {
    // Set before the first suspension, because timeoutAsync can declare a time-out only from
    // Pending.
    State = FirebaseUtilState::Pending;
    FirebaseAnalytics::SetUserId(TableService::UserId());
    auto service = ServiceSdk::ServiceSdk::Current();
    service->SetAnalyticsCollectionEnabled(true);
    service->SetCrashCollectionEnabled(true);

    DependencyStatus status = co_await checkAndFixDependenciesRetryAsync();
    co_await ContinueOnMainThread{};

    if (status == DependencyStatus::Available) {
        Status = DependencyStatus::Available;
        // A failure in the log hook or the user properties is reported and then left behind, so
        // the remote configuration below still gets its turn.
        try {
            registerCrashLogHook();
            setUserProperties();
            if (TableService::IsSetup())
                Send("FirebaseInitOnInstall",
                     analytics::MakeEventData({{"RealtimeSinceStartup", RealtimeSinceStartup()}}));
        } catch (const std::exception& error) {
            // This build carries no stack traces: the part after the separator stays empty.
            engine::Debug::LogError("[Firebase] InitializationException property " + ErrorText(error) + "/////");
            analytics::Analytics::LogException(error);
        }
        // Without a record the remote configuration is skipped altogether. With one, its failure
        // is logged here but does not change the status, so InitFirebaseAsync still reports the
        // service as available.
        if (constants) {
            std::exception_ptr failure;
            try {
                co_await remoteConfigAsync(constants);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    std::string line =
                        "[Firebase] InitializationException remoteConfigAsync " + ErrorText(error) + "/" + error.what();
                    std::string inner = InnerMessages(error);
                    if (!inner.empty()) line += "/" + inner;
                    engine::Debug::LogError(line);
                    analytics::Analytics::LogException(error);
                } catch (...) {
                    engine::Debug::LogError("[Firebase] InitializationException remoteConfigAsync unknown error");
                }
            }
        }
    } else {
        std::string name(ServiceSdk::DependencyStatusName(status));
        bool isSetup = TableService::IsSetup();
        analytics::Analytics::LogException(
            InitializationError("Firebase Not Available " + name + " isSetup = " + TrueFalse(isSetup), name));
        Send("FirebaseNotAvailable", analytics::MakeEventData({{"isSetup", isSetup}, {"result", name}}));
    }
    // Reached for an available and an unavailable service alike, so that code waiting on State
    // does not wait forever on a failed check.
    finishState();
    co_return status;
}

// Keeps the fact that the time ran out: a start-up that ends after timeoutAsync has set TimeOver
// becomes CompleteWithTimeOver, and one that ends from Pending becomes Complete.
void FirebaseUtil::finishState() {
    FirebaseUtilState expected = FirebaseUtilState::TimeOver;
    if (!State.compare_exchange_strong(expected, FirebaseUtilState::CompleteWithTimeOver))
        State = FirebaseUtilState::Complete;
}

// Returns at the first Available, otherwise the last status that was received. If each attempt
// throws, or maxRetries is 0, that is still the initial UnavailableDisabled.
engine::Task<DependencyStatus> FirebaseUtil::checkAndFixDependenciesRetryAsync() {
    DependencyStatus status = DependencyStatus::UnavailableDisabled;
    for (int attempt = 0; attempt < maxRetries; ++attempt) {
        // The handlers only note the message, since co_await is not allowed in a catch block and
        // the delay below needs it.
        std::string failure;
        try {
            status = co_await ServiceSdk::ServiceSdk::Current()->CheckAndFixDependenciesAsync();
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        if (failure.empty() && status == DependencyStatus::Available) {
            Send("DoneCheckAndFixDependencies",
                 analytics::MakeEventData({{"RealtimeSinceStartup", RealtimeSinceStartup()}, {"retryCount", attempt}}));
            co_return status;
        }
        if (failure.empty()) {
            engine::Debug::LogError(engine::Format("Could not resolve Firebase dependencies: {0}",
                                                   ServiceSdk::DependencyStatusName(status)));
        } else {
            engine::Debug::LogError("Firebase initialization failed: " + failure);
        }
        // The wait follows the last attempt too: three failed attempts with a delay of 1000 ms
        // spend 3000 ms here before the status is returned.
        co_await engine::Delay(retryDelayMs);
    }
    co_return status;
}

void FirebaseUtil::setUserProperties() {
    std::string setupVersion = TableService::GetProperty(TableService::PROP_FIELD_INSTALL_VERSION,
                                                         std::make_shared<KesDB::Variable::StringVariable>(
                                                             engine::Application::version().value_or("")))
                                   ->AsString();
    FirebaseAnalytics::SetCustomKey("SetupVersion", setupVersion);
    std::string setupDateHour = TableService::GetProperty(TableService::PROP_FIELD_INSTALL_DATEHOUR,
                                                          std::make_shared<KesDB::Variable::StringVariable>(
                                                              engine::Clock::Now().ToString("yyMMddHH")))
                                    ->AsString();
    FirebaseAnalytics::SetCustomKey("SetupDateHour", setupDateHour);
    // substr would quietly give a shorter text, so the length is checked first. The error is
    // caught in checkAndFixDependenciesAsync; the keys set above stay, and those below are not set
    // in this start.
    if (setupDateHour.size() < 6)
        throw std::out_of_range("SetupDateHour " + setupDateHour + " is shorter than a yyMMdd date");
    // The first six characters are the date without the hour: "25031409" gives "250314".
    FirebaseAnalytics::SetCustomKey("SetupDate", setupDateHour.substr(0, 6));
    FirebaseAnalytics::SetCustomKey("SetupVersionNumber", std::to_string(GetVersionNumber(setupVersion)));
    FirebaseAnalytics::SetCustomKey("IsSetupNow", TrueFalse(TableService::IsSetup()));
    FirebaseAnalytics::SetCustomKey("SetupDateLocal", TableService::InstallDateLocal());
    FirebaseAnalytics::SetCustomKey("DaysAfterSetup", std::to_string(TableService::DaysAfterInstall()));
    FirebaseAnalytics::SetCustomKey("Session", std::to_string(TableService::SessionCount()));
    FirebaseAnalytics::SetCustomKey("Language",
                                    std::string(engine::SystemLanguageName(engine::Application::systemLanguage())));
}

// ---- Remote configuration ----

engine::Task<void> FirebaseUtil::remoteConfigAsync(RecordPtr constants) {
    // Tells the log line at the end how far the work came: 0 is setting the defaults, 3 the fetch,
    // 4 the switch to the main thread, 5 the OnFetchedRemoteConfig callback, and 6 the update of
    // the record with its event.
    int step = 0;
    std::exception_ptr failure;
    try {
        co_await setRemoteConfigDefaultValueAsync(constants);
        step = 1;
        step = 3;
        std::exception_ptr fetchFailure;
        try {
            co_await FetchRemoteConfigWithRetryAsync();
        } catch (...) {
            fetchFailure = std::current_exception();
        }
        if (fetchFailure) {
            try {
                // The details of the fetch are asked for only to report them. If that request
                // itself fails, the handler below sends "not connect" in their place, and the
                // original fetch error is still the one thrown on.
                ServiceSdk::FetchInfo info = ServiceSdk::ServiceSdk::Current()->Info();
                if (info.lastFetchStatus != ServiceSdk::LastFetchStatus::Success) {
                    std::string status(ServiceSdk::LastFetchStatusName(info.lastFetchStatus));
                    std::string reason(ServiceSdk::FetchFailureReasonName(info.lastFetchFailureReason));
                    engine::Debug::Log("FetchAsync fail" + status + "/" + reason);
                    Send("FetchAsyncError",
                         analytics::MakeEventData({{"LastFetchStatus", status}, {"LastFetchFailureReason", reason}}));
                }
            } catch (...) {
                Send("FetchAsyncError", analytics::MakeEventData({{"LastFetchStatus", "not connect"},
                                                                  {"LastFetchFailureReason", "not connect"}}));
            }
            engine::Debug::LogError("[Firebase] remoteConfigAsync _fetchTask");
            std::rethrow_exception(fetchFailure);
        }
        step = 4;
        // The fetch may resume on another thread, while the callback and the writes into the
        // record are meant for the main thread.
        co_await ContinueOnMainThread{};
        step = 5;
        // Runs before updateConstant, so the callback still finds the record as it was before this
        // fetch.
        if (OnFetchedRemoteConfig) OnFetchedRemoteConfig();
        step = 6;
        try {
            updateConstant(constants);
        } catch (...) {
            engine::Debug::LogError("[Firebase] remoteConfigAsync updateConstant");
            throw;
        }
        sendActiveABTestEvent();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    try {
        // Only an error of the service has a code to log. Any other type falls into the empty
        // handler, and both kinds are thrown on below with their type intact for
        // checkAndFixDependenciesAsync to report.
        std::rethrow_exception(failure);
    } catch (const ServiceSdk::ServiceSdkError& error) {
        engine::Debug::LogError("Firebase remoteConfigAsync exception " + std::to_string(error.ErrorCode) + "/" +
                                error.what() + "/" + std::to_string(step) + "/" + InnerMessages(error));
    } catch (...) {
    }
    std::rethrow_exception(failure);
}

engine::Task<void> FirebaseUtil::setRemoteConfigDefaultValueAsync(RecordPtr constants) {
    if (!constants) {
        engine::Debug::Log("start constants is null");
        co_return;
    }
    ServiceSdk::RemoteDefaults defaults;
    for (const std::string& key : constants->Keys()) {
        KesDB::CellPtr cell = constants->Get(key);
        KesDB::DataType type = cell ? cell->Type() : KesDB::DataType::None;
        KesDB::Variable::IVariable* variable = cell ? cell->AsVariable() : nullptr;
        // The null check waits until a value is read. A null cell thus reaches the default branch
        // as None and is logged as unsupported before the error is raised, inside that branch's
        // try.
        auto value = [&]() -> KesDB::Variable::IVariable& {
            if (!variable) throw KesDB::NullReferenceException();
            return *variable;
        };
        switch (type) {
        case KesDB::DataType::Int:
            defaults.emplace_back(key, value().AsInt());
            break;
        case KesDB::DataType::Float:
            defaults.emplace_back(key, value().AsFloat());
            break;
        case KesDB::DataType::String:
        case KesDB::DataType::Enum:
            defaults.emplace_back(key, value().AsString());
            break;
        case KesDB::DataType::Bool:
            defaults.emplace_back(key, value().AsBool());
            break;
        default:
            engine::Debug::LogError("[Firebase] Remote config not supports  " + DataTypeName(type));
            // An unsupported type is still offered as text. Its failure costs only this key,
            // whereas an error in one of the cases above leaves the function and ends the remote
            // configuration.
            try {
                defaults.emplace_back(key, value().AsString());
            } catch (const std::exception& error) {
                engine::Debug::LogError("[Firebase] remote config updateConstant error " + key);
                analytics::Analytics::LogException(error);
            }
        }
    }
    co_await ServiceSdk::ServiceSdk::Current()->SetDefaultsAsync(std::move(defaults));
    // Brings the caller back to the main thread, whichever thread completed the call.
    co_await ContinueOnMainThread{};
}

// Makes up to maxRetries attempts with a wait between them but none after the last. Running out of
// attempts is logged and sent as an event, not thrown, so remoteConfigAsync goes on to the
// callback and updateConstant with the values the service has.
engine::Task<void> FirebaseUtil::FetchRemoteConfigWithRetryAsync() {
    for (int attempt = 1; attempt <= maxRetries; ++attempt) {
        std::string failure;
        try {
            co_await ServiceSdk::ServiceSdk::Current()->FetchAndActivateAsync();
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        if (failure.empty()) {
            // Whether the fetch activated new values is not looked at.
            Send("DoneFetchAndActivateAsync",
                 analytics::MakeEventData({{"RealtimeSinceStartup", RealtimeSinceStartup()}, {"Retry", attempt - 1}}));
            // The event above counts retries, not attempts: success at the first attempt sends 0.
            co_return;
        }
        engine::Debug::LogWarning(engine::Format("Attempt {0} failed: {1}", attempt, failure));
        if (attempt < maxRetries) {
            engine::Debug::Log(engine::Format("Retrying in {0} ms...", retryDelayMs));
            co_await engine::Delay(retryDelayMs);
        }
    }
    engine::Debug::LogError("❌ Failed to fetch Remote Config after all retries.");
    Send("FirebaseFetchRemoteConfigFail", analytics::MakeEventData({{"RealtimeSinceStartup", RealtimeSinceStartup()}}));
}

void FirebaseUtil::updateConstant(const RecordPtr& constants) {
    if (!constants) return;
    // A refusal leaves the record and the A/B group untouched. The event carries State, which
    // shows whether the answer came after the time had run out.
    if (ConfirmUpdateRemoteConfig && !ConfirmUpdateRemoteConfig()) {
        Send("IgnoreUpdateRemoteConfig", analytics::MakeEventData({{"state", State.load()}}));
        return;
    }
    DebugForEditor::Log("[RemoteConfig] UPDATE CONSTANTS ----");
    auto service = ServiceSdk::ServiceSdk::Current();
    for (const std::string& key : constants->Keys()) {
        std::string value = service->GetValue(key);
        // A key without a value keeps the record's own.
        if (value.empty()) continue;
        // Each key has its own try, so a value that does not fit its cell is reported and the keys
        // after it are still written.
        try {
            WriteText(key, constants->Get(key).get(), value);
            DebugForEditor::Log(key + " : " + value);
        } catch (const std::exception& error) {
            engine::Debug::LogError("[Firebase] remote config updateConstant error " + key);
            analytics::Analytics::LogException(error);
        }
    }
    DebugForEditor::Log("[RemoteConfig] ---- Finihed ----");
    if (!constants->ContainsKey(AbGroupKey)) return;
    // SendABTestEvent reads the same pointer under this lock.
    engine::RecursiveLock lock(FirebaseAnalytics::LOCK_CHECK());
    // The cell is kept, not a copy of its text, so SendABTestEvent reads the group as it stands at
    // that later moment. A cell that is no variable gives null, which counts as no group.
    abTestName = std::dynamic_pointer_cast<KesDB::Variable::IVariable>(constants->Get(AbGroupKey));
    std::string group = abTestName ? abTestName->AsString() : "";
    if (group.empty()) return;
    FirebaseAnalytics::SetCustomKey("ABGroup", group);
    std::string lower = Lower(group);
    // LastABGroup keeps the last real group: "B" sets both keys, while "Default" or "none" sets
    // ABGroup only.
    if (lower != "default" && lower != "none") FirebaseAnalytics::SetCustomKey("LastABGroup", group);
}

void FirebaseUtil::sendActiveABTestEvent() {
    auto success = [] {
        return analytics::MakeEventData({{"Result", "Success"}, {"RealtimeSinceStartup", RealtimeSinceStartup()}});
    };
    // In a scene named "Main" the event is UpdateConstantOnMain. On the launch that installs the
    // app it is InstallConstantOnMain, sent after a general InstallConstant.
    std::string prefix = "UpdateConstantOn";
    if (TableService::IsSetup()) {
        Send("InstallConstant", success());
        prefix = "InstallConstantOn";
    }
    std::string scene = engine::SceneManager::GetActiveScene().name();
    try {
        Send(prefix + scene, success());
    } catch (const std::exception& error) {
        engine::Debug::LogError("send InitRemoteConfigOn" + scene + " error");
        analytics::Analytics::LogException(error);
    }
}

std::string FirebaseUtil::GetRemoteConfigValue(const std::string& key) {
    return ServiceSdk::ServiceSdk::Current()->GetValue(key);
}

// ---- Crash-report log ----

void FirebaseUtil::registerCrashLogHook() {
    engine::RecursiveLock lock(FirebaseAnalytics::LOCK_CHECK());
    // Registered once per process: a second start-up would send every line twice.
    if (crashHookId != 0) return;
    crashHookId = engine::Application::AddLogMessageListener(&FirebaseUtil::log);
}

void FirebaseUtil::log(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // No lock here: the engine calls this while holding its log dispatch, and a thread that holds
    // the adapter's lock may be logging at that moment; the service's Log is safe on any thread.
    ServiceSdk::ServiceSdk::Current()->Log(ServiceSdk::SecretFilter::Redact(condition + "\n[stack]" + stackTrace +
                                                                            "\n[type]" + engine::LogTypeName(type)));
}

// ---- Other operations ----

int FirebaseUtil::GetVersionNumber(const std::string& versionString) {
    auto read = [](std::string_view text, long long& value) {
        int part = 0;
        if (!KesDB::NumberText::TryParseInt(text, part, KesDB::NumberText::Locale::Invariant)) return false;
        value = part;
        return true;
    };
    // Wide enough for any int multiplied by 10000, so the range can be tested after the sum. The
    // highest version that still fits is "214748.36.47".
    long long number = 0;
    std::size_t dot = versionString.find('.');
    if (dot == std::string::npos) {
        if (!read(versionString, number)) return 0;
        number *= 10000;
    } else {
        std::vector<std::string_view> parts;
        std::string_view rest(versionString);
        for (std::size_t at = rest.find('.'); at != std::string_view::npos; at = rest.find('.')) {
            parts.push_back(rest.substr(0, at));
            rest.remove_prefix(at + 1);
        }
        parts.push_back(rest);
        long long major = 0, minor = 0, build = 0;
        // A dot was found, so there are at least two parts and parts[1] exists.
        if (!read(parts[0], major) || !read(parts[1], minor)) return 0;
        if (parts.size() >= 3 && !read(parts[2], build)) return 0;
        number = major * 10000 + minor * 100 + build;
    }
    if (number < INT32_MIN || number > INT32_MAX) {
        engine::Debug::LogWarning("[Firebase] version " + versionString + " is beyond the version number range");
        return 0;
    }
    return static_cast<int>(number);
}

void FirebaseUtil::SendABTestEvent() {
    engine::RecursiveLock lock(FirebaseAnalytics::LOCK_CHECK());
    // A call before updateConstant has found a group cell returns here and does not count as an
    // attempt.
    if (isSendABTestEvent || !abTestName) return;
    ++sendABTestEventCount;
    std::string name = abTestName->AsString();
    // A real group is sent at the first call. With an empty name or "none", calls one to three
    // send nothing and the fourth sends the name as it is. After that the flag blocks further
    // events until Reset.
    if ((!name.empty() && Lower(name) != "none") || sendABTestEventCount > 3) {
        isSendABTestEvent = true;
        Send("ABGroup",
             analytics::MakeEventData({{"GroupName", name}, {"SessionCount", TableService::SessionCount()}}));
    }
}

void FirebaseUtil::SetFirebaseInitRetries(int retries, int delayMs) {
    // Both loops read these values as they run, so set them before the start-up. With 0 retries
    // neither the check nor the fetch is attempted.
    maxRetries = retries;
    retryDelayMs = delayMs;
}

void FirebaseUtil::InitFirebase() {
    State = FirebaseUtilState::Pending;
    auto service = ServiceSdk::ServiceSdk::Current();
    service->SetAnalyticsCollectionEnabled(true);
    service->SetCrashCollectionEnabled(true);
    service->SetUserId(TableService::UserId());
    // The rest runs on the thread that completes the check.
    [](std::shared_ptr<ServiceSdk::IServiceSdk> sdk) -> engine::Task<void> {
        // The lambda captures nothing and takes the service as a parameter, which is stored in the
        // coroutine's frame. A capture would belong to the temporary lambda object, which is gone
        // once InitFirebase returns while this code still runs.
        co_await engine::ThreadPool::SwitchTo{};
        DependencyStatus status = co_await sdk->CheckAndFixDependenciesAsync();
        // Stored before State turns Complete, so code that waits for Complete finds the final
        // status.
        Status = status;
        if (status == DependencyStatus::Available) registerCrashLogHook();
        State = FirebaseUtilState::Complete;
    }(service);
}

void FirebaseUtil::SetRemoteConfigTester(const RemoteConfigTester* component) {
    // Cleared first, so that a null component, one with UseTester off, or an index outside its
    // groups leaves no earlier group in force.
    tester.reset();
    if (!component || !component->UseTester) return;
    if (component->GroupIndex < 0 || component->GroupIndex >= static_cast<int>(component->Groups.size())) return;
    tester = component->Groups[static_cast<std::size_t>(component->GroupIndex)];
}

void FirebaseUtil::SetConstantsValuesTester(const RecordPtr& constants) {
    if (!constants) {
        engine::Debug::LogError("[RemoteConfigTester] constants is null");
        return;
    }
    if (!tester) {
        engine::Debug::LogWarning("[RemoteConfigTester] no test group is installed");
        return;
    }
    engine::Debug::Log("[RemoteConfigTester] setup test value group " + tester->Name + " / value count is " +
                       std::to_string(tester->values.size()));
    for (const TestData& data : tester->values) {
        if (data.Value == TestData::DefaultValue) {
            engine::Debug::Log("[RemoteConfigTester] " + data.Key + " use default value");
            continue;
        }
        try {
            WriteText(data.Key, constants->Get(data.Key).get(), data.Value);
            engine::Debug::Log("[RemoteConfigTester] " + data.Key + " = " + data.Value);
        } catch (...) {
            engine::Debug::LogError("[RemoteConfigTester] updateConstant error " + data.Key);
            // Unlike updateConstant, the first failure stops the loop and reaches the caller. The
            // values written before it stay in the record.
            throw;
        }
    }
}

engine::Task<KesDB::Result> FirebaseUtil::timeoutAsync(float time) {
    // The time is in seconds: 2.5 waits 2500 ms.
    co_await engine::Delay(static_cast<int>(time * 1000.0f));
    FirebaseUtilState pending = FirebaseUtilState::Pending;
    // Changes State only if it is still Pending, in one atomic step, so a start-up that has
    // already completed is not marked as late and sends no event. The result is code 1 in both
    // cases.
    if (State.compare_exchange_strong(pending, FirebaseUtilState::TimeOver)) Send("FirebaseInitTimeOver");
    co_await engine::NextFrameAsync();
    co_await engine::NextFrameAsync();
    co_return KesDB::Result(1, "", 0, "");
}

void FirebaseUtil::Reset() {
    engine::RecursiveLock lock(FirebaseAnalytics::LOCK_CHECK());
    maxRetries = 3;
    retryDelayMs = 1000;
    State = FirebaseUtilState::Ready;
    ConfirmUpdateRemoteConfig = nullptr;
    OnFetchedRemoteConfig = nullptr;
    Status = DependencyStatus::UnavailableMissing;
    tester.reset();
    sendABTestEventCount = 0;
    isSendABTestEvent = false;
    abTestName.reset();
    // The listener is removed before its id is forgotten; otherwise the next start-up would add a
    // second one and each line would be sent twice.
    if (crashHookId != 0) engine::Application::RemoveLogMessageListener(crashHookId);
    crashHookId = 0;
}

} // namespace KesUtil::SDKUtil
