/*
 * Exercises the static factories that make single tweens: timers, moves, scales, turns, fades,
 * counters, colour cycles and slider moves. A typical test makes a tween in the fixture's pool,
 * advances the world with Tick and compares the target or the recorded events with values worked
 * out by hand. Since a tick is 0.25 s, a tween of one second needs four of them. Other tests look
 * at the tween straight after the call, where time, origin, difference and type can be checked
 * without a tick, or expect the factory to throw and leave the pool as it was.
 */
#include "TweenTestWorld.h"

#include "Runtime/DB/FloatVariable.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace Runtime_Tween_KesTweenTest {

using namespace KesUtil::Tween;
using engine::Vector3;

namespace {

// Gives each test a plain object with no graphic, sprite or rect transform; tests that need such a
// component create their own object.
class KesTweenTest : public TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        target = engine::GameObject::Create("Target");
    }

    // EXPECT_FLOAT_EQ allows a few units in the last place, so sums of eased steps need not match
    // bit for bit.
    void ExpectAt(const Vector3& actual, const Vector3& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.z, expected.z);
    }

    engine::GameObject* target = nullptr;
};

} // namespace

TEST_F(KesTweenTest, IntervalRepeatsAtTheEndOfEachPeriodAndCompletesOnePeriodLater) {
    const int start = Frame();
    // Periods of 1 s are 4 frames of 0.25 s.
    KesTween::Interval(1, 3, pool)
        .SubscribeRepeat([&](Tween&, int repeat) { Record("repeat" + std::to_string(repeat)); })
        .SubscribeComplete([&] { Record("complete"); });
    Tick(20);
    // Builds the text that Record leaves in events: the name, then "@" and the frame it happened
    // in.
    const auto at = [start](const std::string& what, int frames) {
        return what + "@" + std::to_string(start + frames);
    };
    // Three repeats take four periods: the repeats come at 4, 8 and 12 frames and the completion
    // at 16. The 20 ticks leave four to spare, so a surplus repeat or a second completion would
    // show up here.
    const std::vector<std::string> expected{at("repeat1", 4), at("repeat2", 8), at("repeat3", 12), at("complete", 16)};
    EXPECT_EQ(events, expected);
}

TEST_F(KesTweenTest, BlinkTogglesTheObjectAndLeavesItOn) {
    const int start = Frame();
    KesTween::Blink(target, 1, 2, pool).SubscribeComplete([&] { Record("complete"); });
    EXPECT_FALSE(target->activeSelf()) << "off at once";
    struct Step {
        int frame;
        bool active;
    };
    // Two blinks in 1 s make four phases of 0.25 s, one per tick: off from the call, on at 1, off
    // at 2, on at 3. The last step stays on because the tween completes there instead of toggling
    // again.
    const Step steps[] = {{1, true}, {2, false}, {3, true}, {4, true}};
    for (const Step& step : steps) {
        Tick();
        EXPECT_EQ(target->activeSelf(), step.active) << "frame +" << step.frame;
    }
    EXPECT_EQ(events, std::vector<std::string>{"complete@" + std::to_string(start + 4)});
}

TEST_F(KesTweenTest, FrameDelaysCountFrames) {
    struct Case {
        int frames;
    };
    for (const Case c : {Case{1}, Case{3}}) {
        int completedAfter = -1;
        const int start = Frame();
        // A delay of one frame has a factory of its own, so the case with 1 covers that one and
        // the case with 3 covers the general one.
        Tween& delay = c.frames == 1 ? KesTween::DelayOneFrame(pool) : KesTween::DelayFrame(c.frames, pool);
        delay.SubscribeComplete([&] { completedAfter = Frame() - start; });
        // Six ticks outlast the longer delay. A delay that never completes leaves -1, which
        // matches neither case.
        Tick(6);
        EXPECT_EQ(completedAfter, c.frames);
    }
}

