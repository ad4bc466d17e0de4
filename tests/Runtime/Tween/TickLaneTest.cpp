/*
 * Compares tweens that the pool's tick advances inline with tweens that go through their full
 * step, and checks the life cycle around them. The first test runs twins side by side, one of them
 * forced onto the step by an update subscriber. The rest change, kill, replay, remove or hand out
 * tweens at awkward moments and then check values, countdowns and slots. The pool walks its slots
 * in ascending order, and many expectations depend on whether a slot lies before or after the one
 * being processed.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>
#include <vector>

namespace Runtime_Tween_TickLaneTest {

using namespace KesUtil::Tween;
using engine::Vector3;
using engine::Vector4;

// The tick advances a plain single tween in the middle of its cycle inline, without its step. These
// tests hold it to what the step does: the same values every frame for every inline kind, the same
// starts, repeats and ends, and the same handling of tweens played, killed and handed out around it.
class TickLaneTest : public TweenTestWorld {
protected:
    // Compares exactly, without a tolerance: both paths have to do the same arithmetic in the same
    // order, so any difference in the last bit is a failure.
    static void ExpectSame(const Vector3& actual, const Vector3& expected, const std::string& what) {
        EXPECT_EQ(actual.x, expected.x) << what;
        EXPECT_EQ(actual.y, expected.y) << what;
        EXPECT_EQ(actual.z, expected.z) << what;
    }
    static void ExpectSame(const Vector4& actual, const Vector4& expected, const std::string& what) {
        ExpectSame(Vector3{actual.x, actual.y, actual.z}, Vector3{expected.x, expected.y, expected.z}, what);
        EXPECT_EQ(actual.w, expected.w) << what;
    }
};

TEST_F(TickLaneTest, EveryInlineKindMatchesTheStepFrameByFrame) {
    using Make = std::function<Tween&(engine::GameObject * target, TweenPool * pool)>;
    using Read = std::function<Vector3(const engine::Transform& transform)>;
    struct Case {
        std::string name;
        // Called twice per case, so both twins come from the same factory with the same arguments
        // and differ only in their target.
        Make make;
        Read read;
        EaseType ease;
        TimeType timeType;
        int repeat;
        // The value the target holds once the tween has completed.
        Vector3 end;
    };
    const Read localPosition = [](const engine::Transform& t) { return t.localPosition(); };
    const Read position = [](const engine::Transform& t) { return t.position(); };
    const Read scale = [](const engine::Transform& t) { return t.localScale(); };
    const Read angles = [](const engine::Transform& t) { return t.localEulerAngles(); };
    // For kinds that write to no transform; their values are still compared through CurrentValue.
    const Read nothing = [](const engine::Transform&) { return Vector3{0, 0, 0}; };
    const std::vector<Case> cases = {
        {"move local, linear",
         [](auto* t, auto* p) -> Tween& {
             return KesTween::MoveLocal(t, {1, 2, 3}, {5, -2, 3}, 1, p);
         },
         localPosition,
         EaseType::Linear,
         TimeType::Scaled,
         0,
         {5, -2, 3}},
        {"move local, out bounce, two repeats",
         [](auto* t, auto* p) -> Tween& {
             return KesTween::MoveLocal(t, {0, 0, 0}, {3, 1, 0}, 1.5f, p);
         },
         localPosition,
         EaseType::OutBounce,
         TimeType::Scaled,
         2,
         {3, 1, 0}},
        {"move world under a moved parent",
         [](auto* t, auto* p) -> Tween& {
             return KesTween::MoveWorld(t, {1, 1, 0}, {-4, 9, 2}, 1.25f, p);
         },
         position,
         EaseType::InOutQuad,
         TimeType::Scaled,
         0,
         {-4, 9, 2}},
        {"scale, unscaled time",
         [](auto* t, auto* p) -> Tween& {
             return KesTween::Scale(t, {1, 1, 1}, {2, 3, 0.5f}, 2, p);
         },
         scale,
         EaseType::InQuad,
         TimeType::Unscaled,
         0,
         {2, 3, 0.5f}},
        {"rotate, fixed time",
         [](auto* t, auto* p) -> Tween& {
             return KesTween::Rotate(t, {0, 0, 10}, {0, 0, 80}, 0.1f, p);
         },
         angles,
         EaseType::OutSine,
         TimeType::Fixed,
         1,
         {0, 0, 80}},
        {"value without subscribers",
         [](auto*, auto* p) -> Tween& {
             return KesTween::Value(Vector4{1, 2, 3, 4}, Vector4{2, 4, 6, 8}, 1.75f, p);
         },
         nothing,
         EaseType::InOutCubic,
         TimeType::Scaled,
         0,
         {0, 0, 0}},
        {"delay",
         [](auto*, auto* p) -> Tween& { return KesTween::Delay(1.3f, p); },
         nothing,
         EaseType::Linear,
         TimeType::Scaled,
         1,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        // The moved parent makes local and world positions differ, so an inline move that wrote
        // the wrong one of the two would be noticed.
        parent->transform()->SetPosition({10, -20, 30});
        engine::GameObject* inlined = engine::GameObject::Create("Inlined");
        engine::GameObject* stepped = engine::GameObject::Create("Stepped");
        inlined->transform()->SetParent(parent->transform());
        stepped->transform()->SetParent(parent->transform());
        // The update subscriber keeps the second tween on its step every tick.
        std::vector<std::string> log;
        Tween& a = c.make(inlined, pool).SetEase(c.ease).SetTimeType(c.timeType).SetRepeat(c.repeat);
        // Completion and repeat subscribers do not take this tween off the inline path, since they
        // matter only at the end of a cycle.
        a.SubscribeComplete([&] { log.push_back("a done"); }).SubscribeRepeat([&](Tween&, int n) {
            log.push_back("a repeat " + std::to_string(n));
        });
        Tween& b = c.make(stepped, pool).SetEase(c.ease).SetTimeType(c.timeType).SetRepeat(c.repeat);
        b.SubscribeComplete([&] { log.push_back("b done"); }).SubscribeRepeat([&](Tween&, int n) {
            log.push_back("b repeat " + std::to_string(n));
        });
        b.SubscribeUpdate([](const Vector4&) {});
        bool sawMidway = false;
        // The limit of 200 frames only keeps a tween that never ends from hanging the test.
        for (int frame = 0; frame < 200 && b.IsPlaying(); ++frame) {
            Tick();
            const std::string at = c.name + ", frame " + std::to_string(frame);
            // This one is fatal: once one twin has stopped, the comparisons that follow would only
            // repeat the same failure.
            ASSERT_EQ(a.IsPlaying(), b.IsPlaying()) << at;
            EXPECT_EQ(a.Rate(), b.Rate()) << at;
            EXPECT_EQ(a.CurrentRepeatCount(), b.CurrentRepeatCount()) << at;
            ExpectSame(a.CurrentValue(), b.CurrentValue(), at);
            ExpectSame(c.read(*inlined->transform()), c.read(*stepped->transform()), at);
            // Proves that the tween was seen in the middle of its cycle, where the inline path
            // applies. One that jumped from start to end would match its twin without testing
            // anything.
            sawMidway = sawMidway || (a.Rate() > 0.3f && a.Rate() < 0.7f);
        }
        EXPECT_TRUE(sawMidway) << c.name;
        EXPECT_FALSE(a.IsPlaying()) << c.name;
        EXPECT_TRUE(a.IsDestroyed()) << c.name;
        // The first twin holds the lower slot, so its events come first in each frame. With two
        // repeats the log reads a repeat 1, b repeat 1, a repeat 2, b repeat 2, a done, b done.
        std::vector<std::string> expected;
        for (int n = 1; n <= c.repeat; ++n) {
            expected.push_back("a repeat " + std::to_string(n));
            expected.push_back("b repeat " + std::to_string(n));
        }
        expected.insert(expected.end(), {"a done", "b done"});
        EXPECT_EQ(log, expected) << c.name;
        const Vector3 end = c.read(*inlined->transform());
        // Twins that agree could still both be wrong, so the end is also checked against the
        // table. The tolerance is for values that pass through the parent or through a rotation.
        EXPECT_NEAR(end.x, c.end.x, 1e-4f) << c.name;
        EXPECT_NEAR(end.y, c.end.y, 1e-4f) << c.name;
        EXPECT_NEAR(end.z, c.end.z, 1e-4f) << c.name;
        // Lets both finished tweens count down until they can be recycled, before the next case
        // takes its own from the pool.
        Tick(3);
    }
}

TEST_F(TickLaneTest, ChangesToARunningTweenTakeEffectOnTheNextTick) {
    struct Case {
        std::string name;
        float timeScale;
        std::function<void(Tween&, std::vector<float>& seen)> change;
        float rate;
        float x;
        std::vector<float> seen;
    };
    // Each case has run one tick of 0.25 before its change. The next tick gives 0.25 + 0.25 = 0.5
    // and x = 4 * 0.5 = 2; InQuad makes that 4 * 0.25 = 1, an own step of 0.5 gives rate 0.75 and
    // x = 3, and half speed gives 0.375 and 1.5. The subscriber sees only the second tick.
    const std::vector<Case> cases = {
        {"no change", 1, [](Tween&, std::vector<float>&) {}, 0.5f, 2, {}},
        {"an update subscriber",
         1,
         [](Tween& t, std::vector<float>& seen) {
             t.SubscribeUpdate([&seen](const Vector4& v) { seen.push_back(v.x); });
         },
         0.5f,
         2,
         {2}},
        {"another ease", 1, [](Tween& t, std::vector<float>&) { t.SetEase(EaseType::InQuad); }, 0.5f, 1, {}},
        {"a time source of its own",
         1,
         [](Tween& t, std::vector<float>&) { t.SetTimeFunc([] { return 0.5f; }); },
         0.75f,
         3,
         {}},
        {"a slowed clock", 0.5f, [](Tween&, std::vector<float>&) {}, 0.375f, 1.5f, {}},
        {"a slowed clock, unscaled time",
         0.5f,
         [](Tween& t, std::vector<float>&) { t.SetTimeType(TimeType::Unscaled); },
         0.5f,
         2,
         {}},
    };
    for (const Case& c : cases) {
        engine::GameObject* target = engine::GameObject::Create("Moved");
        Tween& move = KesTween::MoveLocal(target, {0, 0, 0}, {4, 0, 0}, 1, pool);
        Tick();
        ASSERT_EQ(move.Rate(), 0.25f) << c.name;
        std::vector<float> seen;
        c.change(move, seen);
        engine::Time::SetTimeScale(c.timeScale);
        Tick();
        // The time scale is global, so it is set back at once; otherwise the clean-up ticks and
        // the later cases would run slowed.
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(move.Rate(), c.rate) << c.name;
        // The exact comparison is possible because quarters and eighths have no rounding error in
        // binary.
        EXPECT_EQ(target->transform()->localPosition().x, c.x) << c.name;
        EXPECT_EQ(seen, c.seen) << c.name;
        // The move is only half done here. It is cancelled and given three ticks to count down, so
        // that it does not run on into the next case.
        move.Cancel(move.Id());
        Tick(3);
    }
}

TEST_F(TickLaneTest, TweensKilledAndHandedOutDuringTheTickAroundInlineOnes) {
    std::vector<engine::GameObject*> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(engine::GameObject::Create("Target" + std::to_string(i)));
    }
    const auto x = [&](int i) { return targets[static_cast<std::size_t>(i)]->transform()->localPosition().x; };
    // The order of these four calls fixes their slots: behind 0, controller 1, ahead 2, ending 3.
    // The controller's callback therefore runs after slot 0 has advanced and before slots 2 and 3
    // are reached.
    Tween& behind = KesTween::MoveLocal(targets[0], {0, 0, 0}, {4, 0, 0}, 1, pool);
    Tween& controller = KesTween::Value(0, 1, 10, pool);
    Tween& ahead = KesTween::MoveLocal(targets[2], {0, 0, 0}, {4, 0, 0}, 1, pool);
    Tween& ending = KesTween::MoveLocal(targets[3], {0, 0, 0}, {4, 0, 0}, 0.5f, pool);
    Tween* handedOut = nullptr;
    int updates = 0;
    controller.SubscribeUpdate([&](const Vector4&) {
        // Waiting for the second update lets each move advance once first, so x = 1 means stopped
        // before this tick's advance and x = 2 means stopped after it.
        if (++updates == 2) {
            ahead.Cancel(ahead.Id());
            behind.Cancel(behind.Id());
            // The new tween gets slot 4, which the same walk still has to pass; it must be skipped
            // there because it was handed out in this frame.
            handedOut = &KesTween::MoveLocal(targets[4], {0, 0, 0}, {4, 0, 0}, 1, pool);
        }
    });
    Tick(2);
    EXPECT_EQ(x(0), 2) << "advanced before it was killed";
    EXPECT_EQ(behind.DestoryCount(), Tween::DESTORY_WAIT_3FRAME) << "killed behind the walk: counts from the next tick";
    EXPECT_EQ(x(2), 1) << "killed ahead of the walk: no advance";
    EXPECT_EQ(ahead.DestoryCount(), 2) << "killed ahead of the walk: counts down in the same tick";
    // This move lasts 0.5 s and so completes by itself in the same tick. It starts its countdown
    // like a killed one.
    EXPECT_EQ(x(3), 4);
    EXPECT_EQ(ending.DestoryCount(), Tween::DESTORY_WAIT_3FRAME);
    ASSERT_NE(handedOut, nullptr);
    EXPECT_EQ(handedOut->PoolIndex(), 4) << "nothing was ready to recycle";
    EXPECT_EQ(x(4), 0) << "first advances in the next frame";
    Tick();
    EXPECT_EQ(x(4), 1);
    EXPECT_EQ(ahead.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    EXPECT_EQ(behind.DestoryCount(), 2);
    // After the third tick only slot 2 has finished counting, because its countdown began one tick
    // earlier than those of slots 0 and 3.
    Tween& reused = KesTween::Delay(1, pool);
    EXPECT_EQ(&reused, &ahead) << "the only tween ready to recycle";
    EXPECT_EQ(reused.PoolIndex(), 2);
    Tick();
    EXPECT_EQ(x(4), 2);
    // Two slots are ready after the fourth tick, and the lower one is handed out first.
    EXPECT_EQ(&KesTween::Delay(1, pool), &behind) << "slot 0 is ready now, ahead of slot 3";
    EXPECT_EQ(&KesTween::Delay(1, pool), &ending);
}

TEST_F(TickLaneTest, ATweenStartedInItsHandOutFrameWaitsForTheNextFrame) {
    engine::GameObject* target = engine::GameObject::Create("Moved");
    Tick();
    Tween& move = KesTween::MoveLocal(target, {0, 0, 0}, {4, 0, 0}, 1, pool);
    // Runs the first step by hand in the frame of the hand-out, without waiting for the pool's
    // next walk.
    move.InitialUpdate();
    const float started = move.Rate();
    ASSERT_GT(started, 0.0f) << "the first step ran at once";
    // Calls the pool directly, so the frame number does not change as it would with Tick. The
    // tween must not advance twice in the frame in which it was handed out.
    pool->Update();
    EXPECT_EQ(move.Rate(), started) << "a tick in the frame of the hand-out leaves it";
    Tick();
    EXPECT_EQ(move.Rate(), started + 0.25f);
    EXPECT_EQ(target->transform()->localPosition().x, 4 * (started + 0.25f));
}

TEST_F(TickLaneTest, HandOutTakesTheFirstReadySlotAfterPlaysAndRemovals) {
    std::vector<Tween*> tweens;
    for (int i = 0; i < 6; ++i) {
        tweens.push_back(&KesTween::Delay(0.25f, pool));
    }
    // The delays end on the first tick, and the next two count them down until they are ready to
    // recycle.
    Tick(3);
    for (Tween* tween : tweens) {
        ASSERT_EQ(tween->DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    }
    // Playing a finished tween again must withdraw its slot from those ready for use, or the next
    // hand-out would take a running tween.
    tweens[1]->Play(false);
    // Removing slot 3 shifts the later tweens down by one. Their ready marks have to shift with
    // them, or a hand-out would pick the wrong slot.
    tweens[3]->Remove();
    // Slots now: 0, 1 (playing again), 2, 4 and 5 (moved down to 3 and 4).
    const std::vector<Tween*> expected = {tweens[0], tweens[2], tweens[4], tweens[5]};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Tween& handed = KesTween::Delay(10, pool);
        EXPECT_EQ(&handed, expected[i]) << "hand-out " << i;
    }
    Tween& fresh = KesTween::Delay(10, pool);
    // Five tweens remain after the removal and none is ready, so the sixth goes to the end at
    // index 5.
    EXPECT_EQ(fresh.PoolIndex(), 5) << "a new tween once no slot is ready";
    Tick(3);
    // The others were handed out with 10 s to run, so the replayed one, over after 0.25 s and
    // counted down since, is the only candidate.
    EXPECT_EQ(&KesTween::Delay(0.25f, pool), tweens[1]) << "the replayed tween is ready again after its own end";
}

TEST_F(TickLaneTest, ATargetDestroyedMidRunStopsItsTweenOnceAndTheOthersGoOn) {
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    engine::GameObject* other = engine::GameObject::Create("Other");
    bool completed = false;
    Tween& move =
        KesTween::MoveLocal(doomed, {0, 0, 0}, {4, 0, 0}, 1, pool).SubscribeComplete([&] { completed = true; });
    KesTween::MoveLocal(other, {0, 0, 0}, {4, 0, 0}, 1, pool);
    // Two ticks bring both moves to the middle of their cycle before the target goes, so the loss
    // is met on the inline path and not at the start.
    Tick(2);
    engine::Destroy(doomed);
    Tick(2);
    engine::Debug::SetEcho(true);
    // Two ticks ran after the target was destroyed, so a count of one shows that the second no
    // longer touched the tween.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[KesTween] Error In Update /MoveLocal/"), 1);
    EXPECT_TRUE(move.IsDestroyed());
    EXPECT_FALSE(completed);
    // This move sits in the slot after the failing one. Reaching 4 after four ticks shows that the
    // failure did not cut the walk short, not even for one frame.
    EXPECT_EQ(other->transform()->localPosition().x, 4);
}

} // namespace Runtime_Tween_TickLaneTest
