/*
 * Checks how a skin's colours and pictures reach the objects of a group. A manager component
 * configures the group, skinned objects join its controller, and loading a skin through that
 * controller repaints those that have joined. The manager's groups are static, so the fixture
 * resets them around each test. Objects are set up while inactive and then switched on, and a step
 * of the world lets them start and join. The tests also cover late joiners, unknown part names,
 * destroyed objects and a manager that replaces an earlier one.
 */
#include "Runtime/SkinSystem/SkinManager.h"
#include "Runtime/SkinSystem/SkinController.h"
#include "Runtime/SkinSystem/SkinLineRendererColor.h"
#include "Runtime/SkinSystem/SkinSprite.h"
#include "Runtime/SkinSystem/SkinSpriteColor.h"
#include "Runtime/SkinSystem/SkinUIGraphicsColor.h"
#include "Runtime/SkinSystem/SkinUIImageColor.h"
#include "Runtime/SkinSystem/SkinUIText.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Runtime_SkinSystem_SkinManagerTest {

using engine::Color;
using engine::GameObject;
using namespace KesUtil::SkinSystem;

namespace {

// These must match the colour tables of the skins under the fixtures folder, which the tests load
// by name.
const Color DayBack{1, 1, 0.8f, 1}, NightBack{0.05f, 0.05f, 0.2f, 1};
const Color DayLabel{0.1f, 0.1f, 0.1f, 1}, NightLabel{0.9f, 0.9f, 1, 1};
const Color NightLine{0, 0.5f, 1, 0.5f};

class SkinManagerTest : public testing::Test {
protected:
    SkinManagerTest() {
        engine::Debug::SetEcho(false);
        SkinManager::Reset();
        engine::Resources::SetRoot(std::filesystem::path(GAME_TEST_DIR) / "fixtures");
        // Registered for the night skin alone, so the frame part finds no picture under Day.
        engine::Resources::Add<engine::Sprite>("Skins/Lobby/Night/Frame", nightFrame);
    }
    ~SkinManagerTest() override {
        engine::Debug::SetEcho(true);
        SkinManager::Reset();
        engine::Resources::Reset();
    }

    // The scene's manager with the lobby group in the skin.
    void Manager(const std::string& skin) {
        GameObject* object = GameObject::Create("Skins");
        // Inactive while the component is added, so its creation hook does not run before the
        // configuration is in place.
        object->SetActive(false);
        object->AddComponent<SkinManager>()->SkinConfigList = {{"lobby", "Skins/Lobby", skin, nullptr}};
        object->SetActive(true);
    }
    // A skinned object of type T, set up before it is created.
    template <class T> T* Skinned(const std::string& part, const std::function<void(T&)>& setUp, bool autoInit = true) {
        GameObject* object = GameObject::CreateRect("Skinned");
        // Same order as for the manager: names, flag and target are set before the object becomes
        // active.
        object->SetActive(false);
        auto* skin = object->AddComponent<T>();
        skin->groupName = "lobby";
        skin->partsName = part;
        skin->isAutoInitSkin = autoInit;
        // Runs last, so a test can override the group, part or flag set above.
        setUp(*skin);
        object->SetActive(true);
        return skin;
    }
    engine::Image* Image() { return GameObject::CreateRect("Image")->AddComponent<engine::Image>(); }

    engine::test::TestWorld world;
    std::shared_ptr<engine::Sprite> nightFrame = engine::Sprite::Create("Frame", {10, 10});
};

} // namespace

TEST_F(SkinManagerTest, ASkinRecoloursItsGroupAndASecondSkinReplacesTheFirst) {
    Manager("Day");
    engine::Image* back = Image();
    auto* text = GameObject::CreateRect("Label")->AddComponent<engine::Text>();
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    engine::Image* first = Image();
    engine::Image* second = Image();
    Skinned<SkinUIImageColor>("Back", [&](auto& s) { s.image = back; });
    Skinned<SkinUIText>("Label", [&](auto& s) { s.text = text; });
    Skinned<SkinLineRendererColor>("Line", [&](auto& s) { s.lineRenderer = line; });
    Skinned<SkinSpriteColor>("Back", [&](auto& s) { s.spriteRenderer = sprite; });
    // The component's own part name is empty because each entry brings one: the first image takes
    // the label colour, the second the background colour.
    Skinned<SkinUIGraphicsColor>("", [&](auto& s) { s.skinedObjects = {{first, "Label"}, {second, "Back"}}; });
    auto* frame = GameObject::Create("Frame")->AddComponent<engine::SpriteRenderer>();
    Skinned<SkinSprite>("Frame", [&](auto& s) { s.spriteRenderer = frame; });
    // The skinned objects join when they start, so no colour is applied before this step.
    world.Step();
    EXPECT_EQ(back->color, DayBack) << "each object takes its group's skin when it starts";
    EXPECT_EQ(text->color, DayLabel);
    EXPECT_EQ(first->color, DayLabel);
    EXPECT_EQ(second->color, DayBack);
    EXPECT_EQ(frame->sprite, nullptr) << "the day skin has no frame picture";

    int changes = 0;
    const std::shared_ptr<SkinController> lobby = SkinManager::Get("lobby");
    // Added after the first skin was applied, so the count covers the loads below and nothing
    // earlier.
    lobby->OnChangedSkin.Add(KesDB::Callback<>([&] { ++changes; }));
    lobby->Load("Night");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(back->color, NightBack);
    EXPECT_EQ(text->color, NightLabel);
    EXPECT_EQ(line->startColor, NightLine);
    EXPECT_EQ(line->endColor, NightLine);
    EXPECT_EQ(sprite->color, NightBack);
    EXPECT_EQ(first->color, NightLabel);
    EXPECT_EQ(second->color, NightBack);
    // The same component that had no picture under Day gets one now, so a missing picture does not
    // take it out of the group.
    EXPECT_EQ(frame->sprite, nightFrame);
    EXPECT_EQ(lobby->Config()->SkinName, "Night");
    EXPECT_EQ(lobby->AppliedSkinName(), "Night");

    lobby->Load("Night");
    EXPECT_EQ(changes, 1) << "the skin applied already is not loaded again";

    engine::Image* late = Image();
    Skinned<SkinUIImageColor>("Back", [&](auto& s) { s.image = late; });
    // No Load follows the late object's creation: joining is enough to receive the skin in use.
    world.Step();
    EXPECT_EQ(late->color, NightBack) << "an object joining later takes the current skin at once";
}

