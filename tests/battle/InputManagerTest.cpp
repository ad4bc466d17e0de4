/*
 * Checks how the control scheme is loaded, applied, saved and turned into the right input object.
 * Place builds an InputManager with its two children, the controller and the touch input. The
 * tests then vary the save file, the camera or the requested scheme and look at the manager, its
 * children and the saved number.
 */
#include "BattleTest.h"

#include "battle/field/CameraSetting.h"
#include "battle/input/InputController.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "common/BaseSave.h"
#include "engine/core/Debug.h"

#include <cstdint>
#include <optional>

namespace battle_InputManagerTest {

namespace {

using battle::test::BattleTest;
using engine::GameObject;

class InputManagerTest : public BattleTest {
protected:
    InputManager& Place() {
        GameObject* root = GameObject::Create("InputManager");
        // The root stays inactive while it is put together, so the manager starts only when both
        // of its inputs have been assigned.
        root->SetActive(false);
        auto* input = root->AddComponent<InputManager>();
        GameObject* controller = GameObject::Create("InputController", root->transform());
        input->inputController = controller->AddComponent<InputController>();
        controller->SetActive(false);
        // Created second on purpose: the touch input has to be child 1 of the root, which is the
        // child the manager shows at its start. It is hidden first so that the test can see it
        // being switched on.
        GameObject* touch = GameObject::Create("InputTouch", root->transform());
        input->inputTouch = touch->AddComponent<InputTouch>();
        touch->SetActive(false);
        root->SetActive(true);
        return *input;
    }
};

// Numbers that name a scheme are kept as saved. With no save the result is DirectOne, stored as 1
// without a warning; 7 and -2 lie outside the range and give the same result with a warning.
TEST_F(InputManagerTest, TheSavedSchemeIsReadAndAnythingElseReadsAsDirectOneSavedBack) {
    struct Case {
        std::optional<std::int32_t> saved;
        TouchType read;
        std::int32_t savedAfter;
        bool warned;
    };
    for (const Case& c : {Case{std::nullopt, TouchType::DirectOne, 1, false}, Case{3, TouchType::Button2, 3, false},
                          Case{0, TouchType::PC, 0, false}, Case{4, TouchType::Rectangle, 4, false},
                          Case{7, TouchType::DirectOne, 1, true}, Case{-2, TouchType::DirectOne, 1, true}}) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "no save");
        // Removes what the previous case saved, so that the case without a save really starts
        // without one.
        std::remove(BaseSave::SavePath(InputManager::TouchTypeSave).c_str());
        if (c.saved) BaseSave::SaveBinary(InputManager::TouchTypeSave, *c.saved);
        // Opened before Place, because the warning is logged while the manager starts, and renewed
        // for each case so that earlier warnings are not counted.
        engine::LogCapture log;
        InputManager& input = Place();
        EXPECT_EQ(input.GetTouchType(), c.read);
        EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>(InputManager::TouchTypeSave), c.savedAfter);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "no control scheme") > 0, c.warned);
        EXPECT_EQ(input.transform()->position(), (engine::Vector3{0.0f, -3.0f, 0.0f}));
        ASSERT_EQ(input.centerLine.size(), 4u);
        for (const engine::Vector3& point : input.centerLine)
            EXPECT_EQ(point, (engine::Vector3{0.0f, -3.0f, 0.0f}));
        EXPECT_TRUE(input.inputTouch->gameObject()->activeSelf()) << "child 1 is shown";
        engine::Destroy(input.gameObject());
        world.Step();
    }
}

// Without the camera's line, SetTouchType only remembers the scheme in the manager; the touch
// input and the save keep their old value.
TEST_F(InputManagerTest, ASchemeIsAppliedAndSavedOnlyOnceTheCameraHasPlacedTheSquadsLine) {
    InputManager& input = Place();
    BaseSave::SaveBinary(InputManager::TouchTypeSave, std::int32_t{1});
    input.SetTouchType(TouchType::DirectTwo);
    EXPECT_EQ(input.touchType, TouchType::DirectTwo);
    EXPECT_EQ(input.inputTouch->touchType, TouchType::DirectOne) << "the camera has not placed the line yet";
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>(InputManager::TouchTypeSave), 1);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraSetting>();
    world.Step(2);
    // The manager already holds DirectTwo from the first call, so an equal value must not be taken
    // as a reason to skip applying and saving it.
    input.SetTouchType(TouchType::DirectTwo);
    EXPECT_EQ(input.inputTouch->touchType, TouchType::DirectTwo);
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>(InputManager::TouchTypeSave), 2);
    EXPECT_TRUE(input.isInput);
}

TEST_F(InputManagerTest, ThePlatformSwitchShowsTheControllerOfTheScheme) {
    InputManager& input = Place();
    input.ChangePlatform(TouchType::PC);
    EXPECT_TRUE(input.inputController->gameObject()->activeSelf());
    EXPECT_FALSE(input.inputTouch->gameObject()->activeSelf());
    // A number that names no scheme is tried while the controller is showing, so falling back to a
    // touch scheme would be noticed.
    input.ChangePlatform(static_cast<TouchType>(7));
    EXPECT_TRUE(input.inputController->gameObject()->activeSelf()) << "no scheme changes nothing";
    input.ChangePlatform(TouchType::Rectangle);
    EXPECT_FALSE(input.inputController->gameObject()->activeSelf());
    EXPECT_TRUE(input.inputTouch->gameObject()->activeSelf());
}

} // namespace

} // namespace battle_InputManagerTest
