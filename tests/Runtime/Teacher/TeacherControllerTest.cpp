/*
 * Checks how a scenario is recorded, played, waited on, skipped and given back to the tween pool.
 * The fixture builds the overlay scene, runs one frame and records the notifier's touches as text;
 * each test then gives Play a function that adds steps and advances frames by hand. NextStep,
 * often through a real button click, ends the current wait, while Skip drives the scenario to its
 * end at once. A finished or skipped scenario deactivates the overlay, which the tests use as the
 * signal that it is over.
 */
#include "GuideOverlayScene.h"

#include "Runtime/Teacher/DottedLineController.h"
#include "Runtime/Teacher/TeacherController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/Tween/TweenType.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Runtime_Teacher_TeacherControllerTest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using KesUtil::Teacher::DottedLineController;
using KesUtil::Teacher::Teacher;
using KesUtil::Teacher::TeacherController;
using KesUtil::Teacher::TeachPointerType;
using KesUtil::Tween::KesTween;
using KesUtil::Tween::Tween;
using KesUtil::Tween::TweenType;

namespace {

// The stream writes six significant digits, so positions compared as text agree despite tiny float
// errors: 0.99999994 prints as 1.
std::string Text(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << ")";
    return out.str();
}
// Drops the depth, which the guide's two-dimensional positions do not carry.
Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

class TeacherControllerTest : public testing::Test {
protected:
    // The scene is built and the first frame has run before this body, as the members are
    // initialised first. Each listener writes one line per event: the position or the start and
    // current positions, then the finger's index.
    TeacherControllerTest() {
        engine::Debug::SetEcho(false);
        scene.touch->OnTouchDown.AddListener(
            [this](Vector2 p, int f) { touches.push_back("down " + Text(p) + " " + std::to_string(f)); });
        scene.touch->OnTouchMove.AddListener([this](Vector2 s, Vector2 c, int f) {
            touches.push_back("move " + Text(s) + Text(c) + " " + std::to_string(f));
        });
        scene.touch->OnTouchUp.AddListener([this](Vector2 s, Vector2 c, int f) {
            touches.push_back("up " + Text(s) + Text(c) + " " + std::to_string(f));
        });
    }
    ~TeacherControllerTest() override { engine::Debug::SetEcho(true); }

    // A missing object counts as hidden, and so does an active one under an inactive parent.
    bool Shown(const char* name) const {
        const GameObject* object = GameObject::Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // Steps until the overlay's continue button shows (a wait has begun) or the frames run out.
    bool StepUntilShown(const char* name, int frames = 300) {
        return world.StepUntil([&] { return Shown(name); }, frames);
    }
    TeacherController& overlay() { return *scene.overlay; }

    // Declared before the scene so that the engine world exists when the scene is built and
    // outlives it when the fixture goes.
    engine::test::TestWorld world;
    GuideOverlayScene scene = BuildGuideOverlayScene();
    // The canvas is fitted to the camera in the first frame's UI step.
    const bool fitted = (world.Step(), true);
    std::vector<std::string> touches;
};

} // namespace

TEST_F(TeacherControllerTest, AScenarioPlaysAsOneSequenceAndWaitsForItsButtonAndItsTap) {
    EXPECT_FALSE(Shown("Pointer"));
    EXPECT_FALSE(Shown("Dimmed"));
    Tween& sequence = overlay().Play(LobbyGuide(scene, {"Battle", "Tap here to start a battle.", "Next"}));
    EXPECT_EQ(sequence.Type(), TweenType::Sequance);
    EXPECT_EQ(overlay().ScenarioTween(), &sequence);
    // The guide calls sixteen operations. Fourteen add one step each, the Spawn among them with
    // its two inner operations as children, and the button wait and the simulated tap add three
    // each: 14 + 6 = 20.
    const std::vector<Tween*> steps = sequence.GetChildList();
    ASSERT_EQ(steps.size(), 20u) << "one step per operation, three for each button wait and tap";
    // rfind with position 0 compares just the beginning, so this asks whether the caller info
    // starts with the operation's name, whatever follows the comma.
    EXPECT_EQ(steps[0]->CallerInfo().rfind("SetDimmed,", 0), 0u) << steps[0]->CallerInfo();
    EXPECT_EQ(steps[2]->Type(), TweenType::Spawn);
    // Six one-step operations fill indexes 0 to 5, so the button wait takes 6 to 8 and the input
    // wait is the middle one.
    EXPECT_EQ(steps[7]->Type(), TweenType::WaitInput);
    EXPECT_EQ(steps[7]->CallerInfo().rfind("WaitClickedButton,", 0), 0u) << steps[7]->CallerInfo();
    // Play has recorded the steps, but no frame has passed to start them.
    EXPECT_FALSE(Shown("Dimmed")) << "building shows nothing";

    ASSERT_TRUE(StepUntilShown("ContinueButton"));
    const Vector3 battle = scene.battleButton->transform()->position();
    auto* pointer = overlay().pointer.get();
    EXPECT_TRUE(Shown("Pointer"));
    // By the time the wait begins, the earlier steps have finished, so the end values are checked
    // from here on: the full scale, the full spotlight size and the final dim colour.
    EXPECT_EQ(pointer->sprite, overlay().pointerOne);
    EXPECT_EQ(Text(Flat(pointer->transform()->position())), Text(Flat(battle)));
    EXPECT_FLOAT_EQ(pointer->transform()->localScale().x, 1);
    auto* spot = overlay().spotlights[0].get();
    EXPECT_TRUE(Shown("Spotlight0"));
    EXPECT_EQ(Text(Flat(spot->transform()->position())), Text(Flat(battle)));
    EXPECT_EQ(Text(spot->rectTransform()->sizeDelta()), "(540,240)");
    EXPECT_FLOAT_EQ(spot->transform()->localScale().y, 1);
    EXPECT_TRUE(Shown("GuideOverlayLine0"));
    const auto* line = overlay().dottedLines[0]->lineRenderer.get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth, 0.16f);
    EXPECT_GT(line->material->GetFloat(DottedLineController::RepeatCountProperty), 10);
    EXPECT_EQ(overlay().title->text, "Battle");
    EXPECT_EQ(overlay().discription->text, "Tap here to start a battle.");
    EXPECT_TRUE(Shown("DescriptionBack"));
    EXPECT_EQ(overlay().buttonText->text, "Next");
    const engine::Color dim = overlay().dimmed->color;
    EXPECT_FLOAT_EQ(dim.a, 0.6f);

