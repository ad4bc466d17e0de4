#include "engine/backend/FontTextMetrics.h"

#include "PictureFile.h"
#include "engine/backend/FontLibrary.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/TextRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::engine_backend_FontTextMetricsTest {
namespace {

using test::PictureFile;

const char* const Japanese = "今週のメンテナンスは午前4時に始まります。報酬はメールでお届けします。"
                             "ご不便をおかけしますが、ご理解のほどよろしくお願いいたします。";
const char* const Indonesian = "Pemeliharaan minggu ini dimulai pukul 4 pagi. Hadiah akan dikirim ke kotak surat "
                               "Anda setelah pemeliharaan selesai.";

// The rectangle of a screen-space rectangle on the picture, in pixels from the top left.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1; // inclusive; all -1 when empty
    int height() const { return bottom - top + 1; }
};

// An overlay canvas over a black background, on the headless backend.
class FontTextMetricsTest : public ::testing::Test {
protected:
    FontTextMetricsTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>()->backgroundColor = Color::black;
        GameObject* canvasObject = GameObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        canvas = canvasObject->transform();
    }
    ~FontTextMetricsTest() override { Screen::Reset(); }

    // A white text hanging from the point `left`, `top` (pixels from the screen's top left).
    Text* Paragraph(const std::string& name, const char* content, int left, int top, Vector2 size) {
        GameObject* o = GameObject::CreateRect(name, canvas);
        RectTransform* rect = o->rectTransform();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({static_cast<float>(left), static_cast<float>(-top)});
        rect->SetSizeDelta(size);
        Text* text = o->AddComponent<Text>();
        text->text = content;
        text->fontSize = 40;
        text->color = Color::white;
        return text;
    }

    static Box BoxOf(const Text& text) {
        Vector3 corners[4];
        text.rectTransform()->GetWorldCorners(corners);
        const float height = static_cast<float>(Screen::height());
        return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(height - corners[1].y)),
                static_cast<int>(std::lround(corners[2].x)) - 1,
                static_cast<int>(std::lround(height - corners[0].y)) - 1};
    }

    // The bounds of every pixel the frame drew in the columns [left, right).
    static Box InkIn(const PictureFile& shot, int left, int right) {
        Box ink;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = left; x < right; ++x) {
                const PictureFile::Pixel p = shot.At(x, y);
                if (p.r == 0 && p.g == 0 && p.b == 0) continue;
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (ink.top < 0) ink.top = y;
                ink.right = std::max(ink.right, x);
                ink.bottom = y;
            }
        }
        return ink;
    }

    test::TestWorld world;
    Transform* canvas = nullptr;
};

// A paragraph in a box that a content size fitter grows to its preferred height holds every pixel
// the paragraph draws: drawn beside a copy in a box far too tall to cut anything, it shows the
// same ink in the same place (so its lines break alike and none is cut off), all of it inside the
// fitted box, whose last line ends within a line of the box's bottom. On a screen of half the size
// (as a desktop window scales it) the canvas draws everything at half its size, glyphs at half
// their size at the places the layout measured.
TEST_F(FontTextMetricsTest, AFitterGrownBoxHoldsEveryPixelItsParagraphDraws) {
    struct Case {
        const char* language;
        const char* paragraph;
        float scale; // of the screen to the canvas's reference size
    };
    const Case cases[] = {{"ja", Japanese, 1}, {"id", Indonesian, 1}, {"ja", Japanese, 0.5f}, {"id", Indonesian, 0.5f}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.language) + " at " + std::to_string(c.scale);
        Screen::SetResolution(static_cast<int>(1080 * c.scale), static_cast<int>(1920 * c.scale));
        Text* fitted = Paragraph("Fitted " + what, c.paragraph, 40, 100, {480, 10});
        fitted->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        Text* reference = Paragraph("Reference " + what, c.paragraph, 560, 100, {480, 1700});
        world.Step();

        const char* folder = std::getenv("GAME_SCREENSHOT_DIR"); // to look at them
        const auto path = (folder ? std::filesystem::path(folder) : world.persistentPath()) /
                          ("FittedParagraph_" + std::string(c.language) + (c.scale < 1 ? "_half" : "") + ".png");
        ASSERT_TRUE(Screenshot(path.string()));
        const PictureFile shot(path);
        ASSERT_TRUE(shot.loaded());
        const auto pixels = [&](float units) { return static_cast<int>(std::lround(units * c.scale)); };
        const Box box = BoxOf(*fitted);
        const Box ink = InkIn(shot, 0, pixels(540)), free = InkIn(shot, pixels(540), shot.width());
        const int shift = pixels(560) - pixels(40);
        const float line = fitted->Lines(480).front().height * c.scale;
        ASSERT_GE(fitted->Lines(480).size(), 3u) << what << ": the paragraph wraps";
        EXPECT_EQ(box.height(), pixels(fitted->preferredHeight())) << what;

        // Within a pixel: the software renderer samples a small texture and a large one a row
        // apart now and then, where a line cut off would differ by a line.
        EXPECT_NEAR(ink.left + shift, free.left, 1) << what;
        EXPECT_NEAR(ink.right + shift, free.right, 1) << what;
        EXPECT_NEAR(ink.top, free.top, 1) << what;
        EXPECT_NEAR(ink.bottom, free.bottom, 1) << what << ": no line cut off";
        EXPECT_GE(ink.left, box.left) << what;
        EXPECT_LE(ink.right, box.right) << what;
        EXPECT_GE(ink.top, box.top) << what;
        EXPECT_LE(ink.bottom, box.bottom) << what;
        EXPECT_GT(static_cast<float>(ink.bottom), static_cast<float>(box.bottom) - line)
            << what << ": the box is no taller than its lines";

        Destroy(fitted->gameObject());
        Destroy(reference->gameObject());
    }
}