TEST_F(SkinManagerTest, PartNamesMissingColoursAndDestroyedObjects) {
    Manager("Day");
    engine::Image* image = Image();
    // With the automatic start off, the object stays out of the group until its part name is set.
    auto* lazy = Skinned<SkinUIImageColor>(
        "Missing", [&](auto& s) { s.image = image; }, false);
    world.Step();
    EXPECT_EQ(image->color, Color::white) << "not joined yet";
    EXPECT_EQ(SkinManager::Get("lobby")->SkinObjects().size(), 0u);

    engine::LogCapture log;
    // Two applications happen in this call. Joining looks up "Missing" and logs an error, then the
    // new name is looked up and gives the day background.
    lazy->SetPartsName("Back");
    EXPECT_EQ(image->color, DayBack) << "joined, then shown with the new part name";
    EXPECT_EQ(log.Count(engine::LogType::Error, "not found color Missing"), 1) << "the join applied the old name";
    lazy->SetPartsName("Gone");
    // An unknown part turns the image white instead of leaving the previous colour.
    EXPECT_EQ(image->color, Color::white);
    EXPECT_EQ(log.Count(engine::LogType::Error, "not found color Gone"), 1);
    // The part is unknown in this skin too, so the error count goes from 1 to 2.
    SkinManager::Get("lobby")->Load("Night");
    EXPECT_EQ(log.Count(engine::LogType::Error, "not found color Gone"), 2) << "one error per application";

    engine::Destroy(lazy->gameObject());
    world.Step();
    EXPECT_TRUE(SkinManager::Get("lobby")->SkinObjects().empty()) << "a destroyed object leaves its group";
    // Loading into the emptied group must not touch the destroyed object; reaching the end of the
    // test is the check.
    SkinManager::Get("lobby")->Load("Day");
}

TEST_F(SkinManagerTest, AnUnconfiguredGroupFailsAndANewManagerReplacesTheGroup) {
    // A direct request for an unknown group throws, while a skinned object that starts without one
    // leads to a log entry, as checked next.
    EXPECT_THROW(SkinManager::Get("lobby"), std::out_of_range);
    engine::LogCapture log;
    engine::Image* orphan = Image();
    Skinned<SkinUIImageColor>("Back", [&](auto& s) { s.image = orphan; });
    world.Step();
    EXPECT_TRUE(log.Contains("Need Config at SkinManager.SkinConfigList, groupName: lobby"));

    Manager("Day");
    engine::Image* old = Image();
    Skinned<SkinUIImageColor>("Back", [&](auto& s) { s.image = old; });
    world.Step();
    // Holding the pointer keeps the old controller usable after the second manager has taken over
    // the name.
    const std::shared_ptr<SkinController> replaced = SkinManager::Get("lobby");
    Manager("Night");
    EXPECT_NE(SkinManager::Get("lobby"), replaced);
    SkinManager::Get("lobby")->Load("Day");
    // The image has had this colour since the first manager's skin, so it is the calls further
    // down that tell the two controllers apart.
    EXPECT_EQ(old->color, DayBack);
    replaced->Load("Night");
    EXPECT_EQ(old->color, NightBack) << "only its own controller reaches it";
    SkinManager::Get("lobby")->Load("Night");
    // Ends on Day on purpose: if the new controller reached the image it would now be the day
    // colour, not the night one set by the old controller.
    SkinManager::Get("lobby")->Load("Day");
    EXPECT_EQ(old->color, NightBack) << "the new manager's changes do not";

    Manager("Missing");
    EXPECT_EQ(SkinManager::Get("lobby")->Config()->SkinData, nullptr) << "a missing skin leaves no colour table";
    engine::Image* plain = Image();
    Skinned<SkinUIImageColor>("Back", [&](auto& s) { s.image = plain; });
    world.Step();
    // Without a colour table the object still joins and falls back to white, as for an unknown
    // part.
    EXPECT_EQ(plain->color, Color::white);
}

} // namespace Runtime_SkinSystem_SkinManagerTest
