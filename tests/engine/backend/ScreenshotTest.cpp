#include "engine/backend/Screenshot.h"

#include "PictureFile.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

using test::PictureFile;
using Pixel = PictureFile::Pixel;

bool Background(const Pixel& p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

// A world seen by a camera 9.6 units high (100 screen pixels a unit, the origin at the screen's
// centre) over a black background, with an overlay canvas of the reference size.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = Color::black;
        GameObject* canvasObject = GameObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        canvas = canvasObject->transform();
    }

    // A rectangle centred at `centre` (canvas units from the middle of the screen).
    GameObject* UiRect(const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* o = GameObject::CreateRect(name, canvas);
        o->rectTransform()->SetAnchoredPosition(centre);
        o->rectTransform()->SetSizeDelta(size);
        return o;
    }

    Text* AddText(const std::string& name, const std::string& content, Vector2 centre) {
        Text* text = UiRect(name, centre, {800, 160})->AddComponent<Text>();
        text->text = content;
        text->fontSize = 90;
        text->alignment = TextAnchor::MiddleCenter;
        return text;
    }

    PictureFile Shoot(const std::string& name) {
        world.Step();
        const auto path = world.persistentPath() / name;
        EXPECT_TRUE(Screenshot(path.string()));
        return PictureFile(path);
    }

    test::TestWorld world;
    Transform* canvas = nullptr;
};

TEST_F(ScreenshotTest, SpriteFillAndTextsAppearWhereTheyStand) {
    const auto picture = world.persistentPath() / "halves.png";
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {255, 0, 0, 255}, {0, 0, 255, 255}));
    auto sprite = Sprite::Create("Halves", {100, 100});
    sprite->path = picture.string();
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetPosition({-3, 5, 0});
    plain->AddComponent<SpriteRenderer>()->sprite = sprite;
    GameObject* flipped = GameObject::Create("Flipped");
    flipped->transform()->SetPosition({3, 5, 0});
    auto* flippedRenderer = flipped->AddComponent<SpriteRenderer>();
    flippedRenderer->sprite = sprite;
    flippedRenderer->flipX = true;
    flippedRenderer->color = {1, 1, 1, 0.5f};

    Image* bar = UiRect("Bar", {0, 0}, {400, 100})->AddComponent<Image>();
    bar->color = Color::green;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    AddText("Korean", "안녕하세요", {0, 300});
    AddText("Japanese", "こんにちは", {0, -300});

    const PictureFile shot = Shoot("frame.png");
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);

    struct Case {
        const char* what;
        int x, y; // from the top left
        bool (*expected)(const Pixel&);
    };
    const Case cases[] = {
        {"sprite's left half is red", 215, 460, [](const Pixel& p) { return p.r > 240 && p.b < 16; }},
        {"sprite's right half is blue", 265, 460, [](const Pixel& p) { return p.b > 240 && p.r < 16; }},
        {"flipped sprite shows blue on the left, at half alpha", 815, 460,
         [](const Pixel& p) { return p.b > 110 && p.b < 145 && p.r < 16; }},
        {"flipped sprite shows red on the right", 865, 460, [](const Pixel& p) { return p.r > 110 && p.b < 16; }},
        {"filled half of the bar is green", 440, 960, [](const Pixel& p) { return p.g > 240 && p.r < 16; }},
        {"empty half of the bar is not drawn", 640, 960, Background},
        {"outside the sprites is background", 540, 200, Background},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.expected(shot.At(c.x, c.y))) << c.what;

    // The text rectangles: 800 x 160 around (540, 660) and (540, 1260).
    auto glyph = [](const Pixel& p) { return p.r > 128 && p.g > 128 && p.b > 128; };
    const int korean = shot.Count(140, 580, 940, 740, glyph);
    const int japanese = shot.Count(140, 1180, 940, 1340, glyph);
    EXPECT_GT(korean, 2000);
    EXPECT_GT(japanese, 2000);
    EXPECT_EQ(shot.Count(0, 580, 140, 740, glyph), 0) << "the centred text stays inside its rectangle";
}

TEST_F(ScreenshotTest, ASpriteWhosePictureLivesInMemoryIsDrawnFromItsBytes) {
    const auto picture = world.persistentPath() / "halves.png";
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {255, 0, 0, 255}, {0, 0, 255, 255}));
    std::ifstream in(picture, std::ios::binary);
    auto sprite = Sprite::Create("Halves", {100, 100});
    sprite->data =
        std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    sprite->path = "art.bundle:Assets/Halves.png";
    GameObject::Create("Plain")->AddComponent<SpriteRenderer>()->sprite = sprite;
    const PictureFile shot = Shoot("memory.png");
    EXPECT_TRUE(shot.At(515, 960).r > 240) << "left half red";
    EXPECT_TRUE(shot.At(565, 960).b > 240) << "right half blue";
}

TEST_F(ScreenshotTest, ThePictureIsTheSameOnEveryRun) {
    AddText("Mixed", "<color=#FF0000>赤</color> Halo <size=40>small</size> 你好", {0, 0});
    Image* ring = UiRect("Ring", {0, 400}, {300, 300})->AddComponent<Image>();
    ring->type = ImageType::Filled;
    ring->SetFillAmount(0.3f);
    world.Step();
    std::string first, second;
    for (std::string* bytes : {&first, &second}) {
        const auto path = world.persistentPath() / "again.png";
        ASSERT_TRUE(Screenshot(path.string()));
        std::ifstream in(path, std::ios::binary);
        bytes->assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(ScreenshotTest, RichTextColoursAndTheGreyMaterialShow) {
    AddText("Warning", "<color=#FF0000>경고</color>", {0, 300});
    Image* greyed = UiRect("Greyed", {0, -300}, {200, 200})->AddComponent<Image>();
    greyed->color = Color::red;
    greyed->material = std::make_shared<Material>("UI/Grayscale");

    const PictureFile shot = Shoot("rich.png");
    auto red = [](const Pixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    EXPECT_GT(shot.Count(140, 580, 940, 740, red), 1000);
    const Pixel grey = shot.At(540, 1260);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 76, 2); // red's luma
}

TEST_F(ScreenshotTest, LinesAreDrawnWithTheirWidthAndColours) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-4, -5, 0}, {4, -5, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = Color::red;
    line->endColor = Color::blue;

    const PictureFile shot = Shoot("line.png");
    // y = -5 is 500 pixels below the centre: row 1460; the line is 50 pixels thick.
    const Pixel start = shot.At(150, 1460), end = shot.At(930, 1460);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 40);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 40);
    EXPECT_TRUE(Background(shot.At(540, 1500)));
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAnError) {
    LogCapture log;
    EXPECT_FALSE(Screenshot((world.persistentPath() / "missing" / "folder" / "x.png").string()));
    EXPECT_EQ(log.Count(LogType::Error, "Screenshot"), 1);
}

} // namespace
} // namespace engine