    // Many more frames than any earlier step needs go by without a change, which shows that the
    // guide is held by the wait and not by a running animation. No touch has been simulated yet
    // either.
    world.Step(120);
    EXPECT_TRUE(Shown("ContinueButton")) << "the guide waits for its button";
    EXPECT_TRUE(touches.empty());
    world.Click("ContinueButton");
    // The dimmed layer's button is enabled for the second wait, so this marks that everything
    // between the two waits has run.
    ASSERT_TRUE(world.StepUntil([&] { return overlay().dimmedButton->enabled(); }, 300));
    EXPECT_FALSE(Shown("ContinueButton"));
    EXPECT_FALSE(Shown("Title"));
    EXPECT_FALSE(Shown("GuideOverlayLine0"));
    EXPECT_FALSE(Shown("Spotlight0"));
    EXPECT_TRUE(Shown("Spotlight1"));
    const std::string shop = Text(Flat(scene.shopButton->transform()->position()));
    EXPECT_EQ(Text(Flat(pointer->transform()->position())), shop);
    // One tap is one down and one up of finger 0; the up carries the start and the end, equal here
    // because the pointer did not move between them.
    EXPECT_EQ(touches, (std::vector<std::string>{"down " + shop + " 0", "up " + shop + shop + " 0"}))
        << "the simulated tap lands where the pointer is";

    world.Step(120);
    EXPECT_TRUE(overlay().dimmedButton->enabled()) << "the guide waits for a tap on the dimmed layer";
    world.Click("Dimmed");
    // The overlay deactivates its own root once the last step is done.
    ASSERT_TRUE(world.StepUntil([&] { return !overlay().gameObject()->activeSelf(); }, 300));
    EXPECT_FALSE(overlay().dimmedButton->enabled());
    EXPECT_EQ(overlay().ScenarioTween(), nullptr) << "the finished sequence went back to the pool";
}