TEST_F(KesTweenTest, WaitInputDataEndsOnTheTickAfterDataIsSet) {
    bool completed = false;
    Tween& wait = KesTween::WaitInputData(pool).SubscribeComplete([&] { completed = true; });
    // Fifty ticks are 12.5 s, enough to show that the wait does not run out by itself.
    Tick(50);
    EXPECT_FALSE(completed);
    wait.SetData(std::string("tap"));
    // SetData does not complete the tween from inside the call; the next tick notices the data, so
    // subscribers run during the tick.
    EXPECT_FALSE(completed);
    Tick();
    EXPECT_TRUE(completed);
}

TEST_F(KesTweenTest, ValuesReachTheirEndThroughUpdateSubscribers) {
    engine::Vector4 last;
    KesTween::Value2({1, 2}, {3, 6}, 0.5f, pool).SubscribeUpdate([&](const engine::Vector4& v) { last = v; });
    // The speed applies to x, y and z only: the distance is sqrt(9 + 16) = 5, and 5 / 10 gives 0.5
    // s. The w part still travels from 7 to 9 within that time.
    Tween& speed = KesTween::ValueWithSpeed({0, 0, 0, 7}, {3, 4, 0, 9}, 10, pool);
    EXPECT_FLOAT_EQ(speed.Time(), 0.5f) << "distance 5 at 10 per second, w ignored";
    Tick(2);
    EXPECT_EQ(last.x, 3.0f);
    EXPECT_EQ(last.y, 6.0f);
    EXPECT_EQ(speed.CurrentValue().w, 9.0f);
}

TEST_F(KesTweenTest, MoveLocalXKeepsTheOtherAxesFromTheCall) {
    target->transform()->SetLocalPosition({3, 4, 5});
    Tween& move = KesTween::MoveLocalX(target, 10, 1, pool);
    EXPECT_EQ(move.OriginValue().x, 3.0f);
    EXPECT_EQ(move.DiffValue().x, 7.0f);
    Tick();
    // Moving the object by hand in mid-run tells the two possible behaviours apart. The tween
    // writes all three axes, using the y and z it read at the call, so 40 and 50 are overwritten
    // by 4 and 5.
    target->transform()->SetLocalPosition({0, 40, 50});
    Tick(3);
    ExpectAt(target->transform()->localPosition(), {10, 4, 5});
}

TEST_F(KesTweenTest, MovesScalesAndTurnsLandExactlyOnTheirEnd) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    KesTween::MoveWorld(target, {2, -2, 1}, 1, pool).SetEase(EaseType::OutQuad);
    KesTween::Scale(other, {2, 2, 2}, 1, pool).SetEase(EaseType::InQuad);
    // Easing changes the way there but not the end, so after the full second both must sit on
    // their targets whatever curve they used.
    Tick(4);
    ExpectAt(target->transform()->position(), {2, -2, 1});
    ExpectAt(other->transform()->localScale(), {2, 2, 2});

    // The turn is made after the move has ended and lasts 0.5 s, hence two more ticks. Its
    // difference of 90 is held in degrees in z.
    Tween& turn = KesTween::RotateZ(target, 90, 0.5f, pool);
    EXPECT_EQ(turn.DiffValue().z, 90.0f);
    Tick(2);
    EXPECT_NEAR(target->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(KesTweenTest, SpeedVariantsTakeTheirTimeFromTheDistance) {
    struct Case {
        float time;
        float expected;
    };
    target->transform()->SetLocalPosition({0, 0, 0});
    // No tick runs here, so the target stays at the origin and the times follow from distance over
    // speed: 5 / 2 = 2.5, 6 / 3 = 2 and 8 / 4 = 2. In the capped case 50 / 10 would be 5 s, which
    // the maximum cuts to 1.5 s.
    const Case cases[] = {
        {KesTween::MoveLocalWithSpeed(target, {3, 4, 0}, 2, pool).Time(), 2.5f},
        {KesTween::MoveWorldWithSpeed(target, {0, 0, 0}, {0, 0, 6}, 3, pool).Time(), 2.0f},
        {KesTween::MoveLocalWithSpeedAndMaxTime(target, {30, 40, 0}, 10, 1.5f, pool).Time(), 1.5f},
        {KesTween::MoveLocalXWithSpeed(target, 2, -6, 4, pool).Time(), 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.time, c.expected);
    }
}

TEST_F(KesTweenTest, FromLastMovesReadTheirOriginWhenTheyStart) {
    target->transform()->SetLocalPosition({1, 1, 1});
    Tween& moveX = KesTween::MoveLocalXWithSpeedFromLast(target, 5, 2, pool);
    // This shift between the call and the first tick shows when the origin is read. From x = 3 the
    // way to 5 is 2, so speed 2 gives 1 s; an origin taken at the call would have been 1 and the
    // time 2 s.
    target->transform()->SetLocalPosition({3, 1, 1});
    Tick();
    EXPECT_EQ(moveX.OriginValue().x, 3.0f);
    EXPECT_FLOAT_EQ(moveX.Time(), 1.0f);
    Tick(3);
    ExpectAt(target->transform()->localPosition(), {5, 1, 1});

    Tween& moveY = KesTween::MoveLocalYFromLast(target, -3, 0.5f, pool);
    // The same shift for y: the move ends at -3 whatever its start, and x and z keep the values
    // they had.
    target->transform()->SetLocalPosition({5, 2, 1});
    Tick(2);
    EXPECT_EQ(moveY.IsDestroyed(), true);
    ExpectAt(target->transform()->localPosition(), {5, -3, 1});
}

TEST_F(KesTweenTest, FollowChasesAndKeepsGoingWhenTheFollowedObjectIsGone) {
    engine::GameObject* leader = engine::GameObject::Create("Leader");
    leader->transform()->SetPosition({4, 0, 0});
    KesTween::Follow(target, leader, 2, pool);
    Tick();
    leader->transform()->SetPosition({8, 0, 0});
    Tick();
    // The difference is renewed after the value of this tick was computed.
    EXPECT_FLOAT_EQ(target->transform()->position().x, 1.0f);
    Tick();
    // Three ticks are 0.375 of the two seconds, and 0.375 * 8 = 3. The tick before still used the
    // old difference, 0.25 * 4 = 1.
    EXPECT_FLOAT_EQ(target->transform()->position().x, 3.0f);
    engine::Destroy(leader);
    // These five ticks complete the two seconds. With the leader gone the last known difference of
    // 8 stays in force, so the follower ends where the leader was last seen.
    Tick(5);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 8.0f);
}

