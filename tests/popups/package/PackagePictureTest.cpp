// The package window's three tabs and the first-purchase screen in every language: each shown text
// fits its box and everything drawn lies on the screen. The pictures (Korean and English) are for a
// person to look at, in the build folder's "screenshots/package".
#include "../shop/PictureChecks.h"
#include "PackageTest.h"

#include <filesystem>

namespace popups_package_PackagePictureTest {

namespace {

using shop::test::PictureView;

class PackagePictureTest : public package::test::PackageTest {};

TEST_F(PackagePictureTest, EachTabAndTheFirstPurchaseScreenFitTheirTextsOnTheScreenInEveryLanguage) {
    data().heroList[2]->isOwn = false;
    flags = {true, false, false, false, true, false};
    StartLobby();
    OpenFromTopBar();
    Queued();
    world.Step();
    const auto tab = [this](int index) {
        return [this, index] {
            Toggle(index).SetIsOn(true);
            Queued();
        };
    };
    const auto texts = [](int index) {
        return [index] {
            const PackageTabPopup& shown = Tab(index);
            const PackageTabPopup::Tab& row = PackageTabPopup::Tabs[static_cast<std::size_t>(index)];
            return std::vector<const engine::Text*>{
                TextOf(shown, row.texts[0].textBox), TextOf(shown, row.texts[1].textBox),
                TextOf(shown, row.firstBuyLabel + 1), TextOf(packages(), 0), TextOf(packages(), 1 + index)};
        };
    };
    auto& first = Named<FirstRewardPopup>("FirstRewardPopup");
    const PictureView views[] = {
        {"Beginner", tab(0), [] {}, "PackagePopup", texts(0)},
        {"Daily", tab(1), [] {}, "PackagePopup", texts(1)},
        {"Weekly", tab(2), [] {}, "PackagePopup", texts(2)},
        {"FirstReward", [&first] { first.SetOpenPopUp(); }, [&first] { first.SetClosePopUp(0); }, "FirstRewardPopup",
         [&first] {
             return std::vector<const engine::Text*>{TextOf(first, 0), TextOf(first, 1), TextOf(first, 2)};
         }},
    };
    shop::test::CheckViewsInEveryLanguage(
        views, ScreenshotFolder("package"), "Package", [this](int frames) { world.Step(frames); }, 3);
}

} // namespace

} // namespace popups_package_PackagePictureTest