// No frame runs between the first Play and Skip, so the order and the title's text can come from
// Skip alone. The button wait and the endless highlight stand between the two actions to show that
// Skip passes both.
TEST_F(TeacherControllerTest, SkipRunsEveryStartInOrderAndHidesTheOverlay) {
    std::vector<std::string> order;
    overlay().Play([&](Teacher& guide) {
        guide.Action([&] { order.push_back("first"); });
        guide.SetTitle("Title", engine::Color::white);
        guide.WaitClickedButton("Wait");
        guide.HighlightSpotlight(0, -1);
        guide.Action([&] { order.push_back("last"); });
    });
    overlay().Skip();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(overlay().title->text, "Title");
    EXPECT_FALSE(overlay().gameObject()->activeSelf());
    EXPECT_FALSE(Shown("Title"));
    // Skipping again with no scenario left must do no harm.
    overlay().Skip();

    // The skip hid the overlay, so it is shown again before the next scenarios.
    overlay().gameObject()->SetActive(true);
    int firstEnded = 0, secondEnded = 0;
    overlay().Play([&](Teacher& guide) {
        guide.Delay(100);
        guide.Action([&] { ++firstEnded; });
    });
    // A second Play makes its scenario the current one without ending the first. Skip acts on the
    // current one, so the first stays in its long delay and its action does not run.
    overlay().Play([&](Teacher& guide) {
        guide.Delay(100);
        guide.Action([&] { ++secondEnded; });
    });
    world.Step();
    overlay().Skip();
    EXPECT_EQ(secondEnded, 1);
    EXPECT_EQ(firstEnded, 0) << "the first scenario plays on";
}

// A repeat of 0 or -1 leaves the count at 0, so a negative number does not mean endless here,
// unlike for HighlightSpotlight; 3 is passed on as it is.
TEST_F(TeacherControllerTest, ANestedSequenceRepeatsOnlyAPositiveCount) {
    struct Case {
        int repeat;
        int count;
    };
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{3, 3}}) {
        Tween* group = nullptr;
        // The nested sequence's address is taken while building and read before Skip ends the
        // scenario that owns it.
        overlay().Play(
            [&](Teacher& guide) { group = &guide.Sequance([](Teacher& inner) { inner.Delay(0); }, c.repeat); });
        EXPECT_EQ(group->RepeatCount(), c.count) << c.repeat;
        overlay().Skip();
    }
}

// The count of -1 makes the pulse endless. After 40 frames the scale is between 1 and 1.1, and 600
// frames later the action behind it still has not run; Skip then runs it.
TEST_F(TeacherControllerTest, AnEndlessPulseHoldsTheScenarioUntilItIsSkipped) {
    bool after = false;
    overlay().Play([&](Teacher& guide) {
        guide.SetSpotlight(0, {0, 0}, {200, 200});
        guide.HighlightSpotlight(0, -1);
        guide.Action([&] { after = true; });
    });
    world.Step(40);
    const float pulsing = overlay().spotlights[0]->transform()->localScale().x;
    EXPECT_GT(pulsing, 1.0f);
    EXPECT_LE(pulsing, 1.1f);
    world.Step(600);
    EXPECT_FALSE(after);
    overlay().Skip();
    EXPECT_TRUE(after);
}

TEST_F(TeacherControllerTest, AWaitWhoseConditionHoldsEndsOnTheTickAfterItsFirstUpdate) {
    // Condition tests are stored as positive frame numbers and the following step as a negative
    // one, so a single list shows both the order and the distance. A run looks like n, n + 1, then
    // a negative number.
    std::vector<int> frames;
    overlay().Play([&](Teacher& guide) {
        guide.Wait([&] {
            frames.push_back(engine::Time::frameCount());
            return true;
        });
        guide.Action([&] { frames.push_back(-engine::Time::frameCount()); });
    });
    world.Step(8);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1) << "tested again on the tick that ends it";
    EXPECT_LT(frames[2], 0) << "then the next step";

    bool moved = false;
    // The condition is never true, so the scenario stands still until NextStep ends the wait from
    // outside.
    overlay().Play([&](Teacher& guide) {
        guide.Wait([] { return false; });
        guide.Action([&] { moved = true; });
    });
    world.Step(30);
    EXPECT_FALSE(moved);
    overlay().NextStep();
    world.Step(5);
    EXPECT_TRUE(moved) << "NextStep ends a waiting Wait too";
}

