/*
 * Stands in for the outside service in tests: setter and log calls are stored in members, while
 * dependency checks and fetches take their outcome from queues filled beforehand. A test fills the
 * scripts, hands the object to the code under test and then reads copies of what was recorded. The
 * outcome of a check or fetch is picked on the calling thread and delivered on a worker, so one
 * mutex guards the state both touch. A successful fetch turns the remote values into the active
 * ones, and value reads look there before the defaults.
 */
#pragma once

#include "Runtime/ServiceSdk/IServiceSdk.h"
#include "Runtime/ServiceSdk/ServiceSdkError.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/ThreadPool.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::ServiceSdk::test {

// A scripted double of the outside service: it records every call and answers the dependency
// checks and the fetches from scripts (Available and success once a script runs out). Like the
// real service it completes its asynchronous operations on a worker thread.
class ScriptedServiceSdk : public IServiceSdk {
public:
    struct LoggedEvent {
        std::string name;
        // None for an event sent without parameters.
        std::optional<std::vector<SdkParameter>> parameters;

        // The text of a text parameter; none when absent or of another kind.
        std::optional<std::string> Text(const std::string& parameter) const {
            if (!parameters) return std::nullopt;
            for (const SdkParameter& p : *parameters) {
                if (p.name == parameter) {
                    // The first parameter with the name decides. If it holds another kind the
                    // search ends with none, even when a later duplicate holds text.
                    if (auto* text = std::get_if<std::string>(&p.value)) return *text;
                    return std::nullopt;
                }
            }
            return std::nullopt;
        }
        // Same search for a 64-bit integer. A value held as another type is not converted, so the
        // text "5" yields none.
        std::optional<std::int64_t> Integer(const std::string& parameter) const {
            if (!parameters) return std::nullopt;
            for (const SdkParameter& p : *parameters) {
                if (p.name == parameter) {
                    if (auto* value = std::get_if<std::int64_t>(&p.value)) return *value;
                    return std::nullopt;
                }
            }
            return std::nullopt;
        }
    };
    // A scripted check: a status, or an error with this message when `error` is set.
    struct Check {
        // The implicit conversion lets a script be written as a list of plain statuses. Without an
        // argument it gives the answer used once the script is empty.
        Check(DependencyStatus status = DependencyStatus::Available) : status(status) {}
        // The status stays Available here but is not read, because the check tests the error
        // first.
        static Check Raise(std::string message) {
            Check check;
            check.error = std::move(message);
            return check;
        }
        DependencyStatus status;
        std::optional<std::string> error;
    };
    // Error and Cancel both leave a failed fetch status; they differ in the exception the task
    // throws.
    enum class Fetch { Success, Error, Cancel };

    // ---- Scripts ----
    void ScriptChecks(std::vector<Check> checks) {
        // Replaces what is left of an earlier script instead of adding to it.
        Locked([&] { checkScript.assign(checks.begin(), checks.end()); });
    }
    void ScriptFetches(std::vector<Fetch> fetches) {
        Locked([&] { fetchScript.assign(fetches.begin(), fetches.end()); });
    }
    // The values a successful fetch makes active.
    void SetRemoteValues(std::map<std::string, std::string> values) {
        // GetValue does not see these until a later fetch succeeds.
        Locked([&] { remote = std::move(values); });
    }
    // The LogEvent call with this index (0 for the first) throws.
    void FailLogEventAt(int index) {
        // Calls are counted from the creation of this object, not from here. With index 1 the
        // first event is recorded, the second throws and the third is recorded again.
        Locked([&] { failAt = index; });
    }

