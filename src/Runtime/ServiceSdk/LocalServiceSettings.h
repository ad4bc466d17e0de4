#pragma once

#include <cstddef>
#include <string>

namespace KesUtil::ServiceSdk {

// Settings of the local service behind the analytics, crash-report and remote-configuration calls.
struct LocalServiceSettings {
    // Events, user properties and crash-report lines, as JSON lines in the persistent folder.
    std::string logFileName = "ServiceLog.jsonl";
    std::size_t logFileLimitBytes = 1024 * 1024;
    int keptLogFiles = 3;
    // The remote values shipped with the app: a JSON object of keys to texts, numbers or flags. A
    // relative path is taken from the data folder.
    std::string remoteValuesFile = "Resources/Settings/RemoteConfig.json";
    // When set, a fetch also reads values in the same form from this address; they win over the
    // shipped ones.
    std::string remoteConfigUrl;
    int fetchTimeoutMs = 10'000;
    std::size_t fetchMaxBytes = 64 * 1024;
};

} // namespace KesUtil::ServiceSdk
