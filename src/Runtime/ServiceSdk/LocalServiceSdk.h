#pragma once

#include "Runtime/ServiceSdk/IServiceSdk.h"
#include "Runtime/ServiceSdk/JsonLinesLog.h"
#include "Runtime/ServiceSdk/LocalServiceSettings.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace KesUtil::ServiceSdk {

// The service an install really uses: events, user properties, crash-report keys, log lines and
// exception reports are appended to a JSON-lines log in the persistent folder; remote values come
// from the file shipped in the data folder and, with a URL setting, from that address. The
// asynchronous operations run on the worker pool and complete there.
class LocalServiceSdk : public IServiceSdk, public std::enable_shared_from_this<LocalServiceSdk> {
public:
    // The service's error codes for a failed fetch.
    enum ErrorCode { InvalidValues = 1, NetworkError = 2, ServerError = 3, Throttled = 4 };

    explicit LocalServiceSdk(LocalServiceSettings settings);
    ~LocalServiceSdk() override;

    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

    void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsEnabled = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<SdkParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;

    void SetCrashCollectionEnabled(bool enabled) override { crashEnabled = enabled; }
    void SetReportUncaughtExceptionsAsFatal(bool enabled) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCrashUserId(const std::string& id) override;
    void Log(const std::string& line) override;
    void LogException(const std::string& type, const std::string& message) override;

    engine::Task<void> SetDefaultsAsync(RemoteDefaults defaults) override;
    engine::Task<bool> FetchAndActivateAsync() override;
    std::string GetValue(const std::string& key) override;
    FetchInfo Info() override;

    const JsonLinesLog& EventLog() const { return log; }

private:
    using Values = std::unordered_map<std::string, std::string>;

    bool FetchAndActivate();
    // The values of a JSON object text; a member that is not a text, number or flag is logged with
    // `source` and left out. None when the text is not a JSON object.
    static std::optional<Values> ParseValues(const std::string& text, const std::string& source);
    std::optional<Values> ReadShippedValues() const;
    Values FetchValues();
    [[noreturn]] void FailFetch(FetchFailureReason reason, int code, const std::string& message);
    void WriteCrashRecord(const char* type, const std::string& exceptionType, const std::string& message);
    static void OnTerminate();

    LocalServiceSettings settings;
    JsonLinesLog log;
    std::atomic<bool> analyticsEnabled{true};
    std::atomic<bool> crashEnabled{true};

    mutable std::mutex mutex;
    Values defaults;
    Values active;
    FetchInfo info;
    std::map<std::string, std::string> customKeys;
    std::string crashUserId;
};

} // namespace KesUtil::ServiceSdk
