/*
 * Stands in for an outside service with a local log and a table of remote values. Analytics and
 * crash calls build a JSON record and hand it to the log on the caller's thread, each group behind
 * its own atomic switch. A fetch runs on the worker pool: it reads the shipped file, lays the
 * fetched values over it and swaps the result in as the active values, which GetValue prefers to
 * the defaults. One mutex guards the values, fetch info and crash context; a separate global one
 * guards the process-wide terminate hook. The asynchronous calls need the object to be owned by a
 * shared_ptr.
 */
#include "Runtime/ServiceSdk/LocalServiceSdk.h"

#include "Runtime/ServiceSdk/ServiceSdkError.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"
#include "engine/formats/Json.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/ThreadPool.h"

#include <cstdlib>
#include <exception>

namespace KesUtil::ServiceSdk {

namespace {

// Starts every log record with its UTC time and type; callers add their own fields.
nlohmann::json Record(const char* type) {
    nlohmann::json record = nlohmann::json::object();
    record["time"] = engine::Clock::UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
    record["type"] = type;
    return record;
}

std::filesystem::path InFolder(const std::string& root, const std::string& file) {
    std::filesystem::path path(file);
    return path.is_absolute() ? path : std::filesystem::path(root) / path;
}

// The service that reports uncaught exceptions as fatal, and the handler it replaced.
std::mutex fatalMutex;
// Weak, so that being registered does not keep the service alive.
std::weak_ptr<LocalServiceSdk> fatalReporter;
std::terminate_handler previousTerminate = nullptr;
// Stays true once set: the hook is never taken out, and without a live reporter it just passes
// control on.
bool terminateInstalled = false;

} // namespace

// The settings member is declared before log and so is ready when log is built; log must read
// this->settings because the parameter has already been moved from.
LocalServiceSdk::LocalServiceSdk(LocalServiceSettings settings)
    : settings(std::move(settings)),
      log(InFolder(engine::Application::persistentDataPath(), this->settings.logFileName),
          this->settings.logFileLimitBytes, this->settings.keptLogFiles) {
    // The HTTP library is opened and set up here, on the thread that makes the service, rather
    // than inside the first fetch on a worker, which would keep that worker's crypto state.
    if (!this->settings.remoteConfigUrl.empty()) engine::CurlLibrary::Get();
}

LocalServiceSdk::~LocalServiceSdk() = default;

engine::Task<DependencyStatus> LocalServiceSdk::CheckAndFixDependenciesAsync() {
    // The task holds a shared pointer to the service, so the service outlives the queued work even
    // if its owner lets go.
    auto self = shared_from_this();
    return engine::ThreadPool::Run([self] {
        // The service needs nothing but its log: it runs when the persistent folder takes a line.
        return self->log.Write(Record("start")) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    });
}

void LocalServiceSdk::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void LocalServiceSdk::LogEvent(const std::string& name, const std::vector<SdkParameter>& parameters) {
    if (!analyticsEnabled) return;
    nlohmann::json record = Record("event");
    record["name"] = name;
    nlohmann::json values = nlohmann::json::object();
    for (const SdkParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    record["parameters"] = std::move(values);
    log.Write(record);
}

// Writes a record at once and stores nothing, so a property set while analytics is off is not
// logged later.
void LocalServiceSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!analyticsEnabled) return;
    nlohmann::json record = Record("userProperty");
    record["name"] = name;
    record["value"] = value;
    log.Write(record);
}

void LocalServiceSdk::SetUserId(const std::string& id) {
    if (!analyticsEnabled) return;
    nlohmann::json record = Record("userId");
    record["id"] = id;
    log.Write(record);
}

// The key is remembered even while crash collection is off, so reports written after it is turned
// on still carry it. The lock ends before the log is written, which keeps file work out of it.
void LocalServiceSdk::SetCustomKey(const std::string& key, const std::string& value) {
    {
        std::lock_guard lock(mutex);
        customKeys[key] = value;
    }
    if (!crashEnabled) return;
    nlohmann::json record = Record("customKey");
    record["key"] = key;
    record["value"] = value;
    log.Write(record);
}

// Writes no record of its own; the id appears in the crash records that follow.
void LocalServiceSdk::SetCrashUserId(const std::string& id) {
    std::lock_guard lock(mutex);
    crashUserId = id;
}

void LocalServiceSdk::Log(const std::string& line) {
    if (!crashEnabled) return;
    nlohmann::json record = Record("log");
    record["line"] = line;
    log.Write(record);
}