// A wait that ended is not current any more: a late NextStep (a second tap on the continue button)
// must not reach the pooled tween once it serves another wait, for each kind of wait.
TEST_F(TeacherControllerTest, AStaleNextStepNeverReachesARecycledWait) {
    using Build = std::function<void(Teacher&)>;
    // waitStep is the index, among the scenario's steps, of the one that is the wait or holds it.
    struct Case {
        const char* kind;
        Build wait;
        int waitStep;
    };
    const Case cases[] = {
        {"Wait", [](Teacher& g) { g.Wait([] { return false; }); }, 0},
        {"WaitClickedButton", [](Teacher& g) { g.WaitClickedButton("Go"); }, 1},
        {"WaitClickedDimmed", [](Teacher& g) { g.WaitClickedDimmed(); }, 0},
    };
    for (const Case& c : cases) {
        Tween& scenario = overlay().Play([&c](Teacher& g) { c.wait(g); });
        // WaitClickedButton adds three steps with the wait in the middle, hence index 1; the other
        // two kinds are looked up at 0.
        Tween* step = scenario.GetChildList()[static_cast<std::size_t>(c.waitStep)];
        // When the step found is not an input wait itself, the wait is its second child. The
        // address is kept to recognise the same tween when the pool hands it out again.
        Tween* oldWait = step->Type() == TweenType::WaitInput ? step : step->GetChildList()[1];
        // Ten frames bring the scenario into its wait before NextStep ends it; the overlay going
        // inactive then confirms that the scenario is finished.
        world.Step(10);
        overlay().NextStep();
        ASSERT_TRUE(world.StepUntil([&] { return !overlay().gameObject()->activeSelf(); }, 60)) << c.kind;

        // Once the finished scenario's tweens have counted down, other code waits on tweens of the
        // same pool, and one of them is the old wait's.
        world.Step(3);
        Tween* recycled = nullptr;
        std::vector<Tween*> others;
        // Waits are drawn until one has the old address. The others are held meanwhile, so that
        // the pool has to come up with a different tween each time, and are cancelled afterwards.
        // The limit of 100 turns a tween that does not come back into a failure instead of an
        // endless loop.
        for (int tries = 0; tries < 100 && recycled == nullptr; ++tries) {
            Tween& wait = KesTween::WaitInputData();
            if (&wait == oldWait) {
                recycled = &wait;
            } else {
                others.push_back(&wait);
            }
        }
        for (Tween* other : others)
            other->Cancel(other->Id());
        ASSERT_NE(recycled, nullptr) << c.kind << ": the pool hands the old wait out again";
        // The recycled wait gets two frames to start, so the late NextStep meets a tween that is
        // really waiting.
        world.Step(2);
        overlay().NextStep();
        world.Step(5);
        EXPECT_TRUE(recycled->IsPlaying()) << c.kind << ": the other wait still waits";
        recycled->Cancel(recycled->Id());
        // The finished scenario deactivated the overlay, and the next case needs it active.
        overlay().gameObject()->SetActive(true);
    }
}

TEST_F(TeacherControllerTest, StepsAreBuiltOnlyInsideAScenarioAndBadIndexesFailWhereTheyAreLookedUp) {
    // Kept beyond Play on purpose, to call an operation on it after the scenario has ended.
    Teacher* guide = nullptr;
    Tween& sequence = overlay().Play([&](Teacher& g) {
        guide = &g;
        g.Delay(0);
        // These three throw while the scenario is being built, and the test catches them inside
        // it, so that building goes on. The two HideDottedLine calls take the same bad index
        // without throwing.
        EXPECT_THROW(g.ClickButton(nullptr), std::logic_error);
        EXPECT_THROW(g.SetSpotlightWithScaleUp(5, {0, 0}, {1, 1}), std::out_of_range);
        EXPECT_THROW(g.SetDottedLine(5, {0, 0}, {1, 1}, engine::Color::white, 1, 1, 1, 0, 0, true), std::out_of_range);
        g.HideDottedLine(5, true);
        g.HideDottedLine(5, false);
    });
    EXPECT_EQ(sequence.GetChildCount(), 2) << "the failed operations appended nothing";
    ASSERT_TRUE(world.StepUntil([&] { return !overlay().gameObject()->activeSelf(); }, 60));
    world.Step(5);
    EXPECT_THROW(guide->SetPointer(TeachPointerType::One), std::logic_error) << "the scenario is over";
    // An exception not caught inside the scenario's function comes out of Play to the caller.
    EXPECT_THROW(overlay().Play([](Teacher& g) { g.ClickButton(nullptr); }), std::logic_error);

    // A spotlight placed without a move is looked up when its step starts: the pool reports it.
    engine::LogCapture log;
    overlay().gameObject()->SetActive(true);
    // Building succeeds because the index is not looked up yet. The error appears when the step
    // starts, inside the pool's update, where it becomes a logged warning instead of an exception
    // out of Step.
    overlay().Play([](Teacher& g) { g.SetSpotlight(5, {0, 0}, {1, 1}); });
    world.Step(3);
    EXPECT_GE(log.Count(engine::LogType::Warning, "[KesTween] Error In Update"), 1);
    // Clears what the failed scenario may have left running.
    KesTween::CancelAll();
}

} // namespace Runtime_Teacher_TeacherControllerTest