TEST_F(KesTweenTest, ATweenWhoseTargetIsGoneIsReportedOnceAndStopped) {
    // The warning is expected, so it is kept out of the test output. Echo is a global switch and
    // is turned on again before the checks; the capture still counts the message.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    bool completed = false;
    Tween& move = KesTween::MoveLocal(target, {1, 1, 1}, 1, pool).SubscribeComplete([&] { completed = true; });
    engine::Destroy(target);
    // Six ticks are more than the move's whole second. Exactly one warning therefore means that
    // the first failing tick stopped the tween, and the missing completion means that a failure
    // does not count as an end.
    Tick(6);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[KesTween] Error In Update /MoveLocal/"), 1);
    EXPECT_TRUE(move.IsDestroyed());
    EXPECT_FALSE(completed);
}

TEST_F(KesTweenTest, PathMovesFollowTheQuantisedPoints) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 1.23456f, 0}, {1, 1.23456f, 0}, {1, 0, 0}};
    Tween& local = KesTween::MoveByBezier(target, points, 1, pool);
    // The path is stored as integers, three per point, in thousandths with the rest cut off. Index
    // 4 is the y of the second point, where 1.23456 becomes 1234; rounding would give 1235.
    EXPECT_EQ(local.ChildDataList()->at(4), 1234);
    // The path shares its storage with the list that groups use for child ids, so reading children
    // must not take coordinates for ids.
    EXPECT_TRUE(local.GetChildList().empty()) << "path points are not child ids";
    Tick(2);
    // Halfway along a cubic curve the two middle points weigh 3/8 each, so y is 0.75 * 1.234,
    // about 0.926. The stored 1.234 is used, not the 1.23456 passed in.
    EXPECT_NEAR(target->transform()->localPosition().y, 0.75f * 1.234f, 1e-3f);
    Tick(2);
    EXPECT_NEAR(target->transform()->localPosition().x, 1.0f, 1e-5f);

    engine::GameObject* runner = engine::GameObject::Create("Runner");
    Tween& world = KesTween::MoveWorldByBezierWithSpeed(runner, points, 1, pool);
    // At speed 1 the time equals the measured length of the curve. That lies between the straight
    // line of 1 and the control polygon of about 3.47, so a bracket is checked rather than a fixed
    // number.
    EXPECT_GT(world.Time(), 2.0f);
    EXPECT_LT(world.Time(), 3.0f);
    // Skipping writes the end value at once; no tick runs for this tween.
    world.Skip(world.Id());
    EXPECT_NEAR(runner->transform()->position().x, 1.0f, 1e-5f);
}

