/*
 * Draws whole scenes into PNG files and checks single pixels, counts and bounds in them, so that
 * sprites, texts, lines, outlines, canvases and render textures are tested through the complete
 * path to the picture. The fixture sets up a main camera and a canvas; a test adds its objects,
 * and Shoot advances the world, writes the picture and loads it. The positions checked follow from
 * one scale: 100 pixels to a world unit, one pixel to a canvas unit, with the origin at pixel
 * (540, 960). World and canvas count y upwards, picture rows downwards.
 */
#include "engine/backend/Screenshot.h"

#include "PictureFile.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::engine_backend_ScreenshotTest {
namespace {

using test::PictureFile;
using Pixel = PictureFile::Pixel;

bool Background(const Pixel& p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

// The limits are wide so that softened edges of glyphs and shapes still count as red.
bool Red(const Pixel& p) {
    return p.r > 128 && p.g < 64 && p.b < 64;
}

// The bounds of the pixels that hold, from the top left; all -1 when none does.
struct Bounds {
    int left = -1, top = -1, right = -1, bottom = -1;
    // Both ends belong to the bounds, hence the + 1. With nothing found this gives 1 and not 0, so
    // a caller has to look at left first.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};
template <class Predicate> Bounds BoundsOf(const PictureFile& shot, Predicate predicate) {
    Bounds b;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!predicate(shot.At(x, y))) continue;
            if (b.left < 0 || x < b.left) b.left = x;
            // Rows are visited from the top, so the first hit fixes the top and the latest one is
            // the bottom. Left and right can move either way in each row and need a comparison.
            if (b.top < 0) b.top = y;
            b.right = std::max(b.right, x);
            b.bottom = y;
        }
    }
    return b;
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
        // The size is half the height of the view: 2 * 9.6 = 19.2 units over 1920 rows make 100
        // pixels a unit.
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
        // A centre of (0, 300) lands on row 960 - 300 = 660.
        o->rectTransform()->SetAnchoredPosition(centre);
        o->rectTransform()->SetSizeDelta(size);
        return o;
    }

    Text* AddText(const std::string& name, const std::string& content, Vector2 centre) {
        // The tests count glyph pixels in exactly this box: 140 to 940 across and 80 rows above
        // and below the centre. A change of size here has to be followed there.
        Text* text = UiRect(name, centre, {800, 160})->AddComponent<Text>();
        text->text = content;
        text->fontSize = 90;
        text->alignment = TextAnchor::MiddleCenter;
        return text;
    }

    PictureFile Shoot(const std::string& name) {
        // The step comes first so that objects and values set since the last picture are taken up
        // before drawing.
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
    // The sprite is one unit wide, so it covers columns 190 to 290 and rows 410 to 510. Columns
    // 215 and 265 are the middles of its two halves.
    plain->transform()->SetPosition({-3, 5, 0});
    plain->AddComponent<SpriteRenderer>()->sprite = sprite;
    GameObject* flipped = GameObject::Create("Flipped");
    flipped->transform()->SetPosition({3, 5, 0});
    auto* flippedRenderer = flipped->AddComponent<SpriteRenderer>();
    flippedRenderer->sprite = sprite;
    flippedRenderer->flipX = true;
    // Half alpha over the black background gives about 128, which is why the checks accept 110 to
    // 145.
    flippedRenderer->color = {1, 1, 1, 0.5f};

    Image* bar = UiRect("Bar", {0, 0}, {400, 100})->AddComponent<Image>();
    bar->color = Color::green;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar runs from column 340 to 740. Filled by half from the left it ends at 540, so column
    // 440 is green and 640 stays empty.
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
    // The limits are left, top, right and bottom. The count only has to show that a good amount of
    // glyph is there, as its exact value depends on the font.
    const int korean = shot.Count(140, 580, 940, 740, glyph);
    const int japanese = shot.Count(140, 1180, 940, 1340, glyph);
    EXPECT_GT(korean, 2000);
    EXPECT_GT(japanese, 2000);
    EXPECT_EQ(shot.Count(0, 580, 140, 740, glyph), 0) << "the centred text stays inside its rectangle";
}

