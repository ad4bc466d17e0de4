#include "Runtime/ServerTime/ServerTimeManager.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

#include <cctype>

namespace KesUtil::ServerTime {

namespace {

// The language part of the culture's name ("ar" of "ar-SA"); the invariant culture's is "iv".
std::string twoLetterLanguage(const engine::Culture& culture) {
    if (culture.name.empty()) return "iv";
    std::string code = culture.name.substr(0, culture.name.find('-'));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

} // namespace

void ServerTimeManager::logCurrentLanguage() {
    engine::Debug::Log(
        engine::Format("[CurrentCulture.strTwoLetterISOLanguage] {0}", twoLetterLanguage(engine::Culture::Current())));
}

void ServerTimeManager::InitArabicCalendarCrashFix() {
    logCurrentLanguage();
}

void ServerTimeManager::InitThaiCalendarCrashFix() {
    logCurrentLanguage();
}

} // namespace KesUtil::ServerTime