void LocalServiceSdk::LogException(const std::string& type, const std::string& message) {
    WriteCrashRecord("nonFatal", type, message);
}

// Shared by caught and fatal exceptions. The user id and keys are copied under the lock, so the
// record holds one consistent set of them. The caller must not hold the mutex, which is not
// recursive.
void LocalServiceSdk::WriteCrashRecord(const char* type, const std::string& exceptionType, const std::string& message) {
    if (!crashEnabled) return;
    nlohmann::json record = Record(type);
    record["exception"] = exceptionType;
    record["message"] = message;
    {
        std::lock_guard lock(mutex);
        record["userId"] = crashUserId;
        record["keys"] = customKeys;
    }
    log.Write(record);
}

// The last service to enable this is the reporter. Disabling clears the registration only if it is
// this service's own, so an older service cannot switch off a newer one.
void LocalServiceSdk::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    std::lock_guard lock(fatalMutex);
    if (!enabled) {
        if (fatalReporter.lock().get() == this) fatalReporter.reset();
        return;
    }
    fatalReporter = weak_from_this();
    // Installed once per process. A second set_terminate would return OnTerminate itself as the
    // previous handler, and the hook would then call itself without end.
    if (!terminateInstalled) {
        terminateInstalled = true;
        previousTerminate = std::set_terminate(&LocalServiceSdk::OnTerminate);
    }
}

// Runs when the process is about to end: writes the fatal record, then hands over to the earlier
// handler.
void LocalServiceSdk::OnTerminate() {
    std::shared_ptr<LocalServiceSdk> reporter;
    std::terminate_handler previous = nullptr;
    {
        std::lock_guard lock(fatalMutex);
        // The shared pointer keeps the reporter alive while the record is written, after the lock
        // is released.
        reporter = fatalReporter.lock();
        previous = previousTerminate;
    }
    if (reporter) {
        std::string type = "unknown exception";
        std::string message;
        if (std::exception_ptr current = std::current_exception()) {
            try {
                // Rethrowing is the way to reach the exception's type and message. One not derived
                // from std::exception keeps "unknown exception" and an empty message, and the
                // catch-all stops it from escaping the handler.
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                type = engine::TypeName(typeid(error));
                message = error.what();
            } catch (...) {
            }
        }
        reporter->WriteCrashRecord("fatal", type, message);
    }
    if (previous) previous();
    // A terminate handler must not return, so this ends the process if there was no earlier
    // handler or it came back.
    std::abort();
}

engine::Task<void> LocalServiceSdk::SetDefaultsAsync(RemoteDefaults values) {
    auto self = shared_from_this();
    return engine::ThreadPool::Run([self, values = std::move(values)] {
        std::lock_guard lock(self->mutex);
        // The new list replaces the old defaults as a whole; a key given twice keeps its later
        // value.
        self->defaults.clear();
        for (const auto& [key, value] : values)
            self->defaults[key] = RemoteDefaultText(value);
    });
}

engine::Task<bool> LocalServiceSdk::FetchAndActivateAsync() {
    auto self = shared_from_this();
    {
        std::lock_guard lock(mutex);
        // Set before the work is queued, so Info shows Pending as soon as this call returns.
        info.lastFetchStatus = LastFetchStatus::Pending;
    }
    return engine::ThreadPool::Run([self] { return self->FetchAndActivate(); });
}

// Builds the whole new set without the lock, so GetValue keeps answering from the old values
// during file and network work. A failure throws before the swap and leaves the active values as
// they were.
bool LocalServiceSdk::FetchAndActivate() {
    std::optional<Values> values = ReadShippedValues();
    if (!values) {
        FailFetch(FetchFailureReason::Error, InvalidValues,
                  "the remote values file " +
                      InFolder(engine::Application::dataPath(), settings.remoteValuesFile).string() +
                      " is not a JSON object");
    }
    if (!settings.remoteConfigUrl.empty()) {
        // Fetched values override shipped ones key by key: shipped a=1, b=2 with fetched b=3 gives
        // a=1, b=3.
        for (auto& [key, value] : FetchValues())
            (*values)[key] = std::move(value);
    }
    std::lock_guard lock(mutex);
    // Compares whole sets, so an added, removed or altered key counts as a change; a key absent
    // from the new set stops being active.
    bool changed = active != *values;
    active = std::move(*values);
    info = {LastFetchStatus::Success, FetchFailureReason::None};
    return changed;
}

