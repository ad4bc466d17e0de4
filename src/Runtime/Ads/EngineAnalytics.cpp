/*
 * Routes a custom event to one process-wide sink when one is installed, and otherwise turns its
 * values into parameters for the current service's event log.
 */
#include "Runtime/Ads/EngineAnalytics.h"

#include "Runtime/ServiceSdk/ServiceSdk.h"

namespace KesUtil::Ads {

namespace {

// A function-local static is built on first use, so a sink can be installed whatever the order of
// static initialisation.
EngineAnalytics::Sink& InstalledSink() {
    static EngineAnalytics::Sink sink;
    return sink;
}

} // namespace

void EngineAnalytics::CustomEvent(const std::string& name, const Values& values) {
    if (const Sink& sink = InstalledSink()) {
        sink(name, values);
        return;
    }
    std::vector<ServiceSdk::SdkParameter> parameters;
    for (const auto& [key, value] : values)
        parameters.push_back({key, value});
    ServiceSdk::ServiceSdk::Current()->LogEvent(name, parameters);
}

void EngineAnalytics::SetSink(Sink sink) {
    InstalledSink() = std::move(sink);
}

} // namespace KesUtil::Ads
