#pragma once

#include "Runtime/ServiceSdk/DependencyStatus.h"
#include "Runtime/ServiceSdk/FetchInfo.h"
#include "Runtime/ServiceSdk/RemoteDefault.h"
#include "Runtime/ServiceSdk/SdkParameter.h"
#include "engine/tasks/Task.h"

#include <string>
#include <vector>

namespace KesUtil::ServiceSdk {

// The outside analytics, crash-report and remote-configuration service, as the framework's adapter
// and start-up call it. Every operation may be called from any thread. The asynchronous ones
// complete on the service's own worker threads; a failed remote operation ends with ServiceSdkError.
class IServiceSdk {
public:
    virtual ~IServiceSdk() = default;

    // ---- The app ----
    // Checks that the service can run on this device (and repairs what it can).
    virtual engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    // ---- Analytics ----
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<SdkParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;

    // ---- Crash reports ----
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    // An uncaught exception ends the app; with this on, it is reported as a fatal crash first.
    virtual void SetReportUncaughtExceptionsAsFatal(bool enabled) = 0;
    // Attached to every later crash report.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCrashUserId(const std::string& id) = 0;
    // A line of the log that travels with the next crash report.
    virtual void Log(const std::string& line) = 0;
    // A caught exception (its type name and message), recorded as a non-fatal report.
    virtual void LogException(const std::string& type, const std::string& message) = 0;

    // ---- Remote configuration ----
    // Registers the values a key reads as while no fetched value is active.
    virtual engine::Task<void> SetDefaultsAsync(RemoteDefaults defaults) = 0;
    // Fetches the remote values and makes them active; true when an active value changed. Ends
    // with an error, or canceled when the fetch was cut off.
    virtual engine::Task<bool> FetchAndActivateAsync() = 0;
    // The active value of the key as text, else its default, else the empty text.
    virtual std::string GetValue(const std::string& key) = 0;
    virtual FetchInfo Info() = 0;
};

} // namespace KesUtil::ServiceSdk