// The file decodes to exactly the pixels drawn, which the checks read without decoding it; once the
// file is written again by something else, the checks read the file.
TEST_F(ScreenshotTest, TheFileHoldsThePixelsDrawnWhichTheChecksReadUntilItChanges) {
    const auto picture = world.persistentPath() / "halves.png";
    // The red half is half transparent, so blended pixels are compared as well as opaque ones.
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {255, 0, 0, 128}, {0, 0, 255, 255}));
    auto sprite = Sprite::Create("Halves", {100, 100});
    sprite->path = picture.string();
    GameObject::Create("Plain")->AddComponent<SpriteRenderer>()->sprite = sprite;
    AddText("Mixed", "Halo 你好", {0, 300});
    const auto path = world.persistentPath() / "drawn.png";
    const PictureFile drawn = Shoot("drawn.png");
    // Read from the file itself, whereas the picture from Shoot may use the pixels kept in memory.
    // Comparing the two tests the writing.
    const PictureFile decoded = PictureFile::Decoded(path);
    ASSERT_TRUE(drawn.loaded());
    ASSERT_TRUE(decoded.loaded());
    ASSERT_EQ(decoded.width(), drawn.width());
    ASSERT_EQ(decoded.height(), drawn.height());
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const Pixel a = drawn.At(x, y), b = decoded.At(x, y);
            different += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(different, 0);
    // Two black pictures would also be equal, so this makes sure something was drawn. Red at alpha
    // 128 over black is about 128.
    EXPECT_GT(drawn.At(515, 960).r, 100) << "the sprite is in the picture";

    ASSERT_NE(LastScreenshot(path.string()), nullptr);
    EXPECT_EQ(LastScreenshot((world.persistentPath() / "other.png").string()), nullptr);
    ASSERT_TRUE(PictureFile::WriteHalves(path, 10, 10, {0, 255, 0, 255}, {0, 255, 0, 255}));
    // The time is moved on because the new file may carry the same time as the screenshot it
    // replaces.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(LastScreenshot(path.string()), nullptr);
    EXPECT_EQ(PictureFile(path).width(), 10) << "the file written over is read";
}

// A sprite's file replaced between two screenshots (as a patch replaces it) shows its new picture.
TEST_F(ScreenshotTest, ASpriteFileReplacedBetweenScreenshotsIsDrawnAsItIsNow) {
    const auto picture = world.persistentPath() / "patched.png";
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {255, 0, 0, 255}, {255, 0, 0, 255}));
    auto sprite = Sprite::Create("Patched", {100, 100});
    sprite->path = picture.string();
    GameObject::Create("Plain")->AddComponent<SpriteRenderer>()->sprite = sprite;
    // This first picture also makes the renderer load the red file. Without it the replacement
    // would meet nothing loaded earlier and the test would prove little.
    EXPECT_GT(Shoot("before.png").At(540, 960).r, 240);
    const auto stamp = std::filesystem::last_write_time(picture);
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {0, 255, 0, 255}, {0, 255, 0, 255}));
    // The new file has the same dimensions, and its time might equal the old one, so a clearly
    // later time marks it as changed.
    std::filesystem::last_write_time(picture, stamp + std::chrono::seconds(2));
    const Pixel after = Shoot("after.png").At(540, 960);
    EXPECT_GT(after.g, 240);
    EXPECT_LT(after.r, 16);
}

TEST_F(ScreenshotTest, ATallTextBoxDrawsItsLinesAndNothingBesideThem) {
    Text* text = UiRect("Tall", {0, 0}, {920, 720})->AddComponent<Text>();
    text->text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho";
    text->fontSize = 30;
    text->alignment = TextAnchor::UpperLeft;
    const PictureFile shot = Shoot("tall.png");
    ASSERT_TRUE(shot.loaded());
    // The width of the first line when the text is wrapped at the box's 920 units, which tells
    // where its glyphs must end.
    const float firstLine = text->Lines(920)[0].width;
    auto glyph = [](const Pixel& p) { return p.r > 128 && p.g > 128 && p.b > 128; };
    // The box spans 80 to 1000 across and 600 to 1320 down; its first line runs from 80.
    EXPECT_GT(shot.Count(80, 600, 80 + static_cast<int>(firstLine), 650, glyph), 100);
    // The strip starts 8 pixels after the first line's end and covers all rows of the box. The
    // text must therefore keep its first line about as long as its longest; a longer later line
    // would fail here.
    EXPECT_EQ(shot.Count(80 + static_cast<int>(firstLine) + 8, 600, 1000, 1320, glyph), 0);
}