TEST_F(KesTweenTest, ShakeStaysInRangeAndReturnsToRest) {
    target->transform()->SetLocalPosition({1, 2, 3});
    bool moved = false;
    KesTween::Shake(target, {0.2f, 0, 0}, 1, pool).SubscribeUpdate([&](const engine::Vector4&) {
        const Vector3 p = target->transform()->localPosition();
        // The range is the full width of the shake: 0.2 allows 0.1 to either side of the rest
        // position. An axis with range 0 does not move at all.
        EXPECT_LE(std::abs(p.x - 1), 0.1f + 1e-6f);
        EXPECT_EQ(p.y, 2.0f);
        // Without this flag a shake that never left its rest position would pass all the checks.
        moved = moved || p.x != 1.0f;
    });
    Tick(4);
    EXPECT_TRUE(moved);
    ExpectAt(target->transform()->localPosition(), {1, 2, 3});
}

TEST_F(KesTweenTest, SizeWritesTheRectSize) {
    engine::GameObject* panel = engine::GameObject::CreateRect("Panel");
    panel->rectTransform()->SetSizeDelta({10, 20});
    // The end is a three-part vector, but a rect size has only x and y, so z has no effect. The
    // tween's target is the object that owns the rect transform.
    Tween& size = KesTween::Size(panel->rectTransform(), {30, 60, 0}, 0.5f, pool);
    EXPECT_EQ(size.TargetObject(), panel);
    Tick(2);
    EXPECT_EQ(panel->rectTransform()->sizeDelta().x, 30.0f);
    EXPECT_EQ(panel->rectTransform()->sizeDelta().y, 60.0f);
}

TEST_F(KesTweenTest, CancelByObjectUsesTheDefaultPool) {
    // Calls without a pool argument, Cancel and CancelAll included, work on the pool set here. It
    // must be set before the first of them.
    KesTween::SetDefaultPool(pool);
    Tween& move = KesTween::MoveLocal(target, {1, 0, 0}, 1);
    EXPECT_EQ(move.Pool(), pool);
    KesTween::Cancel(target);
    EXPECT_TRUE(move.IsDestroyed());
    Tween& other = KesTween::Delay(1);
    KesTween::CancelAll();
    EXPECT_TRUE(other.IsDestroyed());
}

TEST_F(KesTweenTest, NewIdsCountFromOne) {
    // Ids come from a counter shared by all callers, so the first value seen here depends on what
    // ran before. Only the step of one and the lower bound are fixed.
    const int first = KesTween::GetNewId();
    EXPECT_EQ(KesTween::GetNewId(), first + 1);
    EXPECT_GE(first, 1);
}

