#pragma once

#include "Runtime/Splash/ISplashTableService.h"

#include <string>

namespace KesUtil::Splash {

// The analytics reports of both splashes: the first launch after an install and the first launch
// after a version change, as the system table's load raises them.
class SplashReports {
public:
    // Subscribes "Install", with "version" (the app's, "0" when unknown) and "result" (the setup's
    // code), the awaitable splash adding "RealtimeSinceStartup" (whole seconds) between them and
    // logging nothing; and "Update", with "from" and "to" (the previous and current versions).
    static void Subscribe(ISplashTableService& service, bool awaitable);

    static std::string VersionText();
};

} // namespace KesUtil::Splash