TEST_F(ScreenshotTest, ASpriteWhosePictureLivesInMemoryIsDrawnFromItsBytes) {
    const auto picture = world.persistentPath() / "halves.png";
    ASSERT_TRUE(PictureFile::WriteHalves(picture, 100, 100, {255, 0, 0, 255}, {0, 0, 255, 255}));
    std::ifstream in(picture, std::ios::binary);
    auto sprite = Sprite::Create("Halves", {100, 100});
    sprite->data =
        std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The path names an entry within a bundle and no file in the test's folder, so the picture can
    // only come from the bytes in data.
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
    // The world advances once, before both pictures, so they show the same state and any
    // difference would come from drawing or writing.
    world.Step();
    std::string first, second;
    for (std::string* bytes : {&first, &second}) {
        const auto path = world.persistentPath() / "again.png";
        ASSERT_TRUE(Screenshot(path.string()));
        std::ifstream in(path, std::ios::binary);
        // The empty braces stand for the end iterator, so the whole file is read. The second round
        // writes over the first file, whose bytes are already kept.
        bytes->assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(ScreenshotTest, RichTextColoursAndTheGreyMaterialShow) {
    AddText("Warning", "<color=#FF0000>경고</color>", {0, 300});
    Image* greyed = UiRect("Greyed", {0, -300}, {200, 200})->AddComponent<Image>();
    // The material has to turn this red into its luma, 0.299 * 255 = 76, equal in all three
    // channels.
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
    // The line runs from column 140 to 940 and its colour shifts along it, so 10 pixels from each
    // end it is still almost pure red or blue.
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 40);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 40);
    // The line's 50 pixels cover rows 1435 to 1485; row 1500 is 15 pixels below them.
    EXPECT_TRUE(Background(shot.At(540, 1500)));
}