TEST_F(KesTweenTest, CountingShowsTruncatedStepsThenTheEndOnATextOrATextMesh) {
    auto* text = engine::GameObject::CreateRect("Score")->AddComponent<engine::Text>();
    auto* mesh = engine::GameObject::Create("WorldScore")->AddComponent<engine::TextMesh>();
    struct Case {
        const char* what;
        // The call is wrapped so that each count starts in its own turn of the loop and not while
        // the table is built.
        std::function<Tween&()> count;
        // A reference to the component's text, so each read gives what is displayed at that
        // moment.
        const std::string& shown;
    };
    const Case cases[] = {
        {"text", [&]() -> Tween& { return KesTween::Counting(text, 0, 10, 1, 0.25f, pool); }, text->text},
        {"text mesh", [&]() -> Tween& { return KesTween::Counting(mesh, 0, 10, 1, 0.25f, pool); }, mesh->text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int start = Frame();
        int completedAt = -1;
        c.count().SubscribeComplete([&] { completedAt = Frame() - start; });
        EXPECT_EQ(c.shown, "0");
        std::vector<std::string> shown;
        for (int i = 0; i < 5; ++i) {
            Tick();
            shown.push_back(c.shown);
        }
        // The steps are 2.5, 5, 7.5 and 10, shown without their fraction. The last text repeats
        // because completion comes one interval of 0.25 s after the final number, at 1 + 0.25 =
        // 1.25 s, which is tick 5.
        EXPECT_EQ(shown, (std::vector<std::string>{"2", "5", "7", "10", "10"}));
        EXPECT_EQ(completedAt, 5) << "1.25 s after the call";
    }
}

TEST_F(KesTweenTest, LevelupWithoutANextMaximumIsAPlainSliderMove) {
    engine::GameObject* bar = engine::GameObject::CreateRect("Bar");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetMaxValue(10);
    slider->SetValue(2);
    // A next maximum of 0 means that no new range follows, so a single value tween is returned
    // instead of a sequence and the slider's maximum stays at 10.
    Tween& move = KesTween::Levelup(slider, 10, 0.5f, 0, 0.3f, pool);
    EXPECT_EQ(move.Type(), TweenType::Value);
    Tick(2);
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(slider->maxValue(), 10.0f);
}

TEST_F(KesTweenTest, LevelupFillsTheBarThenMovesItsRangeOn) {
    engine::GameObject* bar = engine::GameObject::CreateRect("Bar");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetMaxValue(10);
    slider->SetValue(4);
    // The goal of 15 lies beyond the maximum of 10, so the move is split: first from 4 to 10, then
    // from 10 to 15 in the new range of 10 to 20. The returned sequence is already playing.
    Tween& levelup = KesTween::Levelup(slider, 15, 0.5f, 20, 0, pool);
    EXPECT_EQ(levelup.Type(), TweenType::Sequance);
    EXPECT_TRUE(levelup.IsPlaying());
    const std::vector<Tween*> moves = levelup.GetChildList();
    ASSERT_EQ(moves.size(), 2u);
    // rfind with start 0 can only match at the very beginning, so this is a prefix test: the inner
    // moves carry the name of the call that made them.
    EXPECT_EQ(moves[0]->CallerInfo().rfind("Levelup,", 0), 0u);
    Tick(4);
    EXPECT_EQ(slider->value(), 10.0f) << "filled";
    EXPECT_EQ(slider->minValue(), 10.0f);
    EXPECT_EQ(slider->maxValue(), 20.0f);
    Tick(4);
    EXPECT_EQ(slider->value(), 15.0f);
}

TEST_F(KesTweenTest, AlphaOnAnObjectWithoutGraphicOrSpriteRaisesBeforeTakingATween) {
    // The list size before and after shows that the component is checked first: a throw after
    // taking a tween would leave an unused one in the pool.
    const std::size_t before = pool->TweenList().size();
    try {
        KesTween::Alpha(target, 0, 1, pool);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "[KESTWEEN] Did not support this object Target");
    }
    EXPECT_EQ(pool->TweenList().size(), before);

    auto* image = engine::GameObject::CreateRect("Faded")->AddComponent<engine::Image>();
    image->color.a = 0.8f;
    Tween& fade = KesTween::Alpha(image->gameObject(), 0.0f, 0.5f, pool);
    EXPECT_EQ(fade.Type(), TweenType::AlphaUIGraphic);
    // Alpha is kept in the w part. The origin is the image's own 0.8 read at the call, so the
    // difference is 0 - 0.8.
    EXPECT_EQ(fade.OriginValue().w, 0.8f);
    EXPECT_FLOAT_EQ(fade.DiffValue().w, -0.8f);
}