    // ---- Recorded calls ----
    std::vector<LoggedEvent> Events() const { return Copy(events); }
    // Works on a copy, so the lock is not held while the names are gathered.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LoggedEvent& e : Events())
            names.push_back(e.name);
        return names;
    }
    std::vector<std::pair<std::string, std::string>> UserProperties() const { return Copy(userProperties); }
    std::vector<std::pair<std::string, std::string>> CustomKeys() const { return Copy(customKeys); }
    std::vector<std::string> UserIds() const { return Copy(userIds); }
    std::vector<std::string> CrashUserIds() const { return Copy(crashUserIds); }
    std::vector<std::string> Logs() const { return Copy(logs); }
    std::vector<std::pair<std::string, std::string>> Exceptions() const { return Copy(exceptions); }
    RemoteDefaults Defaults() const { return Copy(defaults); }
    int CheckCount() const { return Copy(checkCount); }
    int FetchCount() const { return Copy(fetchCount); }
    bool AnalyticsEnabled() const { return Copy(analyticsEnabled); }
    bool CrashEnabled() const { return Copy(crashEnabled); }
    bool FatalReports() const { return Copy(fatalReports); }

    // ---- The service ----
    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
        Check check;
        // The count and the script entry are taken before the work is queued, so overlapping calls
        // get their answers in call order, whichever worker runs first.
        Locked([&] {
            ++checkCount;
            if (!checkScript.empty()) {
                check = checkScript.front();
                checkScript.pop_front();
            }
        });
        return engine::ThreadPool::Run([check] {
            // Thrown inside the queued work, not by the call that starts the check.
            if (check.error) throw std::runtime_error(*check.error);
            return check.status;
        });
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        Locked([&] { analyticsEnabled = enabled; });
    }
    void LogEvent(const std::string& name) override { Record({name, std::nullopt}); }
    void LogEvent(const std::string& name, const std::vector<SdkParameter>& parameters) override {
        Record({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Locked([&] { userProperties.emplace_back(name, value); });
    }
    void SetUserId(const std::string& id) override {
        Locked([&] { userIds.push_back(id); });
    }
    void SetCrashCollectionEnabled(bool enabled) override {
        Locked([&] { crashEnabled = enabled; });
    }
    void SetReportUncaughtExceptionsAsFatal(bool enabled) override {
        Locked([&] { fatalReports = enabled; });
    }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        Locked([&] { customKeys.emplace_back(key, value); });
    }
    void SetCrashUserId(const std::string& id) override {
        Locked([&] { crashUserIds.push_back(id); });
    }
    void Log(const std::string& line) override {
        Locked([&] { logs.push_back(line); });
    }
    void LogException(const std::string& type, const std::string& message) override {
        Locked([&] { exceptions.emplace_back(type, message); });
    }
    engine::Task<void> SetDefaultsAsync(RemoteDefaults values) override {
        // Stored before the task is queued, so GetValue can find the defaults even if the returned
        // task has not finished.
        Locked([&] { defaults = values; });
        return engine::ThreadPool::Run([] {});
    }
    engine::Task<bool> FetchAndActivateAsync() override {
        Fetch fetch = Fetch::Success;
        Locked([&] {
            ++fetchCount;
            // Info() reports Pending from here until the worker has written the outcome.
            info.lastFetchStatus = LastFetchStatus::Pending;
            if (!fetchScript.empty()) {
                fetch = fetchScript.front();
                fetchScript.pop_front();
            }
        });
        // The work uses this object's members, so the object must stay alive until the task has
        // run.
        return engine::ThreadPool::Run([this, fetch] {
            std::lock_guard lock(mutex);
            if (fetch == Fetch::Success) {
                // Copied, so a later fetch can activate the same values again. The whole map is
                // replaced: a key missing from the remote values stops being active.
                active = remote;
                info = {LastFetchStatus::Success, FetchFailureReason::None};
                return true;
            }
            // Written before either throw, so a caller handling the exception finds the failure in
            // Info(). The active values stay as the last success left them.
            info = {LastFetchStatus::Failure, FetchFailureReason::Error};
            if (fetch == Fetch::Cancel) throw engine::OperationCanceledException();
            throw ServiceSdkError(7, "scripted fetch error");
        });
    }
    std::string GetValue(const std::string& key) override {
        std::lock_guard lock(mutex);
        // With a default of "1" and a remote "2" for the same key, this gives "1" before a
        // successful fetch and "2" after it.
        if (auto found = active.find(key); found != active.end()) return found->second;
        for (const auto& [name, value] : defaults) {
            if (name == key) return RemoteDefaultText(value);
        }
        // A key found in neither place reads as empty text, which looks the same as a value that
        // is empty.
        return {};
    }
    FetchInfo Info() override { return Copy(info); }

private:
    // The mutex is not recursive, so the function passed in must not call Locked, Copy or a public
    // method that locks.
    template <class F> void Locked(F&& f) {
        std::lock_guard lock(mutex);
        f();
    }
    // The returned copy is made before the lock is released, so readers hold no reference into
    // state a worker may change.
    template <class T> T Copy(const T& value) const {
        std::lock_guard lock(mutex);
        return value;
    }
    void Record(LoggedEvent event) {
        std::lock_guard lock(mutex);
        // The failing call is counted but not recorded. The counter moves on past the index, so
        // the calls after it succeed.
        if (logEventCalls++ == failAt) throw std::runtime_error("scripted LogEvent failure");
        events.push_back(std::move(event));
    }

    mutable std::mutex mutex;
    std::deque<Check> checkScript;
    std::deque<Fetch> fetchScript;
    std::map<std::string, std::string> remote;
    std::map<std::string, std::string> active;
    // The counter starts at 0, so -1 matches no call and nothing fails unless a test asks for it.
    int failAt = -1;
    int logEventCalls = 0;
    std::vector<LoggedEvent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::pair<std::string, std::string>> customKeys;
    std::vector<std::string> userIds;
    std::vector<std::string> crashUserIds;
    std::vector<std::string> logs;
    std::vector<std::pair<std::string, std::string>> exceptions;
    RemoteDefaults defaults;
    FetchInfo info;
    int checkCount = 0;
    int fetchCount = 0;
    bool analyticsEnabled = true;
    bool crashEnabled = true;
    bool fatalReports = false;
};

} // namespace KesUtil::ServiceSdk::test