TEST_F(ScreenshotTest, AnOutlineDrawsTheGraphicsShapeBeneathItMovedByItsDistance) {
    // A 200 x 200 white square in the middle (440..640 across, 860..1060 down), outlined 12 units wide.
    GameObject* square = UiRect("Square", {0, 0}, {200, 200});
    square->AddComponent<Image>();
    auto* outline = square->AddComponent<Outline>();
    outline->effectColor = Color::red;
    // Moved 12 pixels each way, the copies reach from 428 to 652 across and from 848 to 1072 down.
    // Column 433 is in the band, 420 outside it.
    outline->effectDistance = {12, 12};
    GameObject* faded = UiRect("Faded", {0, 500}, {200, 200});
    faded->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
    auto* fadedOutline = faded->AddComponent<Outline>();
    fadedOutline->effectColor = Color::red;
    // This square covers rows 360 to 560. Near its outer corner, at (430, 352), one moved copy
    // lies alone, so its red is about 128; where copies overlap it would be stronger.
    fadedOutline->effectDistance = {12, 12};
    GameObject* off = UiRect("Off", {0, -500}, {200, 200});
    off->AddComponent<Image>();
    auto* offOutline = off->AddComponent<Outline>();
    offOutline->effectColor = Color::red;
    // Its other settings match those of the first outline, so column 433 on row 1460 would be red
    // if it were drawn.
    offOutline->SetEnabled(false);

    const PictureFile shot = Shoot("outline.png");
    struct Case {
        const char* what;
        int x, y;
        bool (*expected)(const Pixel&);
    };
    auto white = [](const Pixel& p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    const Case cases[] = {
        {"the graphic stays above its outline", 540, 960, white},
        {"left band", 433, 960, Red},
        {"right band", 647, 960, Red},
        {"top band", 540, 853, Red},
        {"bottom band", 540, 1067, Red},
        {"corner", 430, 850, Red},
        {"beyond the distance", 420, 960, Background},
        {"beyond the distance below", 540, 1080, Background},
        {"with the graphic's alpha a single copy is half as strong", 430, 352,
         [](const Pixel& p) { return p.r > 110 && p.r < 145 && p.g < 16; }},
        {"a disabled outline draws nothing", 433, 1460, Background},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.expected(shot.At(c.x, c.y))) << c.what;
}

TEST_F(ScreenshotTest, AnOutlinedTextShowsItsGlyphsInTheEffectColour) {
    Text* text = AddText("Title", "OUTLINE", {0, 0});
    auto* outline = text->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::green;
    outline->effectDistance = {5, -5};

    const PictureFile shot = Shoot("outlined-text.png");
    auto green = [](const Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    auto white = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int edges = shot.Count(140, 880, 940, 1040, green);
    EXPECT_GT(edges, 1000) << "green around the glyphs";
    // A third of the box is 42 666 pixels. A copy drawn as a filled rectangle would exceed that,
    // while glyph strokes stay well below.
    EXPECT_LT(edges, 800 * 160 / 3) << "the glyphs' shape, not their rectangle";
    EXPECT_GT(shot.Count(140, 880, 940, 1040, white), 2000) << "the white glyphs above";
}

TEST_F(ScreenshotTest, ATextMeshStandsInTheWorldThroughTheCamera) {
    // 100 screen pixels a unit: a line of size 10 at character size 1 is about 100 pixels high.
    GameObject* centred = GameObject::Create("Centred");
    centred->transform()->SetPosition({0, 5, 0});
    auto* mesh = centred->AddComponent<TextMesh>();
    mesh->text = "TEXT";
    mesh->color = Color::red;
    mesh->anchor = TextAnchor::MiddleCenter;

    GameObject* korean = GameObject::Create("Korean");
    korean->transform()->SetPosition({0, -5, 0});
    auto* score = korean->AddComponent<TextMesh>();
    score->text = "점수 100";
    score->color = Color::green;
    score->anchor = TextAnchor::MiddleCenter;

    const PictureFile first = Shoot("mesh.png");
    EXPECT_GT(first.Count(140, 1360, 940, 1560, [](const Pixel& p) { return p.g > 200 && p.r < 60; }), 1000)
        << "Hangul glyphs are drawn";
    // Hidden for the pictures that follow. The first one is already loaded, and green does not
    // pass the Red check, so the bounds taken from it are those of the red text alone.
    korean->SetActive(false);
    const Bounds normal = BoundsOf(first, Red);
    // Without a red pixel all bounds are -1 and the sizes below would mean nothing, so the test
    // ends here in that case.
    ASSERT_GE(normal.left, 0);
    EXPECT_NEAR(normal.centreX(), 540, 6) << "anchored at its middle on x 0";
    EXPECT_NEAR(normal.centreY(), 460, 20) << "and on y 5";
    EXPECT_GT(normal.height(), 50);
    EXPECT_LT(normal.height(), 110);

    // The anchor is the text's middle, so doubling the scale doubles width and height but leaves
    // the centre on column 540. The ratios get some room because edges fall on whole pixels.
    centred->transform()->SetLocalScale({2, 2, 1});
    const Bounds doubled = BoundsOf(Shoot("mesh-scaled.png"), Red);
    EXPECT_NEAR(static_cast<float>(doubled.height()) / static_cast<float>(normal.height()), 2.0f, 0.15f);
    EXPECT_NEAR(static_cast<float>(doubled.width()) / static_cast<float>(normal.width()), 2.0f, 0.15f);
    EXPECT_NEAR(doubled.centreX(), 540, 8);

    centred->transform()->SetLocalScale({1, 1, 1});
    // Anchored at its lower left, the text extends to the right of and above the object's point,
    // so that point limits it on the left and below.
    mesh->anchor = TextAnchor::LowerLeft;
    Camera::main()->transform()->SetPosition({1, 0, -10});
    const Bounds moved = BoundsOf(Shoot("mesh-moved.png"), Red);
    // The object's point (0, 5) is at (440, 460) with the camera one unit to the right.
    EXPECT_GE(moved.left, 440);
    EXPECT_LT(moved.left, 460);
    EXPECT_LE(moved.bottom, 460);
    EXPECT_GT(moved.bottom, 420);
    // Neither the anchor nor the camera's sideways move may change the size of the text.
    EXPECT_NEAR(moved.width(), normal.width(), 2);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAnError) {
    // Created before the call so that the error is caught when it is logged.
    LogCapture log;
    EXPECT_FALSE(Screenshot((world.persistentPath() / "missing" / "folder" / "x.png").string()));
    EXPECT_EQ(log.Count(LogType::Error, "Screenshot"), 1);
}

TEST_F(ScreenshotTest, ADottedLineIsDrawnAsItsDotsWithGapsBetween) {
    GameObject* o = GameObject::Create("Dots");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-4, 0, 0}, {4, 0, 0}});
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color::red;
    line->material = std::make_shared<Material>("KesUtil/DottedLine");
    line->material->SetFloat("_RepeatCount", 10);
    // A spacing of 1 makes a gap as long as a dot: 800 pixels / 10 repeats = 80, split into 40 and
    // 40.
    line->material->SetFloat("_Spacing", 1);

    const PictureFile shot = Shoot("dotted_line.png");
    // 800 pixels in 10 periods of an 40-pixel dot and a 40-pixel gap, from x = 140, on row 960.
    int dots = 0;
    bool inDot = false;
    // Starts 10 pixels before the line, so that the first dot too is entered from the background.
    // A dot is counted on the change from not red to red, whatever its length.
    for (int x = 130; x < 950; ++x) {
        const bool red = Red(shot.At(x, 960));
        if (red && !inDot) ++dots;
        inDot = red;
    }
    EXPECT_EQ(dots, 10);
    // The first dot covers columns 140 to 180 and the first gap 180 to 220; these are their
    // middles.
    EXPECT_TRUE(Red(shot.At(160, 960)));
    EXPECT_TRUE(Background(shot.At(200, 960)));
}

