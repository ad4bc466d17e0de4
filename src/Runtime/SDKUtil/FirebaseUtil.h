#pragma once

#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/Result.h"
#include "Runtime/SDKUtil/FirebaseUtilState.h"
#include "Runtime/SDKUtil/TestGroup.h"
#include "Runtime/ServiceSdk/DependencyStatus.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KesUtil::SDKUtil {

class RemoteConfigTester;

// Starts the outside analytics, crash-report and remote-configuration service once per launch:
// checks that it can run (with retries), opens the analytics adapter's gate, sets the install and
// launch user properties, hooks the engine's log into crash reports, registers the record's values
// as remote defaults, fetches and activates the remote values (with retries) and copies them into
// the record when ConfirmUpdateRemoteConfig agrees, then sends the framework's start-up events.
//
// The start-up is begun on the main thread and touches the record, the engine and the user
// properties only there; what runs between the service's awaits works on any thread.
class FirebaseUtil {
public:
    using RecordPtr = std::shared_ptr<KesDB::Container::IRecordContainer>;
    static inline const std::string AbGroupKey = "ab_group";

    static inline int maxRetries = 3;
    static inline int retryDelayMs = 1000;
    static inline std::atomic<FirebaseUtilState> State{FirebaseUtilState::Ready};
    // Asked on the main thread before fetched values are written into the record; none agrees.
    static inline std::function<bool()> ConfirmUpdateRemoteConfig;
    // Called on the main thread after the fetch, before the copy.
    static inline std::function<void()> OnFetchedRemoteConfig;
    // The dependency status; Available opens the analytics adapter's gate, and never closes again.
    static inline std::atomic<ServiceSdk::DependencyStatus> Status{ServiceSdk::DependencyStatus::UnavailableMissing};
    static inline std::optional<TestGroup> tester;
    static inline int sendABTestEventCount = 0;
    static inline bool isSendABTestEvent = false;
    // The record's "ab_group" cell once the copy has run.
    static inline std::shared_ptr<KesDB::Variable::IVariable> abTestName;

    // Code 0 when the service is available, 1 when it is not, 3 with the message when an error
    // escaped the start-up. The timeout is accepted and not applied.
    static engine::Task<KesDB::Result> InitFirebaseAsync(RecordPtr constants, float timeout);
    // The service's current remote value of the key, without waiting for the start-up.
    static std::string GetRemoteConfigValue(const std::string& key);
    // "a.b.c" as a * 10000 + b * 100 + c; 0 for text that does not read, or a number beyond the int range.
    static int GetVersionNumber(const std::string& versionString);
    // Reports the install's A/B group once per run: a real group at the first call after the copy,
    // a missing one ("None", empty) at the fourth.
    static void SendABTestEvent();
    static void SetFirebaseInitRetries(int maxRetries, int retryDelayMs);
    // A start-up without remote configuration, user properties or events; returns at once.
    static void InitFirebase();
    // Installs the component's chosen group (UseTester with a valid GroupIndex), else none.
    static void SetRemoteConfigTester(const RemoteConfigTester* tester);
    // Writes the installed group's test values into the record.
    static void SetConstantsValuesTester(const RecordPtr& constants);
    // The time-out watcher: after `time` seconds of frame time a start-up still Pending becomes
    // TimeOver and "FirebaseInitTimeOver" is sent; completes two frames later with code 1.
    static engine::Task<KesDB::Result> timeoutAsync(float time);
    static engine::Task<void> FetchRemoteConfigWithRetryAsync();

    // Everything back to the state of a new process (tests, between launches).
    static void Reset();

private:
    static engine::Task<ServiceSdk::DependencyStatus> checkAndFixDependenciesAsync(RecordPtr constants);
    static engine::Task<ServiceSdk::DependencyStatus> checkAndFixDependenciesRetryAsync();
    static void setUserProperties();
    static engine::Task<void> remoteConfigAsync(RecordPtr constants);
    static engine::Task<void> setRemoteConfigDefaultValueAsync(RecordPtr constants);
    static void updateConstant(const RecordPtr& constants);
    static void sendActiveABTestEvent();
    static void registerCrashLogHook();
    static void log(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    static void finishState();
};

} // namespace KesUtil::SDKUtil
