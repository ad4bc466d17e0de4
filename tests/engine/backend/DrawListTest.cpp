/*
 * Feeds shapes, copies, fills and clips to draw lists and checks the outcome through their counts
 * and through equality, without a renderer. Shapes off the target or the clip are dropped, and
 * neighbours of one texture joined, as they are added, so those tests read the counts straight
 * away. Shapes hidden under later ones are dropped by Finish, so those tests compare the counts
 * before and after it. Most cases start from the same small target and use quads of six vertices.
 */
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
    // The corners are turned as offsets from the centre, so the centre stays put. With y pointing
    // down, as on the screen, positive degrees turn the quad clockwise.
    const float cx = x + w / 2, cy = y + h / 2, a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const auto at = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return SDL_Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, White, {0, 0}};
    };
    // The corners are named for their places before the turn. Both triangles share the diagonal
    // from tl to br.
    const SDL_Vertex tl = at(x, y), tr = at(x + w, y), br = at(x + w, y + h), bl = at(x, y + h);
    return {tl, tr, br, tl, br, bl};
}

// A list ready for shapes: the null target has no texture to take a size from, so the size is
// passed along with it.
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
        // No value means no clip at all, whereas a clip of zero width lets nothing through.
        std::optional<SDL_Rect> clip;
        bool drawn;
    };
    // The shapes left out on the right and below start one pixel past the target's 100 by 200. The
    // quad turned into the corner has its centre at -14 and half a diagonal of 14.14, so its box
    // ends at 0.14 on both axes and it is kept, though the diamond itself stays clear of the
    // target: the test is on the box. The one still off ends at -30 + 14.14 = -15.86.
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
        // Leaving out must not depend on merging, so each case runs both ways. With a single shape
        // there is nothing to join, and the expected counts are the same.
        for (const bool merge : {false, true}) {
            DrawList list = Started(merge);
            list.SetClip(c.clip);
            list.Geometry(nullptr, c.quad);
            // A shape is counted when it is asked for, drawn or not; it then adds to either calls
            // or skipped.
            EXPECT_EQ(list.counts().shapes, 1) << c.what;
            EXPECT_EQ(list.counts().calls, c.drawn ? 1 : 0) << c.what << (merge ? ", merged" : "");
            EXPECT_EQ(list.counts().skipped, c.drawn ? 0 : 1) << c.what << (merge ? ", merged" : "");
        }
    }
}

