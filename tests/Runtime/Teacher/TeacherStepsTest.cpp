/*
 * Checks what single guide operations do to the overlay, the notifier and a pinch target. Most
 * tests go through PlayThrough, which runs a scenario to its end. Values that exist just for a
 * moment are caught from inside the scenario: an Action samples the state between two steps, and a
 * Wait beside an operation in a Spawn samples it during that operation. Simulated touches are
 * collected as text by the fixture's listeners and compared with where the pointer was.
 */
#include "GuideOverlayScene.h"

#include "Runtime/Teacher/TeacherController.h"
#include "Runtime/TouchNotifier/MultiTouchController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/Tween/KesTween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Runtime_Teacher_TeacherStepsTest {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using KesUtil::Teacher::Teacher;
using KesUtil::Teacher::TeachPointerType;

namespace {

std::string Text(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << ")";
    return out.str();
}

class TeacherStepsTest : public testing::Test {
protected:
    // The frame comes before the listeners are added and fits the canvas, so positions read in the
    // tests are final.
    TeacherStepsTest() {
        engine::Debug::SetEcho(false);
        world.Step();
        scene.touch->OnTouchDown.AddListener(
            [this](Vector2 p, int f) { touches.push_back("down " + Text(p) + " " + std::to_string(f)); });
        scene.touch->OnTouchMove.AddListener([this](Vector2 s, Vector2 c, int f) {
            touches.push_back("move " + Text(s) + Text(c) + " " + std::to_string(f));
        });
        scene.touch->OnTouchUp.AddListener([this](Vector2 s, Vector2 c, int f) {
            touches.push_back("up " + Text(s) + Text(c) + " " + std::to_string(f));
        });
    }
    ~TeacherStepsTest() override { engine::Debug::SetEcho(true); }

    // Plays the scenario to its end.
    void PlayThrough(const Teacher::Scenario& scenario) {
        // The end of a scenario deactivates the overlay, so it is activated before each run, and
        // its going inactive again is the sign that the run is over. The assertion returns from
        // this helper alone; the test that called it goes on with its own checks.
        scene.overlay->gameObject()->SetActive(true);
        scene.overlay->Play(scenario);
        ASSERT_TRUE(world.StepUntil([&] { return !scene.overlay->gameObject()->activeSelf(); }, 600));
    }

    // Declared first, so the engine world exists before the scene is built in it and is destroyed
    // after it.
    engine::test::TestWorld world;
    GuideOverlayScene scene = BuildGuideOverlayScene();
    std::vector<std::string> touches;
};

} // namespace

