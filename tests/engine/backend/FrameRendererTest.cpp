#include "engine/backend/FrameRenderer.h"

#include "PictureFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine::engine_backend_FrameRendererTest {
namespace {

using test::PictureFile;

// A picture of the 1080 x 1920 screen in memory, drawn by SDL's software renderer.
class Picture {
public:
    Picture()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Picture() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::vector<Uint8> Pixels() const {
        SDL_RenderFlush(renderer);
        const auto* bytes = static_cast<const Uint8*>(surface->pixels);
        return {bytes, bytes + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h)};
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// A world seen by a camera 9.6 units high (100 screen pixels a unit), with two sprite pictures:
// red over blue halves, and green.
class FrameRendererTest : public ::testing::Test {
protected:
    FrameRendererTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = Color::black;
        halves = SpriteOf("halves", {255, 0, 0, 255}, {0, 0, 255, 255});
        green = SpriteOf("green", {0, 255, 0, 255}, {0, 255, 0, 255});
    }

    std::shared_ptr<Sprite> SpriteOf(const std::string& name, SDL_Color left, SDL_Color right) {
        const auto file = world.persistentPath() / (name + ".png");
        EXPECT_TRUE(PictureFile::WriteHalves(file, 100, 100, left, right));
        auto sprite = Sprite::Create(name, {100, 100});
        sprite->path = file.string();
        return sprite;
    }
    SpriteRenderer* Place(const std::shared_ptr<Sprite>& sprite, Vector3 at, float degrees = 0, int order = 0) {
        GameObject* o = GameObject::Create(sprite->name);
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles({0, 0, degrees});
        auto* renderer = o->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        return renderer;
    }

    test::TestWorld world;
    std::shared_ptr<Sprite> halves, green;
};

// Sprites of one picture drawn in a row go to SDL as one call, an invisible one between them
// included, and the picture is the same as drawn one call a sprite; another picture between them
// keeps its place in the order.
TEST_F(FrameRendererTest, MergedSpritesKeepTheirOrderAndGiveThePictureDrawnOneByOne) {
    struct Case {
        const char* what;
        std::vector<int> pictures; // 0: halves, 1: green, 2: halves fully transparent
        int mergedCalls;           // besides the clear and the background
    };
    const Case cases[] = {
        {"three of one picture", {0, 0, 0}, 1},
        {"a transparent one between two", {0, 2, 0}, 1},
        {"another picture between two", {0, 1, 0}, 3},
        {"two pairs", {0, 0, 1, 1}, 2},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> placed;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            // Overlapping and turned, so that the order shows and the triangles path is taken.
            SpriteRenderer* sprite = Place(c.pictures[i] == 1 ? green : halves,
                                           {-1.0f + 0.5f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0},
                                           15.0f * static_cast<float>(i + 1), static_cast<int>(i));
            if (c.pictures[i] == 2) sprite->color = {1, 1, 1, 0};
            placed.push_back(sprite->gameObject());
        }
        world.Step();
        Picture merged, single;
        FrameRenderer mergedFrame(merged.renderer, FrameRenderer::Calls::Merged);
        FrameRenderer singleFrame(single.renderer, FrameRenderer::Calls::OneByOne);
        ASSERT_TRUE(mergedFrame.Draw());
        ASSERT_TRUE(singleFrame.Draw());
        EXPECT_EQ(mergedFrame.counts().calls, 2 + c.mergedCalls) << c.what;
        const int visible =
            static_cast<int>(std::count_if(c.pictures.begin(), c.pictures.end(), [](int p) { return p != 2; }));
        EXPECT_EQ(singleFrame.counts().calls, 2 + visible) << c.what;
        EXPECT_TRUE(merged.Pixels() == single.Pixels()) << c.what;
        for (GameObject* o : placed)
            Destroy(o);
        world.Step();
    }
}