TEST(DrawList, ACopyOffTheTargetIsLeftOutAsATriangleIs) {
    for (const bool merge : {false, true}) {
        DrawList list = Started(merge);
        // The first copy spans x from -50 to -1 and misses the target, the second ends at 1 and
        // covers its first column.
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

// One instruction to a list. Clip and Unclip leave the texture null, as they have no use for it.
struct Step {
    enum { Shape, Copy, Clip, Unclip, Offscreen } kind;
    SDL_Texture* texture = nullptr;
};

// Merged, shapes of one texture join the call before them only when nothing else came between.
TEST(DrawList, MergedShapesOfOneTextureJoinOneCallOnlyWhenTheyFollowEachOther) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // The calls expected with merging on; without it the test counts the drawn steps itself.
        int mergedCalls;
    };
    // In the second case the copy, the two joined shapes and the last copy make three calls: a
    // copy neither joins the shapes after it nor is joined by them. A shape left out does not
    // break a run, and neither does setting the clip already in force. Setting a clip and lifting
    // it again does, even with nothing drawn in between.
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
            // Starts again for each list, or the second pass would double it. Both lists get the
            // same steps, so the value left after the loop holds for either.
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
                // Lies wholly left of the target, so it adds no call and is not counted as drawn.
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

// With merging, a shape wholly under an opaque one drawn later (a picture of opaque texels, a plain
// fill, triangles filling their box, each with full alpha) is left out; what shows past its edge, lies
// beyond its clip, comes after it, is drawn onto another target, or lies under a see-through one stays.
TEST(DrawList, ShapesWhollyUnderALaterOpaqueShapeAreLeftOut) {
    // The ways to cover the area. OpaqueCopy, Fill and FilledBox can hide what lies below; each of
    // the others spoils one condition, by its texels, its alpha or its turn.
    enum class Cover { OpaqueCopy, SeeThroughTexture, FadedCopy, Fill, FadedFill, FilledBox, TurnedBox };
    struct Case {
        const char* what;
        Cover cover;
        SDL_FRect under;                   // the shape drawn before the cover (at 10..90 x 10..190)
        std::optional<SDL_Rect> coverClip; // the cover's clip
        bool otherTarget;                  // the cover drawn onto another target
        int hidden;
    };
    // The cover's left edge is at x = 10. A shape starting at 10.5 is less than a whole pixel
    // inside and stays, while one starting at 11 is hidden. For the clip ending at y = 90, a shape
    // from 100 to 130 lies past it and one from 20 to 50 within it. The shape under the turned box
    // really is covered, but triangles not declared to fill their box hide nothing.
    const Case cases[] = {
        {"under an opaque picture", Cover::OpaqueCopy, {20, 20, 30, 30}, {}, false, 1},
        {"under a picture with see-through texels", Cover::SeeThroughTexture, {20, 20, 30, 30}, {}, false, 0},
        {"under an opaque picture tinted see-through", Cover::FadedCopy, {20, 20, 30, 30}, {}, false, 0},
        {"under an opaque fill", Cover::Fill, {20, 20, 30, 30}, {}, false, 1},
        {"under a see-through fill", Cover::FadedFill, {20, 20, 30, 30}, {}, false, 0},
        {"under opaque triangles filling their box", Cover::FilledBox, {20, 20, 30, 30}, {}, false, 1},
        {"under turned triangles", Cover::TurnedBox, {40, 80, 10, 10}, {}, false, 0},
        {"reaching its edge", Cover::OpaqueCopy, {10, 20, 30, 30}, {}, false, 0},
        {"reaching within a pixel of its edge", Cover::OpaqueCopy, {10.5f, 20, 30, 30}, {}, false, 0},
        {"a pixel inside its edge", Cover::OpaqueCopy, {11, 20, 30, 30}, {}, false, 1},
        {"beyond its clip", Cover::OpaqueCopy, {20, 100, 30, 30}, SDL_Rect{0, 0, 100, 90}, false, 0},
        {"within its clip", Cover::OpaqueCopy, {20, 20, 30, 30}, SDL_Rect{0, 0, 100, 90}, false, 1},
        {"on another target", Cover::OpaqueCopy, {20, 20, 30, 30}, {}, true, 0},
    };
    for (const Case& c : cases) {
        DrawList list = Started(true);
        list.ClearTarget({0, 0, 0, 255});
        std::array<SDL_Vertex, 6> under = Quad(c.under.x, c.under.y, c.under.w, c.under.h);
        list.Geometry(B, under);
        // The target changes after the lower shape and before the cover, so the two end up on
        // different pictures although their coordinates overlap.
        if (c.otherTarget) list.SetTarget(A, Width, Height);
        list.SetClip(c.coverClip);
        const SDL_FRect area{10, 10, 80, 180};
        switch (c.cover) {
        case Cover::OpaqueCopy:
        case Cover::SeeThroughTexture:
        case Cover::FadedCopy:
            // An alpha of 254, one step short of opaque, is enough to keep the shape below. The
            // last argument tells the list whether the texels are opaque.
            list.Copy(A, area, SDL_FLIP_NONE, c.cover == Cover::FadedCopy ? SDL_Color{255, 255, 255, 254} : White,
                      c.cover != Cover::SeeThroughTexture);
            break;
        case Cover::Fill:
        case Cover::FadedFill:
            list.Fill(area, c.cover == Cover::Fill ? White : SDL_Color{255, 255, 255, 200});
            break;
        case Cover::FilledBox:
        case Cover::TurnedBox: {
            const std::array<SDL_Vertex, 6> box =
                Quad(area.x, area.y, area.w, area.h, c.cover == Cover::TurnedBox ? 30 : 0);
            // The last argument declares that the triangles fill their box, which holds for the
            // unturned quad and not for the one turned by 30 degrees.
            list.Geometry(nullptr, box, {}, false, c.cover == Cover::FilledBox);
            break;
        }
        }
        // Drawn after the cover: never hidden by it.
        list.SetClip(std::nullopt);
        list.Geometry(B, Quad(30, 30, 10, 10));
        // Taken before Finish, which does the hiding. The lower shape sits between the clear and a
        // cover of another texture, so it is a call of its own and leaving it out lowers the count
        // by exactly one.
        const int calls = list.counts().calls;
        list.Finish();
        EXPECT_EQ(list.counts().hidden, c.hidden) << c.what;
        EXPECT_EQ(list.counts().calls, calls - c.hidden) << c.what;
    }
}

// Leaving out hidden shapes joins the shapes of one texture that come to follow each other, and the
// clips of what was left out are not set.
TEST(DrawList, ShapesAroundAHiddenOneJoinOneCall) {
    // The picture spans 25 to 65 both ways and covers the clipped quad at 30 to 40, but neither
    // shape of B. The five calls are the clear, B, A, B and the picture. Once A and its clip are
    // gone the two shapes of B are neighbours and join.
    DrawList list = Started(true);
    list.ClearTarget({0, 0, 0, 255});
    list.Geometry(B, Quad(0, 0, 10, 10));
    list.SetClip(SDL_Rect{20, 20, 40, 40});
    list.Geometry(A, Quad(30, 30, 10, 10));
    list.SetClip(std::nullopt);
    list.Geometry(B, Quad(0, 150, 10, 10));
    list.Copy(A, {25, 25, 40, 40}, SDL_FLIP_NONE, White, true);
    ASSERT_EQ(list.counts().calls, 5);
    list.Finish();
    EXPECT_EQ(list.counts().hidden, 1);
    EXPECT_EQ(list.counts().calls, 3) << "the clear, both shapes of B in one call, the picture";
    // Built without the hidden shape and its clip. The two lists were asked for different numbers
    // of shapes, so equality has to rest on what is left to draw and not on those counts.
    DrawList same = Started(true);
    same.ClearTarget({0, 0, 0, 255});
    same.Geometry(B, Quad(0, 0, 10, 10));
    same.Geometry(B, Quad(0, 150, 10, 10));
    same.Copy(A, {25, 25, 40, 40}, SDL_FLIP_NONE, White, true);
    same.Finish();
    EXPECT_TRUE(list == same) << "the list as if the hidden shape had not been asked for";
}

TEST(DrawList, ListsAreEqualOnlyWithTheSameCallsAndData) {
    // Builds a list of one clear and one quad, so that two lists differ in just the argument a
    // case changes. The tint goes into the vertices, which makes the faded case a difference in
    // vertex data alone.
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
    // It has the same target and merging as the others, but nothing was drawn into it.
    DrawList empty = Started(true);
    EXPECT_FALSE(make(10, A, White) == empty);
}

} // namespace
} // namespace engine::engine_backend_DrawListTest