TEST_F(KesTweenTest, RainbowCyclesTheColourAndReadsItsAlphaVariable) {
    auto* image = engine::GameObject::CreateRect("Glow")->AddComponent<engine::Image>();
    auto alpha = std::make_shared<KesDB::Variable::FloatVariable>(0.5f);
    Tween& rainbow = KesTween::Rainbow(image, 6, alpha, pool);
    EXPECT_EQ(rainbow.TargetObject(), image->gameObject());
    struct Case {
        int frames;
        engine::Color color;
    };
    // Each quarter second is a quarter unit along the cycle of six.
    const Case cases[] = {
        {2, {1, 0.5f, 0, 0.5f}},   // x = 0.5
        {6, {1, 0, 0.5f, 0.25f}},  // x = 1.5, alpha changed meanwhile
        {14, {0, 0.5f, 1, 0.25f}}, // x = 3.5
        {22, {0.5f, 1, 0, 0.25f}}, // x = 5.5
    };
    int ticked = 0;
    for (const Case& c : cases) {
        // The frames in the table count from the start of the tween, so only the part not yet
        // ticked is added: 2, 4, 8 and 8.
        Tick(c.frames - ticked);
        ticked = c.frames;
        if (c.frames == 2) {
            // Changed while the cycle runs: the later cases expect 0.25, which holds only if the
            // tween reads the variable as it goes instead of once at the call.
            alpha->SetAsFloat(0.25f);
        }
        if (c.frames != 2) {
            EXPECT_NEAR(image->color.r, c.color.r, 1e-5f) << c.frames;
            EXPECT_NEAR(image->color.g, c.color.g, 1e-5f) << c.frames;
            EXPECT_NEAR(image->color.b, c.color.b, 1e-5f) << c.frames;
            EXPECT_EQ(image->color.a, c.color.a) << c.frames;
        } else {
            EXPECT_FLOAT_EQ(image->color.g, 0.5f);
            EXPECT_FLOAT_EQ(image->color.a, 0.5f);
        }
    }
}