TEST_F(ScreenshotTest, ACameraCanvasTakesItsPlaceAmongTheCamerasRenderersBySortingOrder) {
    auto* cameraCanvas = canvas->gameObject()->GetComponent<Canvas>();
    // The canvas now belongs to the main camera, so its sorting order is weighed against that of
    // the lines in the world.
    cameraCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    cameraCanvas->worldCamera = Camera::main();
    cameraCanvas->planeDistance = 10;
    cameraCanvas->SetSortingOrder(5);
    UiRect("Panel", {0, 0}, {600, 600})->AddComponent<Image>()->color = Color::blue;
    const auto line = [](const char* name, float y, int order) {
        auto* drawn = GameObject::Create(name)->AddComponent<LineRenderer>();
        drawn->SetPositions({{-2, y, 0}, {2, y, 0}});
        drawn->startWidth = drawn->endWidth = 0.4f;
        drawn->startColor = drawn->endColor = Color::red;
        drawn->sortingOrder = order;
    };
    // The lines lie on rows 860, 960 and 1060, each 40 pixels thick and within the panel, which
    // covers rows 660 to 1260. Each one therefore shows whether it or the panel was drawn later.
    line("Behind", 1, 4);
    line("Level", 0, 5);
    line("Above", -1, 6);

    const PictureFile shot = Shoot("camera_canvas_order.png");
    EXPECT_FALSE(Red(shot.At(540, 860))) << "a lower order is behind the canvas";
    EXPECT_TRUE(Red(shot.At(540, 960))) << "the same order is in front of it";
    EXPECT_TRUE(Red(shot.At(540, 1060))) << "a higher order is in front of it";
    // No line reaches row 760, so blue here proves the panel was drawn; without it the hidden line
    // could be missing for another reason.
    EXPECT_GT(shot.At(540, 760).b, 200);
}

