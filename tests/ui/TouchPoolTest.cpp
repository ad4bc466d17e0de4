/*
 * Drives a touch effect pool with a simulated finger to show that an effect appears at the touched
 * world point and that a touch finding no idle effect makes the pool grow by one.
 */
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "ui/TouchPool.h"

namespace ui_TouchPoolTest {

namespace {

using engine::GameObject;

GameObject* BuildTouchEffect(engine::Transform* parent) {
    return GameObject::Create("TouchEffect", parent);
}

class TouchPoolTest : public ui::test::UiTest {
protected:
    TouchPoolTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
        GameObject* holder = GameObject::Create("TouchPool");
        // Kept inactive until the builder function and the ready children are in place, so
        // activation finds them.
        holder->SetActive(false);
        pool = holder->AddComponent<TouchPool>();
        pool->obj_Touch = BuildTouchEffect;
        for (int i = 0; i < TouchPool::ReadyEffects; ++i)
            BuildTouchEffect(holder->transform());
        holder->SetActive(true);
        world.Step();
    }

    TouchPool* pool = nullptr;
};

TEST_F(TouchPoolTest, AnEffectShowsWhereATouchBeginsAndThePoolGrowsWhenAllAreBusy) {
    ASSERT_EQ(pool->touch_Case.size(), 5u);
    // The camera's 9.6 units of half height cover 960 pixels, so 100 pixels make one unit and this
    // point maps to (0, 1).
    finger.Press({540.0f, 960.0f + 100.0f});
    GameObject* shown = pool->touch_Case.back().get();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_NEAR(shown->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(shown->transform()->position().y, 1.0f, 1e-4f);
    finger.Release();
    // The press took one of the five effects and these clicks take the other four, so the next
    // click finds none idle.
    for (int i = 0; i < 4; ++i)
        finger.Click({100.0f, 100.0f});
    EXPECT_EQ(pool->touch_Case.size(), 5u);
    finger.Click({100.0f, 100.0f});
    EXPECT_EQ(pool->touch_Case.size(), 6u) << "every effect still shows, so a new one is made";
    EXPECT_EQ(pool->transform()->childCount(), 6);
}

} // namespace

} // namespace ui_TouchPoolTest