namespace {

TEST_F(KesTweenTest, AlphaOnAnObjectFadesItsGraphicElseItsSpriteFromTheirAlpha) {
    auto* image = engine::GameObject::CreateRect("Panel")->AddComponent<engine::Image>();
    image->color.a = 0.8f;
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->color.a = 0.4f;
    struct Case {
        engine::GameObject* object;
        TweenType type;
        float from;
    };
    // Both cases fade to 1, so the differences are 0.2 and 0.6. Each proves that the origin came
    // from the component's own alpha and not from a fixed start.
    const Case cases[] = {
        {image->gameObject(), TweenType::AlphaUIGraphic, 0.8f},
        {sprite->gameObject(), TweenType::AlphaSprite, 0.4f},
    };
    for (const Case& c : cases) {
        Tween& fade = KesTween::Alpha(c.object, 1.0f, 0.5f, pool);
        EXPECT_EQ(fade.Type(), c.type) << c.object->name;
        EXPECT_EQ(fade.TargetObject(), c.object);
        EXPECT_EQ(fade.OriginValue().w, c.from);
        EXPECT_FLOAT_EQ(fade.DiffValue().w, 1.0f - c.from);
    }
}

TEST_F(KesTweenTest, RainbowWithAFixedAlphaTargetsOnlyTheGraphicsObject) {
    auto* image = engine::GameObject::CreateRect("Glow")->AddComponent<engine::Image>();
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    auto* label = engine::GameObject::CreateRect("Label");
    label->AddComponent<engine::Text>();
    auto* outline = label->AddComponent<engine::Outline>();
    EXPECT_EQ(KesTween::Rainbow(image, 6, 0.5f, pool).TargetObject(), image->gameObject());
    // Only the graphic's tween names a target object. Those for a sprite or an outline report
    // none, so code that searches tweens by object does not find them.
    EXPECT_EQ(KesTween::Rainbow(sprite, 6, 0.25f, pool).TargetObject(), nullptr);
    EXPECT_EQ(KesTween::Rainbow(outline, 6, pool).TargetObject(), nullptr);
    Tick(2); // x = 0.5
    // The three kinds share one cycle, so after 0.5 s all must show the same red, green and blue,
    // while the alpha depends on the overload.
    for (const engine::Color& color : {image->color, sprite->color, outline->effectColor}) {
        EXPECT_NEAR(color.r, 1.0f, 1e-5f);
        EXPECT_NEAR(color.g, 0.5f, 1e-5f);
        EXPECT_NEAR(color.b, 0.0f, 1e-5f);
    }
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(sprite->color.a, 0.25f);
    EXPECT_EQ(outline->effectColor.a, 1.0f) << "the outline's cycle is opaque";
    EXPECT_EQ(label->GetComponent<engine::Text>()->color, engine::Color::white) << "only the effect colour changes";
    Tick(12); // x = 3.5
    EXPECT_NEAR(outline->effectColor.g, 0.5f, 1e-5f);
    EXPECT_NEAR(outline->effectColor.b, 1.0f, 1e-5f);
}

TEST_F(KesTweenTest, MissingComponentsRaiseTheirOwnErrorBeforeTakingATween) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The null pointers need their types to select an overload; a bare nullptr would fit several
    // of the Alpha and Rainbow functions equally well.
    engine::Graphic* noGraphic = nullptr;
    engine::SpriteRenderer* noSprite = nullptr;
    engine::Text* noText = nullptr;
    engine::TextMesh* noMesh = nullptr;
    engine::Outline* noOutline = nullptr;
    engine::Slider* noSlider = nullptr;
    const Case cases[] = {
        {[&] { KesTween::Alpha(noGraphic, 1, 1, pool); }, "[KesTween] The UI graphic is missing"},
        {[&] { KesTween::Alpha(noGraphic, 0, 1, 1, pool); }, "[KesTween] The UI graphic is missing"},
        {[&] { KesTween::Rainbow(noGraphic, 1, 1.0f, pool); }, "[KesTween] The UI graphic is missing"},
        {[&] { KesTween::Alpha(noSprite, 1, 1, pool); }, "[KesTween] The sprite renderer is missing"},
        {[&] { KesTween::Alpha(noSprite, 0, 1, 1, pool); }, "[KesTween] The sprite renderer is missing"},
        {[&] { KesTween::Rainbow(noSprite, 1, 1.0f, pool); }, "[KesTween] The sprite renderer is missing"},
        {[&] { KesTween::Size(nullptr, Vector3{}, 1, pool); }, "[KesTween] The rect transform is missing"},
        {[&] { KesTween::TypeWriter(noText, "abc", 1, pool); }, "[KesTween] The text is missing"},
        {[&] { KesTween::Counting(noText, 0, 10, 1, 0.1f, pool); }, "[KesTween] The text is missing"},
        {[&] { KesTween::Counting(noMesh, 0, 10, 1, 0.1f, pool); }, "[KesTween] The text mesh is missing"},
        {[&] { KesTween::Rainbow(noOutline, 1, pool); }, "[KesTween] The outline effect is missing"},
        {[&] { KesTween::MoveSlider(noSlider, 1, 1, pool); }, "[KesTween] The slider is missing"},
        {[&] { KesTween::Levelup(noSlider, 1, 1, 2, 0, pool); }, "[KesTween] The slider is missing"},
        {[&] { KesTween::Blink(nullptr, 1, 2, pool); }, "[KesTween] The target object is missing"},
        {[&] {
             KesTween::MoveByBezierWithSpeed(nullptr, {{0, 0, 0}, {1, 0, 0}}, 1, pool);
         },
         "[KesTween] The target object is missing"},
    };
    const std::size_t before = pool->TweenList().size();
    for (const Case& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the miss and lets the loop go on to the remaining cases, where
            // FAIL would leave the test.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Checked once after all the calls, since a single tween taken by any of them would change the
    // size.
    EXPECT_EQ(pool->TweenList().size(), before);
}

TEST_F(KesTweenTest, PathMoveWithSpeedTakesItsTimeFromThePathAndKeepsThePath) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    Tween& local = KesTween::MoveByBezierWithSpeed(target, points, 2, pool);
    Tween& world = KesTween::MoveWorldByBezierWithSpeed(target, points, 1, pool);
    EXPECT_EQ(local.Type(), TweenType::Bezier);
    EXPECT_EQ(world.Type(), TweenType::BezierWorld);
    // Both moves use the same points, so their lengths are equal and half the speed gives twice
    // the time. No tick runs, so the two do not compete for the target.
    EXPECT_FLOAT_EQ(world.Time(), 2 * local.Time());
    EXPECT_TRUE(local.Data().has_value());
}

} // namespace

} // namespace Runtime_Tween_KesTweenTest