// The size the renderer bakes a text at, fitted to the text, is its preferred size.
TEST_F(FontTextMetricsTest, PreferredSizesAreTheRenderersBakedSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* text;
        FontStyle style;
        float lineSpacing;
    };
    const Case cases[] = {
        {"Quit game", FontStyle::Normal, 1},
        {"ゲーム終了", FontStyle::Normal, 1},
        {"게임 종료", FontStyle::Bold, 1},
        {"Lv <size=60>12</size> <b>max</b>", FontStyle::Normal, 1},
        {"two\nlines <size=20>small</size>", FontStyle::Italic, 1.5f},
        {"<size=150%>大</size>\n\nend", FontStyle::Normal, 0.8f},
    };
    {
        TextureCache textures(renderer);
        TextRenderer texts(textures);
        for (const Case& c : cases) {
            Text* text = Paragraph("Label", c.text, 0, 0, {1000, 100});
            text->fontStyle = c.style;
            text->lineSpacing = c.lineSpacing;
            const TextureCache::Part* baked = texts.Bake(text->block(), {0, 0}, 1);
            ASSERT_NE(baked, nullptr) << c.text;
            int w = 0, h = 0;
            SDL_QueryTexture(baked->texture, nullptr, nullptr, &w, &h);
            EXPECT_EQ(baked->width, w) << c.text;
            EXPECT_EQ(baked->height, h) << c.text;
            EXPECT_EQ(w, static_cast<int>(std::ceil(text->preferredWidth()))) << c.text;
            EXPECT_EQ(h, static_cast<int>(std::ceil(text->preferredHeight()))) << c.text;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Lines are as high as the line skip of their tallest font, the last without the spacing; a
// narrow box wraps where the words' real advances say.
TEST_F(FontTextMetricsTest, LinesTakeTheFontsAdvancesAndLineSkips) {
    const auto face = FontLibrary::Face(TextScript::Latin);
    ASSERT_TRUE(face);
    TTF_Font* small = FontLibrary::Open(*face, 30, TTF_STYLE_NORMAL);
    TTF_Font* large = FontLibrary::Open(*face, 60, TTF_STYLE_NORMAL);
    ASSERT_TRUE(small && large);
    // A line is as wide as its pieces: the words and the spaces between them.
    auto width = [small](const char* piece) {
        int w = 0, h = 0;
        TTF_SizeUTF8(small, piece, &w, &h);
        return static_cast<float>(w);
    };
    const float one = width("one"), two = one + width(" ") + width("two");

    TextBlock block{{{"one two\n", {Color::white, 30}}, {"big", {Color::white, 60}}}, nullptr, 30};
    block.lineSpacing = 1.25f;
    const TextBlockLayout unwrapped = FontTextMetrics().Lay(block, 0);
    ASSERT_EQ(unwrapped.lines.size(), 2u);
    EXPECT_EQ(unwrapped.lines[0].width, two);
    EXPECT_EQ(unwrapped.lines[0].height, static_cast<float>(TTF_FontLineSkip(small)));
    EXPECT_EQ(unwrapped.lines[1].height, static_cast<float>(TTF_FontLineSkip(large)));
    EXPECT_EQ(unwrapped.lines[1].ascent, static_cast<float>(TTF_FontAscent(large)));
    EXPECT_FLOAT_EQ(unwrapped.height, TTF_FontLineSkip(small) * 1.25f + TTF_FontLineSkip(large));

    const TextBlockLayout wrapped = FontTextMetrics().Lay(block, two - 1);
    ASSERT_EQ(wrapped.lines.size(), 3u) << "\"one two\" no longer fits its own width less a pixel";
    EXPECT_EQ(wrapped.lines[0].width, one);
}

// A text whose font file cannot be opened is measured by the estimate, as it draws nothing.
TEST_F(FontTextMetricsTest, AFontThatCannotBeOpenedFallsBackToTheEstimate) {
    const auto notAFont = world.persistentPath() / "broken.ttf";
    {
        std::FILE* file = std::fopen(notAFont.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("not a font", file);
        std::fclose(file);
    }
    Text* text = Paragraph("Broken", "ab 가나", 0, 0, {1000, 100});
    text->font = Font::Create("Broken", notAFont.string());
    const TextBlockLayout estimate = EstimatedTextMetrics().Lay(text->block(), 0);
    EXPECT_EQ(text->preferredWidth(), estimate.width);
    EXPECT_EQ(text->preferredHeight(), estimate.height);
    EXPECT_EQ(text->preferredWidth(), 3 * 20 + 2 * 40);
}

} // namespace
} // namespace engine::engine_backend_FontTextMetricsTest