// On pages, sprites of different small pictures drawn in a row, upright or turned, go to SDL as one
// call; a picture too large for a page (a texture of its own) between them keeps its place and splits
// the run. The picture is the one drawn one call a sprite.
TEST_F(FrameRendererTest, PagedSpritesOfDifferentPicturesJoinOneCallInTheirOrder) {
    const std::shared_ptr<Sprite> wide = SpriteOf("wide", {255, 255, 0, 255}, {0, 255, 255, 255});
    wide->size = {600, 100};
    ASSERT_TRUE(PictureFile::WriteHalves(wide->path, 600, 100, {255, 255, 0, 255}, {0, 255, 255, 255}));
    struct Case {
        const char* what;
        std::vector<int> pictures; // 0: halves, 1: green, 2: wide
        float degrees;             // each sprite turned by this much more than the one before
        int pagedCalls;            // besides the clear and the background
    };
    const Case cases[] = {
        {"two pictures upright", {0, 1, 0, 1}, 0, 1},
        {"two pictures turned", {0, 1, 1, 0}, 20, 1},
        {"a large picture between", {0, 1, 2, 1, 0}, 0, 3},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> placed;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            const int at = static_cast<int>(i);
            const std::shared_ptr<Sprite>& picture = c.pictures[i] == 0 ? halves : c.pictures[i] == 1 ? green : wide;
            placed.push_back(Place(picture, {-2.0f + 0.5f * static_cast<float>(at), 0.5f * static_cast<float>(at), 0},
                                   c.degrees * static_cast<float>(at), at)
                                 ->gameObject());
        }
        world.Step();
        Picture paged, single;
        FrameRenderer pagedFrame(paged.renderer, FrameRenderer::Calls::Paged);
        FrameRenderer singleFrame(single.renderer, FrameRenderer::Calls::OneByOne);
        ASSERT_TRUE(pagedFrame.Draw());
        ASSERT_TRUE(singleFrame.Draw());
        EXPECT_EQ(pagedFrame.counts().calls, 2 + c.pagedCalls) << c.what;
        EXPECT_EQ(singleFrame.counts().calls, 2 + static_cast<int>(c.pictures.size())) << c.what;
        // The software renderer places a page's triangles and a copy up to a pixel apart at the
        // pictures' edges; where each sprite lies over the one before, both show the later one.
        const std::vector<Uint8> a = paged.Pixels(), b = single.Pixels();
        const auto at = [&](const std::vector<Uint8>& pixels, int x, int y) {
            Uint32 p = 0;
            std::memcpy(&p, &pixels[(static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)) * 4], 4);
            return p;
        };
        for (std::size_t i = 1; i < c.pictures.size(); ++i) {
            // Sprite i's centre is 50 px right of and above the one before; their overlap's middle
            // lies 25 px right of and above that one's centre (100 screen pixels a unit).
            const int x = 540 - 200 + 50 * static_cast<int>(i) - 25, y = 960 - 50 * static_cast<int>(i) + 25;
            EXPECT_EQ(at(a, x, y), at(b, x, y)) << c.what << ", sprite " << i;
        }
        int differ = 0, edges = 0;
        for (std::size_t i = 0; i < a.size(); i += 4)
            differ += std::memcmp(&a[i], &b[i], 4) != 0 ? 1 : 0;
        for (const int p : c.pictures)
            edges += p == 2 ? 2 * (600 + 100) : 4 * 100;
        EXPECT_LT(differ, edges) << c.what;
        for (GameObject* o : placed)
            Destroy(o);
        world.Step();
    }
}

// What lies off the screen is not drawn; a sprite half on it is, and so is one whose box reaches the
// screen only when turned.
TEST_F(FrameRendererTest, SpritesOffTheScreenAreLeftOutAndThoseReachingItDrawn) {
    struct Case {
        const char* what;
        Vector3 at;
        float degrees;
        bool drawn;
    };
    // The screen spans x from -5.4 to 5.4 and y from -9.6 to 9.6; the sprites are 1 x 1.
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0, true},       {"half off the right", {5.4f, 0, 0}, 0, true},
        {"half off the top", {0, 9.6f, 0}, 0, true}, {"wholly off the left", {-6.0f, 0, 0}, 0, false},
        {"wholly below", {0, -10.2f, 0}, 0, false},  {"turned, a corner on the screen", {-6.05f, 0, 0}, 45, true},
    };
    for (const Case& c : cases) {
        GameObject* o = Place(halves, c.at, c.degrees)->gameObject();
        world.Step();
        Picture picture;
        FrameRenderer frame(picture.renderer);
        ASSERT_TRUE(frame.Draw());
        EXPECT_EQ(frame.counts().shapes, 1) << c.what;
        EXPECT_EQ(frame.counts().skipped, c.drawn ? 0 : 1) << c.what;
        Destroy(o);
        world.Step();
    }
}