// A second world far from the first, seen by a camera that draws into a texture of 200 x 100 pixels
// (2 units high, so 50 pixels a unit), shown by a raw image twice that size in the middle of the
// screen: a red unit square on the layer the camera sees, a blue one beside it on another layer.
TEST_F(ScreenshotTest, ACameraDrawsTheLayersOfItsMaskIntoItsTextureWhichARawImageShows) {
    // Layer numbers are bit positions in a culling mask: layer 9 is 1 << 9 = 512.
    constexpr int Seen = 9, Unseen = 10;
    const auto red = world.persistentPath() / "red.png", blue = world.persistentPath() / "blue.png";
    ASSERT_TRUE(PictureFile::WriteHalves(red, 100, 100, {255, 0, 0, 255}, {255, 0, 0, 255}));
    ASSERT_TRUE(PictureFile::WriteHalves(blue, 100, 100, {0, 0, 255, 255}, {0, 0, 255, 255}));
    const auto square = [](const std::filesystem::path& picture, Vector3 at, int layer) {
        auto sprite = Sprite::Create(picture.stem().string(), {100, 100});
        sprite->path = picture.string();
        GameObject* object = GameObject::Create(picture.stem().string());
        object->layer = layer;
        object->transform()->SetPosition(at);
        object->AddComponent<SpriteRenderer>()->sprite = sprite;
        return object;
    };
    square(red, {1000, 0, 0}, Seen);
    // It touches the red square's right side. If it were drawn, it would cover columns 590 to 690
    // of the screen, so the check at column 640 looks at its middle.
    square(blue, {1001, 0, 0}, Unseen);
    // On the main camera's screen at its centre, but on the layer that camera leaves out.
    square(blue, {0, 5, 0}, Seen);
    // Clears the one bit and keeps all other layers, so the main camera still draws the canvas and
    // anything else.
    Camera::main()->cullingMask = Camera::Everything & ~(1 << Seen);

    GameObject* eye = GameObject::Create("Preview Camera");
    eye->transform()->SetPosition({1000, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::green;
    camera->cullingMask = 1 << Seen;
    // With a texture as its target the camera takes its size and aspect from that texture, 200 /
    // 100 = 2, and not from the screen.
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100, "Preview");
    ASSERT_EQ(camera->pixelWidth(), 200);
    ASSERT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The view covers columns 340 to 740 and rows 860 to 1060, so one texture pixel becomes 2 x 2
    // screen pixels.
    auto* view = UiRect("View", {0, 0}, {400, 200})->AddComponent<RawImage>();
    view->texture = camera->targetTexture;

    const PictureFile shot = Shoot("target.png");
    ASSERT_TRUE(shot.loaded());
    struct Case {
        const char* what;
        int x, y; // from the top left
        bool (*expected)(const Pixel&);
    };
    const Case cases[] = {
        {"the red square in the middle of the view", 540, 960, Red},
        {"its edge, 50 pixels from the middle", 585, 960, Red},
        {"the camera's background beside it", 620, 960, [](const Pixel& p) { return p.g > 240 && p.r < 16; }},
        {"no blue square of the other layer", 640, 960, [](const Pixel& p) { return p.g > 240 && p.b < 16; }},
        {"the screen's own background outside the view", 300, 960, Background},
        {"the main camera leaves the seen layer out", 540, 460, Background},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.expected(shot.At(c.x, c.y))) << c.what;
    const Bounds shown = BoundsOf(shot, Red);
    // 50 texture pixels * 2 = 100. Exact equality also shows that the enlargement adds no red at
    // the edges.
    EXPECT_EQ(shown.width(), 100) << "a unit is 50 texture pixels, shown twice as large";
    EXPECT_EQ(shown.height(), 100);
}

TEST_F(ScreenshotTest, ARawImageWhoseCameraIsOffKeepsNothingInAFreshPicture) {
    GameObject* eye = GameObject::Create("Preview Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::green;
    camera->targetTexture = std::make_shared<RenderTexture>(64, 64, "Preview");
    UiRect("View", {0, 0}, {400, 400})->AddComponent<RawImage>()->texture = camera->targetTexture;
    // Switched off before the first picture, so this camera gets no chance to clear the texture to
    // green.
    eye->SetActive(false);
    const PictureFile shot = Shoot("off.png");
    EXPECT_TRUE(Background(shot.At(540, 960))) << "nothing was drawn into the texture";
    // The view reaches from row 760 to 1160. Row 300 is outside it and must show the main camera's
    // black, not the other camera's green.
    EXPECT_TRUE(Background(shot.At(540, 300))) << "and the screen keeps the main camera's world";
}

} // namespace
} // namespace engine::engine_backend_ScreenshotTest
