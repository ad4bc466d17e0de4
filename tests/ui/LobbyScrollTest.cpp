#include "LobbyTest.h"

#include "common/Item.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "support/DesktopWindow.h"

#include <memory>
#include <vector>

namespace ui_LobbyScrollTest {

namespace {

using engine::Vector2;

struct List {
    const char* what;
    std::vector<const char*> clicks; // the controls a player clicks to open the screen
    const char* view;                // the scroll view's object
};

// The lobby's long lists in the desktop window, driven by the mouse as a player would: the screen
// opened by a click, then its list turned by the wheel (and by a touchpad's finely stepped scroll)
// and dragged with the left button held.
class LobbyScrollTest : public ui::test::LobbyTest {
protected:
    LobbyScrollTest() {
        data().userInfo.userLevel = 30;
        data().userInfo.campaignStage = 12;
        CommonStatusInfo::SlotIndexs none = CommonStatusInfo::NoSlots;
        for (int i = 0; i < 40; ++i)
            data().ownItemList[ItemType::Unit][i % 15].push_back(std::make_shared<Item>(i % 15, i, 0, 1, 0, none));
        OpenLobby();
        Settle();
        window = std::make_unique<engine::test::DesktopWindow>(world.engine());
        world.Step();
    }
    ~LobbyScrollTest() override { window.reset(); }

    void Click(const char* name) {
        const Vector2 at = window->PointOf(name);
        window->MouseDown(at);
        world.Step();
        window->MouseUp(at);
        world.Step(3);
        Settle();
    }
    static engine::ScrollRect& View(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::ScrollRect>();
    }
    static float ContentY(const char* view) { return View(view).content->anchoredPosition().y; }
    // Screen pixels per window pixel.
    float Pixel() const { return 1920.0f / window->backend().ScreenToWindow({0.0f, 0.0f}).y; }

    std::unique_ptr<engine::test::DesktopWindow> window;
};

const List Lists[] = {
    {"the shop", {"StoreTogle"}, "ShopScroll"},
    {"the bag", {"InventoryTogle"}, "ItemList"},
    {"the stage list", {"MainTogle", "StageBtn"}, "StageScroll"},
    {"the battle pass", {"StoreTogle", "MainTogle", "BattlePassBtn"}, "PassList"},
};

TEST_F(LobbyScrollTest, TheWheelAndATouchpadScrollEveryLongListUnderTheMouse) {
    for (const List& list : Lists) {
        for (const char* control : list.clicks)
            Click(control);
        world.Step(60); // a list placed at its current entry settles first
        // From the middle of the list, so that both ways are open.
        View(list.view).SetVerticalNormalizedPosition(0.5f);
        world.Step();
        ASSERT_NE(engine::GameObject::Find(list.view), nullptr) << list.what;
        View(list.view).StopMovement();
        const Vector2 at = window->PointOf(list.view);
        const float start = ContentY(list.view);
        window->Wheel(at, {0.0f, -0.5f});
        window->Wheel(at, {0.0f, -0.5f});
        world.Step(2);
        EXPECT_NEAR(ContentY(list.view) - start, 120.0f, 0.5f) << list.what << ": a notch towards the player";
        for (int i = 0; i < 4; ++i)
            window->Wheel(at, {0.0f, 0.125f});
        world.Step(2);
        EXPECT_NEAR(ContentY(list.view) - start, 60.0f, 0.5f) << list.what << ": a touchpad's scroll back";
    }
}

TEST_F(LobbyScrollTest, DraggingEveryLongListWithTheMouseScrollsIt) {
    for (const List& list : Lists) {
        for (const char* control : list.clicks)
            Click(control);
        world.Step(60); // a list placed at its current entry settles first
        // From the middle of the list, so that both ways are open.
        View(list.view).SetVerticalNormalizedPosition(0.5f);
        world.Step();
        ASSERT_NE(engine::GameObject::Find(list.view), nullptr) << list.what;
        engine::ScrollRect& view = View(list.view);
        view.inertia = false;
        const float start = ContentY(list.view);
        // Two drags, each 150 screen pixels up.
        for (int drag = 1; drag <= 2; ++drag) {
            const Vector2 from = window->PointOf(list.view);
            window->MouseDown(from);
            world.Step();
            for (int step = 1; step <= 6; ++step) {
                window->MouseDrag(from - Vector2(0.0f, 25.0f * static_cast<float>(step) / Pixel()));
                world.Step();
            }
            window->MouseUp(from - Vector2(0.0f, 150.0f / Pixel()));
            world.Step(2);
            EXPECT_GT(ContentY(list.view) - start, 100.0f * static_cast<float>(drag)) << list.what << ", drag " << drag;
        }
        view.inertia = true;
    }
}

} // namespace

} // namespace ui_LobbyScrollTest
