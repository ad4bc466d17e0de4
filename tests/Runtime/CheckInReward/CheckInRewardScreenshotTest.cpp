/*
 * Renders the check-in popup on its third day in six languages and checks both layout and pixels.
 * Each round sets the system language, reloads the table, builds and fills the scene, opens it on
 * three successive days, then measures the texts and takes a picture. The scene is destroyed at
 * the end of a round so that lookups by name find the next round's objects.
 */
#include "CheckInScene.h"

#include "Runtime/CheckInReward/CheckInRewardPopup.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/Translate/TranslateManager.h"
#include "Runtime/UI/WidgetTest.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/ScriptedClock.h"
#include "engine/io/Application.h"

#include <memory>
#include <string>

namespace Runtime_CheckInReward_CheckInRewardScreenshotTest {

using engine::DateTime;
using engine::DateTimeKind;
using engine::test::PictureFile;
using KesDB::Core::TableService;
using KesUtil::UI::CheckInRewardPopup;

namespace {

const std::pair<const char*, engine::SystemLanguage> Languages[] = {
    {"en", engine::SystemLanguage::English},
    {"kr", engine::SystemLanguage::Korean},
    {"jp", engine::SystemLanguage::Japanese},
    {"cn", engine::SystemLanguage::ChineseSimplified},
    {"tc", engine::SystemLanguage::ChineseTraditional},
    {"id", engine::SystemLanguage::Indonesian},
};

// The canvas, the world and the measuring and picture helpers come from WidgetTest; this class
// adds the scripted clock and the services.
class CheckInRewardScreenshotTest : public WidgetTest {
protected:
    CheckInRewardScreenshotTest() {
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(0));
        engine::Clock::SetSource(clock);
    }
    ~CheckInRewardScreenshotTest() override {
        TableService::Reset();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
        engine::Application::Reset();
    }

    KesUtil::ServiceSdk::test::ServiceTestScope services;
    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc));
};

} // namespace

TEST_F(CheckInRewardScreenshotTest, TheThirdDayInEveryLanguage) {
    // Raised before use, so English plays April 1 to 3 and Indonesian September 1 to 3. The gap
    // between months starts a new streak even if an earlier check-in is still stored.
    int month = 3;
    for (const auto& [code, language] : Languages) {
        ++month;
        engine::Application::SetSystemLanguage(language);
        TableService::Reset();
        TableService::Load([](const KesDB::Result&) {});
        CheckInRewardPopup* popup = BuildCheckInScene(canvas);
        // The manager is created by BuildCheckInScene, so the text can be fetched only after that
        // call.
        FillCheckInDays(*popup, KesUtil::Translate::TranslateManager::Instance()->GetText("checkin_double").c_str());
        for (int day = 1; day <= 3; ++day) {
            clock->Set(DateTime(2024, month, day, 12, 0, 0, DateTimeKind::Utc));
            popup->Open([](int, bool) {});
            // The first two rewards are taken, which closes the popup; the third is left so that
            // it is still open for the picture.
            if (day < 3) popup->Take();
        }
        world.Step();
        for (engine::Text* text : popup->GetComponentsInChildren<engine::Text>())
            EXPECT_TRUE(Fits(*text)) << code << ": " << text->name() << " \"" << text->text << "\"";
        const ScreenBox panel = BoxOf(*engine::GameObject::Find("Panel"));
        EXPECT_GE(panel.y0, 0);
        EXPECT_LE(panel.y1, 1920);
        const PictureFile shot = Shoot(std::string("check_in_") + code + ".png");
        ASSERT_TRUE(shot.loaded());
        for (const char* name : {"Title", "TodayTitle", "TakeText", "DoubleText"}) {
            const ScreenBox box = BoxOf(*engine::GameObject::Find(name));
            // Counting bright pixels shows that the text was really drawn, which finding the
            // object by name would not.
            EXPECT_GT(shot.Count(box.x0, box.y0, box.x1, box.y1, Bright), 150) << code << ": " << name;
        }
        // Looks at the strip left of the panel for text running over its edge. The 4 pixels next
        // to the panel are left out, so its border cannot count.
        EXPECT_EQ(shot.Count(0, panel.y0, panel.x0 - 4, panel.y1, Bright), 0) << code << ": beside the panel";
        engine::Destroy(popup->gameObject());
        engine::Destroy(engine::GameObject::Find("Translate"));
        world.Step();
    }
}

} // namespace Runtime_CheckInReward_CheckInRewardScreenshotTest
