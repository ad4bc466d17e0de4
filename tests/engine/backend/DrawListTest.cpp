#include "engine/backend/DrawList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::engine_backend_DrawListTest {
namespace {

constexpr int Width = 100, Height = 200;
constexpr SDL_Color White{255, 255, 255, 255};

// A quad as two triangles (six vertices), its corners turned by `degrees` about its centre.
std::array<SDL_Vertex, 6> Quad(float x, float y, float w, float h, float degrees = 0) {
    const float cx = x + w / 2, cy = y + h / 2, a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const auto at = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return SDL_Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, White, {0, 0}};
    };
    const SDL_Vertex tl = at(x, y), tr = at(x + w, y), br = at(x + w, y + h), bl = at(x, y + h);
    return {tl, tr, br, tl, br, bl};
}

DrawList Started(bool merge) {
    DrawList list(merge);
    list.SetTarget(nullptr, Width, Height);
    return list;
}

// Where a shape lies decides whether it is drawn: anything that could touch a pixel of the target
// (or of the clip) is, what lies wholly beside it is not.
TEST(DrawList, ShapesWhollyOutsideTheTargetOrTheClipAreLeftOutAndTheRestKept) {
    struct Case {
        const char* what;
        std::array<SDL_Vertex, 6> quad;
        std::optional<SDL_Rect> clip;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", Quad(10, 10, 20, 20), {}, true},
        {"half off the left edge", Quad(-10, 50, 20, 20), {}, true},
        {"half off the bottom edge", Quad(40, 190, 20, 20), {}, true},
        {"wholly left", Quad(-30, 50, 20, 20), {}, false},
        {"wholly right", Quad(101, 50, 20, 20), {}, false},
        {"wholly above", Quad(40, -25, 20, 20), {}, false},
        {"wholly below", Quad(40, 201, 20, 20), {}, false},
        // Its box reaches into the target only when turned: 45 degrees puts a corner 4 px over.
        {"turned into the corner", Quad(-24, -24, 20, 20, 45), {}, true},
        {"turned but still off", Quad(-40, -40, 20, 20, 45), {}, false},
        {"inside the clip", Quad(30, 30, 10, 10), SDL_Rect{20, 20, 40, 40}, true},
        {"across the clip's edge", Quad(55, 30, 10, 10), SDL_Rect{20, 20, 40, 40}, true},
        {"on the screen but beside the clip", Quad(70, 30, 10, 10), SDL_Rect{20, 20, 40, 40}, false},
        {"clip partly off the target", Quad(-5, 5, 10, 10), SDL_Rect{-50, 0, 60, 40}, true},
        {"an empty clip", Quad(30, 30, 10, 10), SDL_Rect{20, 20, 0, 40}, false},
    };
    for (const Case& c : cases) {
        for (const bool merge : {false, true}) {
            DrawList list = Started(merge);
            list.SetClip(c.clip);
            list.Geometry(nullptr, c.quad);
            EXPECT_EQ(list.counts().shapes, 1) << c.what;
            EXPECT_EQ(list.counts().calls, c.drawn ? 1 : 0) << c.what << (merge ? ", merged" : "");
            EXPECT_EQ(list.counts().skipped, c.drawn ? 0 : 1) << c.what << (merge ? ", merged" : "");
        }
    }
}

TEST(DrawList, ACopyOffTheTargetIsLeftOutAsATriangleIs) {
    for (const bool merge : {false, true}) {
        DrawList list = Started(merge);
        list.Copy(nullptr, {-50, 0, 49, 20}, SDL_FLIP_NONE, White);
        list.Copy(nullptr, {-50, 0, 51, 20}, SDL_FLIP_NONE, White);
        EXPECT_EQ(list.counts().shapes, 2);
        EXPECT_EQ(list.counts().skipped, 1);
        EXPECT_EQ(list.counts().calls, 1);
    }
}

// Textures stand in as distinct addresses; they are never drawn here.
SDL_Texture* const A = reinterpret_cast<SDL_Texture*>(0x1000);
SDL_Texture* const B = reinterpret_cast<SDL_Texture*>(0x2000);

struct Step {
    enum { Shape, Copy, Clip, Unclip, Offscreen } kind;
    SDL_Texture* texture = nullptr;
};

// Merged, shapes of one texture join the call before them only when nothing else came between.
TEST(DrawList, MergedShapesOfOneTextureJoinOneCallOnlyWhenTheyFollowEachOther) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int mergedCalls;
    };
    const Case cases[] = {
        {"three of one texture", {{Step::Shape, A}, {Step::Shape, A}, {Step::Shape, A}}, 1},
        {"copies stay calls of their own", {{Step::Copy, A}, {Step::Shape, A}, {Step::Shape, A}, {Step::Copy, A}}, 3},
        {"another texture between", {{Step::Shape, A}, {Step::Shape, B}, {Step::Shape, A}}, 3},
        {"a left-out shape between", {{Step::Shape, A}, {Step::Offscreen, B}, {Step::Shape, A}}, 1},
        {"a clip between", {{Step::Shape, A}, {Step::Clip}, {Step::Shape, A}}, 2},
        {"the same clip again", {{Step::Clip}, {Step::Shape, A}, {Step::Clip}, {Step::Shape, A}}, 1},
        {"clip set and lifted", {{Step::Shape, A}, {Step::Clip}, {Step::Unclip}, {Step::Shape, A}}, 2},
    };
    for (const Case& c : cases) {
        DrawList merged = Started(true), single = Started(false);
        int drawn = 0;
        for (DrawList* list : {&merged, &single}) {
            drawn = 0;
            for (const Step& step : c.steps) {
                switch (step.kind) {
                case Step::Shape:
                    list->Geometry(step.texture, Quad(10, 10, 20, 20));
                    ++drawn;
                    break;
                case Step::Copy:
                    list->Copy(step.texture, {10, 10, 20, 20}, SDL_FLIP_NONE, White);
                    ++drawn;
                    break;
                case Step::Offscreen:
                    list->Geometry(step.texture, Quad(-50, 10, 20, 20));
                    break;
                case Step::Clip:
                    list->SetClip(SDL_Rect{0, 0, 50, 50});
                    break;
                case Step::Unclip:
                    list->SetClip(std::nullopt);
                    break;
                }
            }
        }
        EXPECT_EQ(merged.counts().calls, c.mergedCalls) << c.what;
        EXPECT_EQ(single.counts().calls, drawn) << c.what << ": one call a shape without merging";
    }
}

TEST(DrawList, ListsAreEqualOnlyWithTheSameCallsAndData) {
    const auto make = [](float x, SDL_Texture* texture, SDL_Color tint) {
        DrawList list = Started(true);
        list.ClearTarget({0, 0, 0, 255});
        std::array<SDL_Vertex, 6> quad = Quad(x, 10, 20, 20);
        for (SDL_Vertex& v : quad)
            v.color = tint;
        list.Geometry(texture, quad);
        return list;
    };
    EXPECT_TRUE(make(10, A, White) == make(10, A, White));
    EXPECT_FALSE(make(10, A, White) == make(11, A, White)) << "moved";
    EXPECT_FALSE(make(10, A, White) == make(10, B, White)) << "another texture";
    EXPECT_FALSE(make(10, A, White) == make(10, A, SDL_Color{255, 255, 255, 128})) << "faded";
    DrawList empty = Started(true);
    EXPECT_FALSE(make(10, A, White) == empty);
}

} // namespace
} // namespace engine::engine_backend_DrawListTest