// Images of a list outside its viewport (a rect mask) are not drawn; those inside and across it are.
TEST_F(FrameRendererTest, ImagesOutsideAMaskedViewportAreLeftOut) {
    GameObject* canvas = GameObject::CreateRect("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* view = GameObject::CreateRect("View", canvas->transform());
    view->rectTransform()->SetSizeDelta({400, 400});
    view->AddComponent<RectMask2D>();
    const Vector2 rows[] = {{0, 0}, {0, 300}, {0, 600}, {0, -900}};
    for (const Vector2& at : rows) {
        GameObject* row = GameObject::CreateRect("Row", view->transform());
        row->rectTransform()->SetAnchoredPosition(at);
        row->rectTransform()->SetSizeDelta({300, 300});
        row->AddComponent<Image>()->color = Color::green;
    }
    world.Step();
    Picture picture;
    FrameRenderer frame(picture.renderer);
    ASSERT_TRUE(frame.Draw());
    EXPECT_EQ(frame.counts().shapes, 4);
    EXPECT_EQ(frame.counts().skipped, 2) << "the rows at 600 and -900 lie beside the 400 high view";
}

// A renderer kept over frames (with what it keeps of each object's components and of its texts)
// draws after each change what a new renderer draws, and each change shows.
TEST_F(FrameRendererTest, AKeptRendererDrawsEachChangeAsANewOneDoes) {
    GameObject* canvas = GameObject::CreateRect("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* panel = GameObject::CreateRect("Panel", canvas->transform());
    panel->rectTransform()->SetSizeDelta({600, 600});
    Image* back = panel->AddComponent<Image>();
    back->color = Color::blue;
    GameObject* label = GameObject::CreateRect("Label", panel->transform());
    label->rectTransform()->SetSizeDelta({900, 200});
    Text* text = label->AddComponent<Text>();
    text->text = "Hello there";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    GameObject* corner = GameObject::CreateRect("Corner", canvas->transform());
    corner->rectTransform()->SetAnchoredPosition({0, 600});
    corner->rectTransform()->SetSizeDelta({200, 200});
    Image* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"an image added", [&] { (added = corner->AddComponent<Image>())->color = Color::green; }},
        {"the image removed", [&] { Destroy(added); }},
        {"the panel's image disabled", [&] { back->SetEnabled(false); }},
        {"the panel's image enabled again", [&] { back->SetEnabled(true); }},
        {"an outline added to the text", [&] { label->AddComponent<Outline>()->effectColor = Color::red; }},
        {"the outline disabled", [&] { label->GetComponent<Outline>()->SetEnabled(false); }},
        {"a rect mask added to the panel", [&] { panel->AddComponent<RectMask2D>(); }},
        {"the rect mask removed", [&] { Destroy(panel->GetComponent<RectMask2D>()); }},
        {"the text changed", [&] { text->text = "Goodbye"; }},
        {"the text coloured", [&] { text->color = Color::yellow; }},
        {"the text made rich", [&] { text->text = "<color=#FF0000>Good</color>bye"; }},
        {"the text sized", [&] { text->fontSize = 90; }},
        {"the text made plain again",
         [&] { text->text = "Hello there", text->color = Color::white, text->fontSize = 120; }},
        {"the label turned off", [&] { label->SetActive(false); }},
    };
    world.Step();
    Picture kept;
    FrameRenderer keptFrame(kept.renderer);
    ASSERT_TRUE(keptFrame.Draw());
    std::vector<Uint8> before = kept.Pixels();
    for (const Step& step : steps) {
        step.change();
        world.Step();
        ASSERT_TRUE(keptFrame.Draw()) << step.what;
        Picture fresh;
        FrameRenderer freshFrame(fresh.renderer);
        ASSERT_TRUE(freshFrame.Draw());
        const std::vector<Uint8> now = kept.Pixels();
        EXPECT_TRUE(now == fresh.Pixels()) << step.what;
        EXPECT_FALSE(now == before) << step.what << " shows";
        before = now;
    }
}