// A file that cannot be read gives an empty set and the fetch goes on, while one that is not a
// JSON object gives nullopt, which fails the fetch.
std::optional<LocalServiceSdk::Values> LocalServiceSdk::ReadShippedValues() const {
    std::filesystem::path file = InFolder(engine::Application::dataPath(), settings.remoteValuesFile);
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) {
        engine::Debug::LogWarning("[ServiceSdk] no remote values file " + file.string() + "; only defaults apply");
        return Values{};
    }
    return ParseValues(*text, file.string());
}

LocalServiceSdk::Values LocalServiceSdk::FetchValues() {
    const std::string& url = settings.remoteConfigUrl;
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.timeoutMs = settings.fetchTimeoutMs;
    // Connecting may not take longer than the whole fetch: a connect limit of 5000 with a fetch
    // limit of 2000 becomes 2000.
    request.connectTimeoutMs = std::min(request.connectTimeoutMs, settings.fetchTimeoutMs);
    engine::HttpResponse response = engine::HttpClient::Fetch(request, settings.fetchMaxBytes);
    switch (response.outcome) {
    case engine::HttpOutcome::ConnectTimeout:
    case engine::HttpOutcome::RequestTimeout:
    case engine::HttpOutcome::Aborted:
        // A fetch cut off before its reply ends canceled, as the outside service reports it.
        {
            std::lock_guard lock(mutex);
            info = {LastFetchStatus::Failure, FetchFailureReason::Error};
        }
        throw engine::OperationCanceledException();
    case engine::HttpOutcome::TransportError:
        FailFetch(FetchFailureReason::Error, NetworkError,
                  "remote config fetch of " + url + " failed: " + response.error);
    case engine::HttpOutcome::Finished:
        break;
    }
    // Checked ahead of the general status test so that callers can tell throttling from other
    // server errors.
    if (response.status == 429)
        FailFetch(FetchFailureReason::Throttled, Throttled, "remote config fetch of " + url + " was throttled");
    if (response.status != 200) {
        FailFetch(FetchFailureReason::Error, ServerError,
                  "remote config fetch of " + url + " answered status " + std::to_string(response.status));
    }
    std::optional<Values> values = ParseValues(response.body, url);
    if (!values)
        FailFetch(FetchFailureReason::Error, InvalidValues, "the remote values of " + url + " are not a JSON object");
    return std::move(*values);
}

// Records the failure before throwing, so Info is already up to date when the task ends. It takes
// the mutex, so it must be called without it.
void LocalServiceSdk::FailFetch(FetchFailureReason reason, int code, const std::string& message) {
    {
        std::lock_guard lock(mutex);
        info = {LastFetchStatus::Failure, reason};
    }
    throw ServiceSdkError(code, message);
}

std::optional<LocalServiceSdk::Values> LocalServiceSdk::ParseValues(const std::string& text,
                                                                    const std::string& source) {
    engine::Result<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed) {
        engine::Debug::LogError("[ServiceSdk] remote values of " + source + " do not parse: " + parsed.Error());
        return std::nullopt;
    }
    const engine::Json& document = parsed.Value();
    if (!document.IsObject()) {
        engine::Debug::LogError("[ServiceSdk] remote values of " + source + " are not a JSON object");
        return std::nullopt;
    }
    // Values are kept as text whatever their JSON kind: true becomes "true" and the number 12
    // becomes "12". A null, array or object is skipped without failing the rest.
    Values values;
    for (const std::string& key : document.Keys()) {
        engine::Json value = *document.Get(key);
        switch (value.Kind()) {
        case engine::JsonKind::String:
            values[key] = *value.AsString();
            break;
        case engine::JsonKind::Bool:
            values[key] = value.AsBool() ? "true" : "false";
            break;
        case engine::JsonKind::Int32:
        case engine::JsonKind::Int64:
        case engine::JsonKind::Float:
        case engine::JsonKind::Double:
            values[key] = value.Dump();
            break;
        default:
            engine::Debug::LogError("[ServiceSdk] remote value " + key + " of " + source + " is a " +
                                    engine::JsonKindName(value.Kind()) + ", not a text, number or flag; left out");
        }
    }
    return values;
}

// Presence decides, not content: an active value that is an empty text still hides the default.
std::string LocalServiceSdk::GetValue(const std::string& key) {
    std::lock_guard lock(mutex);
    if (auto found = active.find(key); found != active.end()) return found->second;
    if (auto found = defaults.find(key); found != defaults.end()) return found->second;
    return {};
}

FetchInfo LocalServiceSdk::Info() {
    std::lock_guard lock(mutex);
    return info;
}

} // namespace KesUtil::ServiceSdk
