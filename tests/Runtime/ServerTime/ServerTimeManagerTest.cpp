#include "Runtime/ServerTime/ServerTimeManager.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Culture;
using engine::LogCapture;
using engine::LogType;
using KesUtil::ServerTime::ServerTimeManager;

namespace {

class CalendarFixTest : public testing::Test {
protected:
    CalendarFixTest() { engine::Debug::SetEcho(false); }
    ~CalendarFixTest() override {
        Culture::SetCurrent(Culture::Invariant());
        engine::Debug::SetEcho(true);
    }
};

} // namespace

TEST_F(CalendarFixTest, EachFixLogsTheCurrentLanguageAndRaisesNothing) {
    struct Case {
        const char* culture;
        void (*fix)();
        const char* line;
    };
    const Case cases[] = {
        {"ar-SA", ServerTimeManager::InitArabicCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] ar"},
        {"th-TH", ServerTimeManager::InitThaiCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] th"},
        {"ko-KR", ServerTimeManager::InitArabicCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] ko"},
        {"", ServerTimeManager::InitThaiCalendarCrashFix, "[CurrentCulture.strTwoLetterISOLanguage] iv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        Culture::SetCurrent(Culture::Make(c.culture, '.', ','));
        LogCapture log;
        EXPECT_NO_THROW(c.fix());
        EXPECT_EQ(log.Count(LogType::Log, c.line), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST(ServerTimeManagerTest, IsAComponentSingletonMadeOnFirstUse) {
    engine::test::TestWorld world;
    EXPECT_FALSE(ServerTimeManager::IsCreated());
    ServerTimeManager* manager = ServerTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "Singleton");
    EXPECT_EQ(ServerTimeManager::Instance(), manager);
}
