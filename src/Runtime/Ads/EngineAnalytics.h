#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::Ads {

// The engine's own analytics service: custom events with a name and named text values. Only the
// house-ad banner click uses it. This engine brings no such service, so events go to the installed
// sink; by default that is the outside service's event log (ServiceSdk::Current()->LogEvent).
class EngineAnalytics {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    using Sink = std::function<void(const std::string& name, const Values& values)>;

    static void CustomEvent(const std::string& name, const Values& values);
    static void SetSink(Sink sink);
    static void ResetSink() { SetSink(nullptr); }
};

} // namespace KesUtil::Ads