// On an accelerated renderer, shapes wholly under an opaque image (a picture without see-through
// pixels, or a plain colour) are left out and the picture stays the same; under a see-through one
// nothing is left out.
TEST_F(FrameRendererTest, ShapesUnderAnOpaqueImageAreLeftOutWithTheSamePicture) {
    const std::shared_ptr<Sprite> seeThrough = SpriteOf("seeThrough", {255, 0, 0, 255}, {0, 0, 255, 0});
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> sprite; // of the cover; none: plain colour
        float alpha;                    // of the cover's colour
        int hidden;
    };
    const Case cases[] = {
        {"an opaque picture", halves, 1, 2},
        {"a plain opaque colour", nullptr, 1, 2},
        {"an opaque picture faded", halves, 0.5f, 0},
        {"a plain colour faded", nullptr, 0.5f, 0},
        {"a picture with see-through pixels", seeThrough, 1, 0},
    };
    for (const Case& c : cases) {
        GameObject* canvas = GameObject::CreateRect("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        const auto place = [&](Vector2 at, Vector2 size, Color color) {
            GameObject* o = GameObject::CreateRect("Shape", canvas->transform());
            o->rectTransform()->SetAnchoredPosition(at);
            o->rectTransform()->SetSizeDelta(size);
            Image* image = o->AddComponent<Image>();
            image->color = color;
            return image;
        };
        place({-100, 0}, {200, 200}, Color::green);
        place({100, 200}, {100, 300}, Color::red);
        Image* cover = place({0, 100}, {800, 1000}, {1, 1, 1, c.alpha});
        cover->sprite = c.sprite;
        place({0, 0}, {100, 100}, Color::yellow); // above the cover
        world.Step();
        Picture merged, single;
        FrameRenderer mergedFrame(merged.renderer, FrameRenderer::Calls::Merged);
        FrameRenderer singleFrame(single.renderer, FrameRenderer::Calls::OneByOne);
        ASSERT_TRUE(mergedFrame.Draw());
        ASSERT_TRUE(singleFrame.Draw());
        EXPECT_EQ(mergedFrame.counts().hidden, c.hidden) << c.what;
        EXPECT_EQ(singleFrame.counts().hidden, 0) << c.what;
        EXPECT_TRUE(merged.Pixels() == single.Pixels()) << c.what;
        Destroy(canvas);
        world.Step();
    }
}

// A frame that shows what the last one showed is not drawn again, until something changes or the
// picture is asked for again.
TEST_F(FrameRendererTest, AnUnchangedFrameIsNotDrawnAgain) {
    SpriteRenderer* sprite = Place(halves, {0, 0, 0});
    world.Step();
    Picture picture;
    FrameRenderer frame(picture.renderer);
    EXPECT_TRUE(frame.Draw()) << "the first frame";
    EXPECT_FALSE(frame.Draw()) << "nothing changed";
    sprite->transform()->SetPosition({1, 0, 0});
    EXPECT_TRUE(frame.Draw()) << "moved";
    EXPECT_FALSE(frame.Draw());
    sprite->color = {1, 1, 1, 0.5f};
    EXPECT_TRUE(frame.Draw()) << "faded";
    frame.Invalidate();
    EXPECT_TRUE(frame.Draw()) << "asked for again";
    EXPECT_FALSE(frame.Draw());
}

} // namespace
} // namespace engine::engine_backend_FrameRendererTest
