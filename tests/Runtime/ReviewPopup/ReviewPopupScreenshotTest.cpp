/*
 * Builds the rating prompt in six languages, photographs its three questions and checks the
 * pictures. For each language the test builds the prompt twice, because the right and the left
 * button lead from the first question to different ones. ShootMode judges whatever the prompt
 * shows at that moment, so the click that changes the question has to come before the next shot.
 * The fixture resets the table service before and after, and the application's settings after,
 * since both outlive a test.
 */
#include "ReviewPopupScene.h"

#include "Runtime/DB/Core/TableService.h"
#include "Runtime/ReviewPopup/ReviewPopupBase.h"
#include "Runtime/UI/WidgetTest.h"
#include "engine/io/Application.h"

#include <memory>
#include <string>

namespace Runtime_ReviewPopup_ReviewPopupScreenshotTest {

using engine::test::PictureFile;
using KesDB::Core::TableService;
using KesUtil::UI::ReviewPopupBase;

namespace {

const std::pair<const char*, engine::SystemLanguage> Languages[] = {
    {"en", engine::SystemLanguage::English},
    {"kr", engine::SystemLanguage::Korean},
    {"jp", engine::SystemLanguage::Japanese},
    {"cn", engine::SystemLanguage::ChineseSimplified},
    {"tc", engine::SystemLanguage::ChineseTraditional},
    {"id", engine::SystemLanguage::Indonesian},
};

class ReviewPopupScreenshotTest : public WidgetTest {
protected:
    ReviewPopupScreenshotTest() {
        TableService::Reset();
        TableService::Load([](const KesDB::Result&) {});
    }
    ~ReviewPopupScreenshotTest() override {
        TableService::Reset();
        engine::Application::Reset();
    }

    // Checks that every text fits its box and that the message's glyphs and the mascots are drawn.
    void ShootMode(ReviewPopupBase& popup, const std::string& file) {
        world.Step(20);
        for (engine::Text* text : popup.GetComponentsInChildren<engine::Text>())
            EXPECT_TRUE(Fits(*text)) << file << ": " << text->name() << " \"" << text->text << "\"";
        const PictureFile shot = Shoot(file);
        // A missing picture ends only this call; the test goes on with its next question.
        ASSERT_TRUE(shot.loaded()) << file;
        for (const char* name : {"Message", "LeftText", "RightText"}) {
            // Find goes by name alone and knows nothing of popup, so a second prompt in the scene
            // could be measured instead.
            const ScreenBox box = BoxOf(*engine::GameObject::Find(name));
            EXPECT_GT(shot.Count(box.x0, box.y0, box.x1, box.y1, Bright), 100) << file << ": " << name;
        }
        const ScreenBox mascots = BoxOf(*engine::GameObject::Find("Developer"));
        // One channel above its limit is enough: (80, 80, 130) counts by its blue, while (80, 80,
        // 110) is taken as background.
        const auto coloured = [](const PictureFile::Pixel& p) { return p.r > 90 || p.g > 90 || p.b > 120; };
        EXPECT_GT(shot.Count(mascots.x0, mascots.y0, mascots.x1, mascots.y1, coloured), 20000) << file;
    }
};

} // namespace

TEST_F(ReviewPopupScreenshotTest, EveryQuestionInEveryLanguage) {
    for (const auto& [code, language] : Languages) {
        engine::Application::SetSystemLanguage(language);
        ReviewPopupBase* popup = BuildReviewPopup(canvas);
        popup->Setup(1, 1, "com.kestor.squad", "com.kestor.squad", false);
        popup->Open();
        ShootMode(*popup, std::string("review_prompt_enjoy_") + code + ".png");
        popup->OnclickedRightButton();
        ShootMode(*popup, std::string("review_prompt_request_") + code + ".png");
        popup->OnClickedLeftButton();
        engine::Destroy(popup->gameObject());
        ReviewPopupBase* declined = BuildReviewPopup(canvas);
        declined->Setup(1, 1, "com.kestor.squad", "com.kestor.squad", false);
        declined->Open();
        declined->OnClickedLeftButton();
        ShootMode(*declined, std::string("review_prompt_feedback_") + code + ".png");
        declined->OnClickedLeftButton();
        engine::Destroy(declined->gameObject());
        world.Step();
    }
}

} // namespace Runtime_ReviewPopup_ReviewPopupScreenshotTest
