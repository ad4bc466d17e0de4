/*
 * Opens the cross-promotion popup once for each of six languages and checks the picture and the
 * text layout. A pass sets the system language and the translator before the popup is built, lets
 * frames run, compares one pixel with the shown app's background colour, and measures the texts
 * against their boxes. The popup is then closed and destroyed, as the passes share one canvas.
 */
#include "LocalAdsPopupScene.h"

#include "Runtime/LocalAds/LocalAdsController.h"
#include "Runtime/LocalAds/LocalAdsService.h"
#include "Runtime/UIFlow/FlowScreen.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Runtime_LocalAds_LocalAdsPopupScreenshotTest {

namespace {

using KesUtil::LocalAds::LocalAdsController;
using KesUtil::LocalAds::LocalAdsService;

using LocalAdsPopupScreenshotTest = LocalAdsPopupTest;

// Each of the six languages: the popup shows the app of that language, its texts inside their
// boxes, the app's own colours behind.
TEST_F(LocalAdsPopupScreenshotTest, ThePopupInSixLanguages) {
    struct Case {
        const char* file;
        engine::SystemLanguage language;
    };
    const Case cases[] = {
        {"kr", engine::SystemLanguage::Korean},
        {"jp", engine::SystemLanguage::Japanese},
        {"en", engine::SystemLanguage::English},
        {"cn", engine::SystemLanguage::ChineseSimplified},
        {"tc", engine::SystemLanguage::ChineseTraditional},
        {"id", engine::SystemLanguage::Indonesian},
    };
    engine::Application::SetIdentifier("com.kestor.this");
    engine::Transform* canvas = test_canvas::MakeCanvas();
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(c.language);
        // The fixture puts the former lookup back after the test, so nothing has to be restored
        // here.
        LocalAdsService::Translator() = ShippedTranslation(std::string(engine::SystemLanguageName(c.language)));
        LocalAdsController* popup = BuildLocalAdsPopup(canvas);
        popup->EnableNoAdsLayer(true);
        popup->SetNoAdsPrice("$1.99");
        popup->Open(5, true);
        world.Step(90);
        const engine::test::PictureFile shot = Shoot(std::string("local_ads_popup_") + c.file + ".png");
        ASSERT_TRUE(shot.loaded()) << c.file;
        // Near the left edge, at half the canvas height of 1920.
        const auto pixel = shot.At(30, 960);
        const engine::Color expected = popup->Shown()->BackgroundColor;
        // The colour channel is scaled to 0..255 and may differ by less than 6: an expected green
        // of 0.5 gives 127.5, so 122 to 133 pass.
        EXPECT_LT(std::abs(pixel.g - expected.g * 255), 6) << c.file << ": the app's background colour";
        for (engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>()) {
            const engine::Rect box = text->rectTransform()->rect();
            // One unit of slack absorbs rounding in the measured size.
            EXPECT_LE(text->preferredWidth(), box.width + 1) << c.file << ": " << text->name() << " " << text->text;
            EXPECT_LE(text->preferredHeight(), box.height + 1) << c.file << ": " << text->name() << " " << text->text;
        }
        popup->Close();
        engine::Destroy(popup->gameObject());
        // The step lets the destruction take effect before the next popup is built.
        world.Step();
    }
}

} // namespace

} // namespace Runtime_LocalAds_LocalAdsPopupScreenshotTest
