/*
 * Turns the table service's setup and update events into analytics events. The version and the
 * time are read when an event fires, not when it is subscribed. The handlers capture no splash and
 * no service, only the flag by value, so they stay valid after the splash is gone.
 */
#include "Runtime/Splash/SplashReports.h"

#include "Runtime/Analytics/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"

namespace KesUtil::Splash {

using AnalyticsFront = Analytics::Analytics;

std::string SplashReports::VersionText() {
    return engine::Application::version().value_or("0");
}

void SplashReports::Subscribe(ISplashTableService& service, bool awaitable) {
    service.AddOnSetup([awaitable](const KesDB::Result& result) {
        const std::string version = VersionText();
        Analytics::EventData data;
        data.Set("version", version);
        // The cast drops the fraction: 12.9 seconds are reported as 12.
        if (awaitable) data.Set("RealtimeSinceStartup", static_cast<int>(engine::Time::realtimeSinceStartup()));
        data.Set("result", result.Code);
        AnalyticsFront::Event("Install", std::move(data), 1);
        if (!awaitable) engine::Debug::Log("[Install] Version:" + version);
    });
    service.AddOnUpdate([](const std::string& previous, const std::string& current) {
        AnalyticsFront::Event("Update", Analytics::EventData{{"from", previous}, {"to", current}}, 1);
        engine::Debug::Log("[Update] From:" + previous + " ,To:" + current);
    });
}

} // namespace KesUtil::Splash
