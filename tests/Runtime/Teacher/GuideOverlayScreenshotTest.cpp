/*
 * Plays the lobby guide once per language up to its wait for the continue button, takes a picture
 * of the screen and checks it by counting pixels. The texts are first measured against their
 * rectangles; then BoxOf turns widgets into picture areas, in which the bright and yellow pixels
 * of the glyphs, the pointer and the dotted line are counted. Each language gets a scene of its
 * own, which is destroyed before the next one is built.
 */
#include "GuideOverlayScene.h"

#include "Runtime/Teacher/TeacherController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Runtime_Teacher_GuideOverlayScreenshotTest {

using engine::test::PictureFile;

namespace {

// The code goes into the picture's name and the failure messages, the system language is what the
// application is told, and the texts are passed to the guide.
struct Language {
    const char* code;
    engine::SystemLanguage system;
    GuideTexts texts;
};
// Each description carries a line break of its own, so the fit check measures more than one line
// in every language.
const Language Languages[] = {
    {"en",
     engine::SystemLanguage::English,
     {"Start a battle", "Tap the Battle button\nto fight your first stage.", "Next"}},
    {"kr", engine::SystemLanguage::Korean, {"전투 시작", "전투 버튼을 눌러\n첫 스테이지에 도전하세요.", "다음"}},
    {"jp",
     engine::SystemLanguage::Japanese,
     {"バトル開始", "バトルボタンをタップして\n最初のステージに挑戦しよう。", "次へ"}},
    {"cn", engine::SystemLanguage::ChineseSimplified, {"开始战斗", "点击战斗按钮，\n挑战第一个关卡。", "下一步"}},
    {"tc", engine::SystemLanguage::ChineseTraditional, {"開始戰鬥", "點擊戰鬥按鈕，\n挑戰第一個關卡。", "下一步"}},
    {"id",
     engine::SystemLanguage::Indonesian,
     {"Mulai pertempuran", "Ketuk tombol Battle\nuntuk melawan tahap pertama.", "Lanjut"}},
};

// An object's rectangle on the 1080 x 1920 picture, in pixels from the top left.
struct Box {
    // The first pair is the upper left corner and the second the lower right, with y growing
    // downwards.
    int x0, y0, x1, y1;
};
// Corner 0 is the lower left and corner 2 the upper right. Screen points count y from the bottom,
// so both are flipped and the top edge comes from the high corner. The battle button, 460 x 180
// centred 600 below the middle, becomes x 310 to 770 and y 1470 to 1650.
Box BoxOf(const engine::GameObject& object) {
    engine::Vector3 corners[4];
    object.rectTransform()->GetWorldCorners(corners);
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
            1920 - static_cast<int>(low.y)};
}

// Whether the text fits its rectangle: no line wider than the box, the lines no higher.
bool Fits(const engine::Text& text) {
    // Half a pixel of tolerance keeps rounding in the layout from failing a text that fits
    // exactly. The width is checked line by line, which also catches a line that stays too wide
    // after being laid out for the box.
    const engine::Vector2 box = text.gameObject()->rectTransform()->rect().size();
    if (text.preferredHeight() > box.y + 0.5f) return false;
    for (const engine::TextLine& line : text.Lines(box.x))
        if (line.width > box.x + 0.5f) return false;
    return true;
}

// White glyphs pass, while the description's panel, at about (26, 31, 51), does not.
bool Bright(const PictureFile::Pixel& p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
// The guide's line colour (1, 0.85, 0.2) is about (255, 217, 51) and passes; white fails on its
// blue.
bool Yellow(const PictureFile::Pixel& p) {
    return p.r > 200 && p.g > 150 && p.b < 90;
}

class GuideOverlayScreenshotTest : public testing::Test {
protected:
    GuideOverlayScreenshotTest() { engine::Debug::SetEcho(false); }
    ~GuideOverlayScreenshotTest() override {
        engine::Debug::SetEcho(true);
        // The test changes the system language, so the application is reset for the tests that run
        // after it.
        engine::Application::Reset();
    }

    // With SCREENSHOT_DIR set the pictures go to that folder and can be looked at afterwards;
    // otherwise they go to the test world's own path. A failed screenshot is recorded but does not
    // stop the test, so the caller checks loaded() before it counts pixels.
    PictureFile Shoot(const std::string& name) {
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::filesystem::path path = (folder ? std::filesystem::path(folder) : world.persistentPath()) / name;
        EXPECT_TRUE(engine::Screenshot(path.string()));
        return PictureFile(path);
    }

    engine::test::TestWorld world;
};

} // namespace