TEST_F(TeacherStepsTest, TheDimmedLayerFadesFromTransparentWhenItWasHiddenAndHidesAtTheEndWhenAsked) {
    engine::Image& layer = *scene.overlay->dimmed;
    // Opaque red is unlike any colour the steps use, so a fade that started from the layer's old
    // colour would show.
    layer.color = {1, 0, 0, 1};
    std::vector<float> alphas;
    std::vector<bool> shown;
    PlayThrough([&](Teacher& guide) {
        guide.SetDimmed(true, {0, 0, 0, 0.8f}, 0.5f);
        guide.Action([&] { shown.push_back(layer.gameObject()->activeSelf()); });
        // With false the layer still fades to the colour given, here alpha 0.2, and is hidden when
        // the fade ends. The action after it therefore sees the final alpha on an inactive object.
        guide.SetDimmed(false, {0, 0, 0, 0.2f}, 0.5f);
        guide.Action([&] {
            alphas.push_back(layer.color.a);
            shown.push_back(layer.gameObject()->activeSelf());
        });
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(alphas.at(0), 0.2f) << "it fades to the colour given, then hides";

    layer.color = {1, 0, 0, 1};
    scene.overlay->gameObject()->SetActive(true);
    scene.overlay->Play([](Teacher& guide) { guide.SetDimmed(true, {0, 0, 0, 0.8f}, 1.0f); });
    // Three frames into a fade of one second the alpha must still be low, while red is already 0.
    // The 70 frames that follow are enough to finish the fade.
    world.Step(3);
    EXPECT_FLOAT_EQ(layer.color.r, 0) << "from transparent black, whatever colour the layer had";
    EXPECT_LT(layer.color.a, 0.2f);
    world.Step(70);
    EXPECT_FLOAT_EQ(layer.color.a, 0.8f);
}

// The first scenario checks the offset, the second when the target is read.
TEST_F(TeacherStepsTest, FollowedTargetsAreReadWhenTheStepStarts) {
    Vector3 reached;
    PlayThrough([&](Teacher& guide) {
        guide.SetPosition({1, 1});
        guide.Delay(0.2f);
        // The offset is added to the target's position, so the pointer stops half a unit to the
        // right of the shop button and half a unit below it.
        guide.MovePointerFollow(scene.shopButton, {0.5f, -0.5f}, 0.3f);
        guide.Action([&] { reached = scene.overlay->pointer->transform()->position(); });
    });
    EXPECT_FLOAT_EQ(reached.x, scene.shopButton->transform()->position().x + 0.5f);
    EXPECT_FLOAT_EQ(reached.y, scene.shopButton->transform()->position().y - 0.5f);

    Vector3 followed;
    scene.overlay->gameObject()->SetActive(true);
    scene.overlay->Play([&](Teacher& guide) {
        guide.Delay(0.1f);
        guide.MovePointerFollow(scene.battleButton, 0.2f);
        guide.Action([&] { followed = scene.overlay->pointer->transform()->position(); });
    });
    // The button is moved after Play has built the steps and before a frame has run. The pointer
    // arriving at (2, -3) shows that the step reads the target at its start, after the delay.
    scene.battleButton->transform()->SetPosition({2, -3, 0});
    ASSERT_TRUE(world.StepUntil([&] { return !scene.overlay->gameObject()->activeSelf(); }, 120));
    EXPECT_FLOAT_EQ(followed.x, 2) << "where the target is when the step starts, not where it was while building";
    EXPECT_FLOAT_EQ(followed.y, -3);
}

// The flag of MovePointerTo says whether the move is also sent as a touch. The last move begins
// with the pointer at (2, 4), yet its touch starts at (2, 3), where the double tap went down,
// because the unsimulated move before it leaves the touch start alone.
TEST_F(TeacherStepsTest, SimulatedTouchesStartWhereThePointerWentDown) {
    PlayThrough([](Teacher& guide) {
        guide.SetPosition({0, 0});
        guide.MovePointerTo({1, 0}, 0.05f, true);
        guide.SetPosition({2, 3});
        guide.DoubleTapWithSimulate();
        guide.MovePointerTo({2, 4}, 0.05f, false);
        guide.MovePointerTo({2, 5}, 0.05f, true);
    });
    // At least one move before the taps, four tap events and one move after them.
    ASSERT_GE(touches.size(), 6u);
    // The text compared ends at the second bracket because the current position of the first move
    // depends on how far the first frame got.
    EXPECT_EQ(touches.front().rfind("move (0,0)(", 0), 0u) << "before any touch-down a move starts from (0, 0)";
    const std::vector<std::string> taps = {"down (2,3) 0", "up (2,3)(2,3) 0"};
    std::vector<std::string> tapped;
    // The moves are left out, so the double tap can be compared as exactly two pairs of down and
    // up.
    for (const std::string& touch : touches)
        if (touch.rfind("down", 0) == 0 || touch.rfind("up", 0) == 0) tapped.push_back(touch);
    EXPECT_EQ(tapped, (std::vector<std::string>{taps[0], taps[1], taps[0], taps[1]}));
    EXPECT_EQ(touches.back(), "move (2,3)(2,5) 0") << "a simulated move starts at the last simulated touch-down";
}

TEST_F(TeacherStepsTest, ASimulatedPinchZoomsAMultiTouchTargetInOrOut) {
    GameObject* holder = GameObject::Create("Pinch");
    // The holder is inactive while the controller's fields are filled, so it does not start
    // without its target and notifier.
    holder->SetActive(false);
    auto* pinch = holder->AddComponent<KesUtil::TouchNotifier::MultiTouchController>();
    pinch->targetTrasnform = GameObject::CreateRect("Board")->rectTransform();
    pinch->touchNotifier = scene.touch;
    holder->SetActive(true);
    struct Case {
        float size;
        bool larger;
    };
    // A positive size must enlarge the target and a negative one shrink it, so each is measured
    // against the scale of 1.
    for (const Case c : {Case{1.5f, true}, Case{-0.5f, false}}) {
        // The scale is put back and the controller initialised again, so the second case does not
        // start from the first one's result.
        pinch->targetTrasnform->SetLocalScale({1, 1, 1});
        pinch->Init();
        bool forcedDuring = false;
        PlayThrough([&](Teacher& guide) {
            guide.SetPosition({1, -2});
            guide.Spawn(
                [&](Teacher& both) {
                    both.ZoomWithSimulate(c.size, 0.3f);
                    // The condition is a probe that lets the wait end at once. It runs beside the
                    // zoom and records whether the notifier was returning forced touches in the
                    // meantime.
                    both.Wait([&] {
                        forcedDuring = forcedDuring || scene.touch->GetTouchReturnForced();
                        return true;
                    });
                },
                KesUtil::Tween::SpawnType::WaitAll);
        });
        EXPECT_EQ(pinch->Scale() > 1, c.larger) << c.size << ": scale " << pinch->Scale();
        EXPECT_TRUE(forcedDuring);
        EXPECT_EQ(scene.overlay->pointer->sprite, scene.overlay->pointerZoomReady);
        // The zoom must give the notifier back: it updates again, no touch is forced and no finger
        // is left down.
        EXPECT_TRUE(scene.touch->EnableUpdate()) << "the notifier reads touches again";
        EXPECT_FALSE(scene.touch->GetTouchReturnForced());
        EXPECT_EQ(scene.touch->TouchCount(), 0);
    }
    // The two fingers go down 30 units either side of the pointer at (1, -2) on both axes: (1 +
    // 30, -2 + 30) is (31, 28) and (1 - 30, -2 - 30) is (-29, -32). The list covers both cases,
    // and these entries come from the first.
    EXPECT_EQ(touches.front(), "down (31,28) 0");
    EXPECT_EQ(touches[1], "down (-29,-32) 1");
}

TEST_F(TeacherStepsTest, TheDescriptionTypesAndThePointerShrinksAway) {
    std::vector<std::string> typed;
    bool shrinking = false;
    PlayThrough([&](Teacher& guide) {
        guide.SetPointer(TeachPointerType::Two);
        guide.SetDiscriptionTypeWriter("Hello", Color::white, 0.05f);
        // This step starts after the typing has ended, so it sees the whole text.
        guide.Action([&] { typed.push_back(scene.overlay->discription->text); });
        guide.Spawn(
            [&](Teacher& both) {
                // The pointer wears the Two picture until now. Hiding it with another type swaps
                // the picture first, and the wait beside it lasts until that picture is seen,
                // noting whether the scale has dropped below 1.
                both.HidePointerWithScaleDown(TeachPointerType::ZoomOut);
                both.Wait([&] {
                    shrinking = shrinking || scene.overlay->pointer->transform()->localScale().x < 1;
                    return scene.overlay->pointer->sprite == scene.overlay->pointerZoomOut;
                });
            },
            KesUtil::Tween::SpawnType::WaitAll);
    });
    EXPECT_EQ(typed, std::vector<std::string>{"Hello"});
    EXPECT_TRUE(shrinking) << "the type's picture shows while the pointer shrinks";
    // The pointer shrinks, is hidden and then has its scale set back to 1; without that a later
    // show would start from the shrunken size.
    EXPECT_FALSE(scene.overlay->pointer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(scene.overlay->pointer->transform()->localScale().x, 1) << "the scale is back for the next show";
}

} // namespace Runtime_Teacher_TeacherStepsTest
