/*
 * Enters three coloured screens, takes a picture, goes back once and takes another, comparing
 * single pixels with the screens' panel colours. The second picture has to show the middle screen
 * where the popup was, which proves that the popup is really gone from the rendered frame and not
 * just from the stack.
 */
#include "FlowScreen.h"
#include "FlowTestScreens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Runtime_UIFlow_UIFlowScreenshotTest {

using engine::test::PictureFile;
using KesUtil::UIFlow::CloseMode;
using KesUtil::UIFlow::OpenMode;

namespace {

using UIFlowScreenshotTest = FlowTest;

// Each channel may differ by less than 6 of 255; alpha is ignored. A red of 0.85 is 216.75, so 211
// to 222 pass.
bool Shows(const PictureFile::Pixel& pixel, const engine::Color& color) {
    const auto near = [](int channel, float expected) { return std::abs(channel - expected * 255) < 6; };
    return near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
}

TEST_F(UIFlowScreenshotTest, ThreeScreensBeforeAndAfterABack) {
    const FlowTestScreens screens = BuildFlowTestScreens();
    flow.Enter(screens.home, OpenMode::Change);
    flow.Enter(screens.shop, OpenMode::Change);
    flow.Enter(screens.detail, OpenMode::Overlap);
    // Lets the opening animations run out before the picture is taken.
    world.Step(40);

    const PictureFile before = Shoot("uiflow_three_screens_before_back.png");
    // Fatal, as the pixel reads below need a loaded picture.
    ASSERT_TRUE(before.loaded());
    struct Case {
        const char* what;
        int x, y;
        engine::Color color;
    };
    const Case beforeBack[] = {
        {"the detail popup in the middle", 540, 1400, FlowTestScreens::DetailColor},
        {"the shop around it", 540, 150, FlowTestScreens::ShopColor},
        {"the shop beside it", 40, 960, FlowTestScreens::ShopColor},
    };
    for (const Case& c : beforeBack)
        EXPECT_TRUE(Shows(before.At(c.x, c.y), c.color)) << c.what;

    flow.Back(CloseMode::Disable);
    EXPECT_EQ(flow.CurrentUI(), screens.shop) << "the shop is current while the popup slides away";
    world.Step(40);
    const PictureFile after = Shoot("uiflow_three_screens_after_back.png");
    ASSERT_TRUE(after.loaded());
    const Case afterBack[] = {
        {"the shop where the popup was", 540, 1400, FlowTestScreens::ShopColor},
        {"the shop at the top", 540, 150, FlowTestScreens::ShopColor},
    };
    for (const Case& c : afterBack)
        EXPECT_TRUE(Shows(after.At(c.x, c.y), c.color)) << c.what;
    // Home was closed when the shop was entered, and one back does not reach it.
    EXPECT_FALSE(screens.detail->gameObject()->activeSelf());
    EXPECT_FALSE(screens.home->gameObject()->activeSelf());
}

} // namespace

} // namespace Runtime_UIFlow_UIFlowScreenshotTest
