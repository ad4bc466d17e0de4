#pragma once

#include "Runtime/SingletonBase/ActorHardBase.h"

namespace KesUtil::ServerTime {

// The network-time service, a component singleton kept across scene loads. Its two calendar fixes
// are called by the data store before it retries a failed date parse under the Arabic or Thai culture.
class ServerTimeManager : public SingletonBase::ActorHardBase<ServerTimeManager> {
public:
    // Log the current culture's two-letter language code. The engine's date parsing is Gregorian and
    // needs no calendar made ready beforehand, so nothing else is prepared.
    static void InitArabicCalendarCrashFix();
    static void InitThaiCalendarCrashFix();

private:
    static void logCurrentLanguage();
};

} // namespace KesUtil::ServerTime