TEST_F(GuideOverlayScreenshotTest, TheWaitingStepInEveryLanguage) {
    for (const Language& language : Languages) {
        // Set before the scene is built, so that no part of it starts under the previous turn's
        // language.
        engine::Application::SetSystemLanguage(language.system);
        GuideOverlayScene scene = BuildGuideOverlayScene();
        // One frame fits the canvas to the camera; the guide reads the buttons' positions as soon
        // as Play is called.
        world.Step();
        scene.overlay->Play(LobbyGuide(scene, language.texts));
        ASSERT_TRUE(world.StepUntil([&] { return scene.overlay->button->gameObject()->activeInHierarchy(); }, 300));
        // The button becomes active as the wait is entered, so some more frames pass before the
        // screen is measured.
        world.Step(20);
        for (const engine::Text* text :
             {scene.overlay->title.get(), scene.overlay->discription.get(), scene.overlay->buttonText.get()})
            EXPECT_TRUE(Fits(*text)) << language.code << ": \"" << text->text << "\"";

        const PictureFile shot = Shoot(std::string("guide_overlay_") + language.code + ".png");
        ASSERT_TRUE(shot.loaded());
        const Box description = BoxOf(*scene.overlay->discription->gameObject());
        const Box title = BoxOf(*scene.overlay->title->gameObject());
        // The minimum shows that glyphs were drawn inside the box, not which ones.
        EXPECT_GT(shot.Count(description.x0, description.y0, description.x1, description.y1, Bright), 300)
            << language.code << ": the description's glyphs";
        EXPECT_GT(shot.Count(title.x0, title.y0, title.x1, title.y1, Bright), 200) << language.code;
        const Box pointer = BoxOf(*scene.overlay->pointer->gameObject());
        // The pointer is the yellow pointing hand with its white light.
        EXPECT_GT(shot.Count(pointer.x0, pointer.y0, pointer.x1, pointer.y1,
                             [](const PictureFile::Pixel& p) { return Yellow(p) || Bright(p); }),
                  20)
            << language.code << ": the pointer's picture";
        // The dotted line runs from the description down to the battle button: dots and gaps.
        const Box back = BoxOf(*scene.overlay->discriptionBack->gameObject());
        // The area runs from the panel's left and lower edges to the picture's right edge and the
        // button's top: x 90 to 1080, y 690 to 1470. The pointer, 150 high and centred on the
        // button, begins at 1485, so its yellow is not counted as dots.
        const Box battle = BoxOf(*scene.battleButton);
        EXPECT_GT(shot.Count(back.x0, back.y1, 1080, battle.y0, Yellow), 400) << language.code << ": the dots";
        EXPECT_LT(shot.Count(back.x0, back.y1, 1080, battle.y0, Yellow), 20000) << language.code << ": and gaps";

        // The sequence is ended before the objects its steps work on are destroyed.
        scene.overlay->Skip();
        // The notifier and the camera are listed beside the canvas because destroying the canvas
        // does not take them along. The frame after it passes before objects of the same names are
        // built again.
        for (engine::GameObject* root :
             {scene.canvas->gameObject(), scene.touch->gameObject(), engine::GameObject::Find("Main Camera")})
            engine::Destroy(root);
        world.Step();
    }
}

} // namespace Runtime_Teacher_GuideOverlayScreenshotTest
