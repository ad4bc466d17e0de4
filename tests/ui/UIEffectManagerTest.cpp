/*
 * Exercises the lobby's reward effects: a counter that runs to its new value under a floating
 * difference, and icons that burst from a point and fly to a counter. The fixture wires a manager
 * as the lobby does; tests then call it directly and step the world to sample an animation part
 * way and after its end. The scene name has to be set before the manager is made, because outside
 * the lobby it builds no pools. The icon count is a static calculation and is checked without a
 * world.
 */
#include "UiTest.h"

#include "scenes/UIEffectTemplates.h"
#include "ui/UIEffectManager.h"

namespace ui_UIEffectManagerTest {

namespace {

using engine::GameObject;

class UIEffectManagerTest : public ui::test::UiTest {
protected:
    // The lobby's manager with its pools, its canvas and the four counters.
    UIEffectManager& PlaceInLobby() {
        GameStatic::currentSceneName = "MainScene";
        GameObject* canvas = UiKit::Canvas("LobbyCanvas", 0);
        for (const char* name : {"Gold", "Jem", "Energy", "Level"}) {
            GameObject* counter = UiKit::Rect(name, canvas->transform(), {0.0f, 800.0f}, {200.0f, 60.0f});
            counters.push_back(UiKit::Label(counter, "0", 40));
        }
        // Wired while its object is hidden, as a builder wires it before the activation pass.
        GameObject* holder = GameObject::Create("UIEffectManager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<UIEffectManager>();
        WireUIEffects(*manager);
        manager->canvas = canvas->rectTransform();
        // The targets keep the order of the names above, so index 0 is the gold counter in both
        // lists.
        for (engine::Text* counter : counters)
            manager->targetGoodsObjects.emplace_back(counter->rectTransform());
        holder->SetActive(true);
        world.Step();
        return *manager;
    }

    std::vector<engine::Text*> counters;
};

TEST(UIEffectIconCountTest, IconsForAGain) {
    struct Case {
        int kind;
        int value;
        int icons;
    };
    // The rows fit one icon per 100 gold, per 10 experience and per single gem or energy, with
    // halves going to the even number and ten as the limit: 250 gold is 2.5 and gives 2, 350 is
    // 3.5 and gives 4, 2000 stops at 10. A kind outside the four gives none.
    const Case cases[] = {
        {UIEffectManager::Gold, 250, 2},
        {UIEffectManager::Gold, 350, 4},
        {UIEffectManager::Gold, 2000, 10},
        {UIEffectManager::Gold, 49, 0},
        {UIEffectManager::Experience, 15, 2},
        {UIEffectManager::Experience, 25, 2},
        {UIEffectManager::Gem, 3, 3},
        {UIEffectManager::Gem, 30, 10},
        {UIEffectManager::Energy, 10, 10},
        {UIEffectManager::Energy, 0, 0},
        {4, 100, 0},
        {-1, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIEffectManager::IconCount(c.kind, c.value), c.icons) << "kind " << c.kind << " value " << c.value;
}

TEST_F(UIEffectManagerTest, ACounterFrom100To400ShowsPlus300AndEndsAt400) {
    UIEffectManager& manager = PlaceInLobby();
    engine::Text& gold = *counters[0];
    manager.TextEffect(gold, 100, 400, 1.0f);
    // The first effect takes the first pooled text, so this is the one that floats.
    HideText* floating = manager.texts[0].get();
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    EXPECT_EQ(floating->text->text, "+300");
    EXPECT_EQ(floating->transform()->position(), gold.transform()->position());
    world.Step(30);
    // Half of the second has passed, so the value is near 100 + 300 * 0.5 = 250; one step is worth
    // about 5, which the margin of 6 covers.
    EXPECT_NEAR(std::stoi(gold.text), 250, 6);
    world.Step(31);
    EXPECT_EQ(gold.text, "400");
    EXPECT_FALSE(floating->gameObject()->activeSelf()) << "the floating text hides itself after its time";
}

TEST_F(UIEffectManagerTest, ADropShowsItsOwnSign) {
    UIEffectManager& manager = PlaceInLobby();
    manager.TextEffect(*counters[1], 30, 25, 1.0f);
    EXPECT_EQ(manager.texts[0]->text->text, "-5");
    world.Step(70);
    EXPECT_EQ(counters[1]->text, "25");
}

TEST_F(UIEffectManagerTest, SixCountersAtOnceUseTheFivePooledTextsAndOneMore) {
    UIEffectManager& manager = PlaceInLobby();
    ASSERT_EQ(manager.texts.size(), 5u);
    // No step runs between the calls, so no text has had time to hide and the sixth call finds all
    // five in use.
    for (int i = 0; i < 6; ++i)
        manager.TextEffect(*counters[0], i, i + 1, 1.0f);
    EXPECT_EQ(manager.texts.size(), 6u);
    for (const auto& text : manager.texts)
        EXPECT_TRUE(text->gameObject()->activeSelf());
}

TEST_F(UIEffectManagerTest, IconsSpreadThenFlyIntoTheirCounterAndHide) {
    UIEffectManager& manager = PlaceInLobby();
    ASSERT_EQ(manager.goods.size(), 4u);
    ASSERT_EQ(manager.goods[UIEffectManager::Gold].size(), 10u);
    // The start lies 900 units from the counter, so an icon that had already begun its flight
    // would soon break the spread limit checked below.
    const engine::Vector3 start = counters[0]->transform()->position() + engine::Vector3(0.0f, -900.0f, 0.0f);
    manager.GoodsEffect(UIEffectManager::Gold, 350, start, 0.5f);
    int shown = 0;
    for (const auto& icon : manager.goods[UIEffectManager::Gold])
        shown += icon->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << "the first icon at once";
    // Seven steps are about 0.117 s: icons appear at 0, 0.05 and 0.10 s, while the fourth is due
    // at 0.15 s.
    world.Step(7);
    shown = 0;
    for (const auto& icon : manager.goods[UIEffectManager::Gold]) {
        if (!icon->gameObject()->activeSelf()) continue;
        ++shown;
        // An offset of up to one unit on both x and y has a length of at most the square root of
        // 2.
        EXPECT_LE((icon->position() - start).magnitude(), std::sqrt(2.0f) + 1e-3f) << "spread within a unit or so";
    }
    EXPECT_EQ(shown, 3) << "one icon every 0.05 s";
    world.Step(33);
    EXPECT_LT(manager.goods[UIEffectManager::Gold][0]->localScale().x, 1.0f) << "shrinking on the way";
    world.Step(10);
    for (const auto& icon : manager.goods[UIEffectManager::Gold])
        EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(UIEffectManagerTest, AKindWithoutIconsFliesNothing) {
    UIEffectManager& manager = PlaceInLobby();
    // The warnings are expected, so they are kept out of the console while the capture counts
    // them. One comes from PopGoods and one from the routine, which warns once and not for each of
    // its three icons, and does so without a step of the world.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    EXPECT_EQ(manager.PopGoods(7), nullptr);
    manager.StartCoroutine(manager.SetGoodsEffect(7, 3, {}, 1.0f));
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "currency kind 7"), 2);
}

TEST_F(UIEffectManagerTest, OutsideTheLobbyNothingIsBuilt) {
    GameStatic::currentSceneName = "InGameScene";
    auto* manager = GameObject::Create("UIEffectManager")->AddComponent<UIEffectManager>();
    EXPECT_TRUE(manager->texts.empty());
    EXPECT_TRUE(manager->goods.empty());
}

} // namespace

} // namespace ui_UIEffectManagerTest
