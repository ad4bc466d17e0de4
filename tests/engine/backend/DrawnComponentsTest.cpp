/*
 * Checks the cache that sorts an object's components into what the renderer needs: graphics,
 * sprites, canvas, masks and outline. The tests look an object up with Of, change it, step the
 * world and end the frame, then look again. The refresh counter tells whether the second look
 * sorted the parts anew or reused them. An entry survives the end of a frame in which its object
 * was looked at, but not a further frame without a look.
 */
#include "engine/backend/DrawnComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::engine_backend_DrawnComponentsTest {
namespace {

using Kind = DrawnComponents::GraphicKind;

// An object's parts are sorted out once and kept until a component is added or removed; whether a
// component is enabled is not part of them.
TEST(DrawnComponents, PartsAreKeptUntilTheComponentsChange) {
    test::TestWorld world;
    GameObject* object = GameObject::CreateRect("Shape");
    Image* image = object->AddComponent<Image>();
    world.Step();
    DrawnComponents drawn;
    struct Step {
        const char* what;
        void (*change)(GameObject&);
        // Whether the next look must sort the parts again. The remaining fields describe the parts
        // after the change.
        bool refreshed;
        int graphics;
        bool outline, rectMask;
    };
    // The steps act on one object and build on each other, so their order matters: the outline
    // added in the fourth is the one removed in the seventh.
    const Step steps[] = {
        {"nothing changed", [](GameObject&) {}, false, 1, false, false},
        {"the image disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }, false, 1, false,
         false},
        {"a text added", [](GameObject& o) { o.AddComponent<Text>(); }, true, 2, false, false},
        {"an outline added", [](GameObject& o) { o.AddComponent<Outline>(); }, true, 2, true, false},
        {"a rect mask added", [](GameObject& o) { o.AddComponent<RectMask2D>(); }, true, 2, true, true},
        {"the image removed", [](GameObject& o) { Destroy(o.GetComponent<Image>()); }, true, 1, true, true},
        {"the outline removed", [](GameObject& o) { Destroy(o.GetComponent<Outline>()); }, true, 1, false, true},
        {"nothing changed again", [](GameObject&) {}, false, 1, false, true},
    };
    // The first look does the initial sorting, so the steps below count refreshes from a filled
    // cache.
    const DrawnComponents::Parts& first = drawn.Of(*object);
    ASSERT_EQ(first.graphics.size(), 1u);
    EXPECT_EQ(first.graphics[0].graphic, image);
    EXPECT_EQ(first.graphics[0].kind, Kind::Image);
    for (const Step& step : steps) {
        const int before = drawn.refreshes();
        step.change(*object);
        // The world steps before the next look, so that a removal asked for with Destroy is
        // carried out by then.
        world.Step();
        // Only one frame ends between two looks, so a refresh here comes from a change of
        // components and not from the object being forgotten.
        drawn.EndFrame();
        const DrawnComponents::Parts& parts = drawn.Of(*object);
        EXPECT_EQ(drawn.refreshes() - before, step.refreshed ? 1 : 0) << step.what;
        ASSERT_EQ(static_cast<int>(parts.graphics.size()), step.graphics) << step.what;
        EXPECT_EQ(parts.graphics.back().graphic, object->GetComponents<Graphic>().back()) << step.what;
        // When the object has no such component both sides are null, so this checks removal as
        // well as presence.
        EXPECT_EQ(parts.outline, object->GetComponent<Outline>()) << step.what;
        EXPECT_EQ(parts.rectMask, object->GetComponent<RectMask2D>()) << step.what;
    }
    // The image has been destroyed by now, which leaves the text as the one graphic.
    EXPECT_EQ(drawn.Of(*object).graphics.back().kind, Kind::Text);
}

// Each kind the renderer draws lands in its own list, in the order of the object's slots.
TEST(DrawnComponents, ComponentsAreSortedByWhatTheRendererDoesWithThem) {
    test::TestWorld world;
    GameObject* object = GameObject::CreateRect("Mixed");
    Text* text = object->AddComponent<Text>();
    // The canvas sits between the two graphics, which must still come out as text, then image.
    Canvas* canvas = object->AddComponent<Canvas>();
    Image* image = object->AddComponent<Image>();
    SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
    world.Step();
    DrawnComponents drawn;
    const DrawnComponents::Parts& parts = drawn.Of(*object);
    ASSERT_EQ(parts.graphics.size(), 2u);
    EXPECT_EQ(parts.graphics[0].graphic, text);
    EXPECT_EQ(parts.graphics[0].kind, Kind::Text);
    EXPECT_EQ(parts.graphics[1].graphic, image);
    EXPECT_EQ(parts.graphics[1].kind, Kind::Image);
    EXPECT_EQ(parts.canvas, canvas);
    ASSERT_EQ(parts.sprites.size(), 1u);
    EXPECT_EQ(parts.sprites[0], sprite);
    EXPECT_EQ(parts.mask, nullptr);
}

// An object not looked at in a frame is forgotten: a new object later made at the same address is
// sorted out anew.
TEST(DrawnComponents, ObjectsNotLookedAtAreForgotten) {
    test::TestWorld world;
    GameObject* object = GameObject::CreateRect("Gone");
    object->AddComponent<Image>();
    world.Step();
    DrawnComponents drawn;
    drawn.Of(*object);
    // The first call ends the frame in which the object was looked at, the second a frame without
    // a look, and that one drops the entry.
    drawn.EndFrame();
    drawn.EndFrame();
    const int before = drawn.refreshes();
    drawn.Of(*object);
    // The object itself is unchanged, so a new sorting can only mean that its entry was gone.
    EXPECT_EQ(drawn.refreshes() - before, 1);
}

} // namespace
} // namespace engine::engine_backend_DrawnComponentsTest
