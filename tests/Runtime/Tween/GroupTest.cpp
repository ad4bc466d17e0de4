#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Debug.h"

#include <algorithm>

namespace Runtime_Tween_GroupTest {

using namespace KesUtil::Tween;

namespace {

class GroupTest : public TweenTestWorld {
protected:
    // A value tween 0 -> 1 over the time that logs its start, end and frame of completion.
    Tween& Child(const std::string& label, float time) {
        Tween& child = KesTween::Value(0, 1, time, pool);
        child.SubscribeStart([this, label] { Record(label + ".start"); });
        child.SubscribeComplete([this, label] { Record(label + ".end"); });
        return child;
    }

    std::string At(const std::string& what, int frames) const { return what + "@" + std::to_string(start + frames); }

    int start = 0;
};

} // namespace

TEST_F(GroupTest, ASequencePlaysItsChildrenOneAfterAnother) {
    start = Frame();
    Tween& a = Child("a", 1);
    Tween& b = Child("b", 1);
    Tween& c = Child("c", 1);
    Tween& sequence = KesTween::Sequance(pool).AddChild(a).AddChild(b).AddChild(c);
    sequence.SubscribeComplete([this] { Record("sequence.end"); });
    EXPECT_EQ(sequence.Time(), 3.0f);
    EXPECT_FALSE(sequence.IsPlaying()) << "a group waits for Play";
    sequence.Play();
    Tick(14);
    // Each child lies before the group in the list, so a child the group starts moves from the next tick.
    const std::vector<std::string> expected{At("a.start", 2),  At("a.end", 5),  At("b.start", 6),      At("b.end", 9),
                                            At("c.start", 10), At("c.end", 13), At("sequence.end", 14)};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(a.IsDestroyed()) << "the finished group destroys its subtree";
}

TEST_F(GroupTest, AChildAfterTheGroupStartsInTheSameTickOnlyInsideTheScanBound) {
    start = Frame();
    Tween& sequence = KesTween::Sequance(pool);
    sequence.AddChild(Child("a", 0.5f)).AddChild(Child("b", 0.5f));
    sequence.Play();
    Tick(6);
    // a lies inside the first tick's bound and moves at once; by the time b is started the bound
    // has dropped to a's index, so b waits for the next tick.
    const std::vector<std::string> expected{At("a.start", 1), At("a.end", 2), At("b.start", 4), At("b.end", 5)};
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), expected);
}

TEST_F(GroupTest, SpawnEndRulesWithChildrenOfOneAndTwoSeconds) {
    struct Case {
        SpawnType type;
        int spawnEnd;         // frames after the call at which the spawn completes
        bool longCompletes;   // whether the 3 s child runs its completion subscribers
        float longValueAtEnd; // the long child's value once the spawn has completed
    };
    // The short child ends 5 frames after the call; the long one would end after 9.
    const Case cases[] = {
        {SpawnType::WaitAll, 10, true, 1.0f},
        {SpawnType::WaitAnySkipOtherChilds, 6, true, 1.0f},
        {SpawnType::WaitAnyCancelOtherChilds, 6, false, 0.5f},
        {SpawnType::WaitAnyKeepPlayOtherChilds, 6, false, 0.625f},
    };
    for (const Case& c : cases) {
        events.clear();
        start = Frame();
        Tween& shortChild = Child("short", 1);
        Tween& longChild = Child("long", 2);
        Tween& spawn = KesTween::Spawn(c.type, pool).AddChild(shortChild).AddChild(longChild);
        EXPECT_EQ(spawn.Time(), 2.0f);
        int spawnEnd = -1;
        float longAtEnd = -1;
        spawn.SubscribeComplete([&] {
            spawnEnd = Frame() - start;
            longAtEnd = longChild.CurrentValue().x;
        });
        spawn.Play();
        Tick(16);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(spawnEnd, c.spawnEnd) << "spawn type " << type;
        EXPECT_NEAR(longAtEnd, c.longValueAtEnd, 1e-6) << "spawn type " << type;
        const bool longCompleted =
            std::any_of(events.begin(), events.end(), [](const std::string& e) { return e.rfind("long.end", 0) == 0; });
        EXPECT_EQ(longCompleted, c.longCompletes) << "spawn type " << type;
        Tick(4);
    }
}

TEST_F(GroupTest, EmptyGroupsCompleteOnTheirFirstTick) {
    struct Case {
        bool sequence;
        int repeat;
        int completesAfter;
    };
    // An empty sequence ignores its repeats; an empty spawn runs one empty cycle per tick.
    const Case cases[] = {{true, 0, 1}, {true, 3, 1}, {false, 0, 1}, {false, 2, 3}};
    for (const Case& c : cases) {
        Tween& group = c.sequence ? KesTween::Sequance(pool) : KesTween::Spawn(SpawnType::WaitAll, pool);
        int completedAfter = -1;
        const int from = Frame();
        group.SetRepeat(c.repeat).SubscribeComplete([&] { completedAfter = Frame() - from; }).Play();
        Tick(5);
        EXPECT_EQ(completedAfter, c.completesAfter) << (c.sequence ? "sequence" : "spawn") << " repeat " << c.repeat;
    }
}

TEST_F(GroupTest, ARepeatedGroupReplaysItsChildren) {
    int childStarts = 0;
    int late = 0;
    Tween& child = KesTween::Value(0, 1, 0.25f, pool);
    child.SubscribeUpdate([&](const engine::Vector4&) {
        if (child.Rate() == 1.0f) {
            ++childStarts;
        }
    });
    Tween& group = KesTween::Sequance(pool).AddChild(child).SetRepeat(2);
    group.SetLateSetValueFunc([&](Tween&) { ++late; });
    group.SubscribeStart([this] { Record("start"); });
    group.SubscribeRepeat([this](Tween&, int repeat) { Record("repeat" + std::to_string(repeat)); });
    bool completed = false;
    group.SubscribeComplete([&] { completed = true; }).Play();
    Tick(20);
    EXPECT_TRUE(completed);
    EXPECT_EQ(childStarts, 3);
    EXPECT_EQ(late, 3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].rfind("start@", 0), 0u);
    EXPECT_EQ(events[1].rfind("repeat1@", 0), 0u);
    EXPECT_EQ(events[2].rfind("repeat2@", 0), 0u);
}

TEST_F(GroupTest, CancellingAGroupStopsItsChildrenWithoutCallbacks) {
    Tween& a = Child("a", 1);
    Tween& group = KesTween::Sequance(pool).AddChild(a).AddChild(Child("b", 1));
    group.Play();
    Tick(3);
    group.Cancel(group.Id());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsDestroyed());
    Tick(8);
    EXPECT_EQ(events, std::vector<std::string>{"a.start@" + std::to_string(Frame() - 9)});
}

TEST_F(GroupTest, SkippingAGroupLandsEveryChildOnItsEnd) {
    start = Frame();
    Tween& a = Child("a", 1);
    Tween& b = Child("b", 1);
    Tween& group = KesTween::Sequance(pool).AddChild(a).AddChild(b).SetRepeat(1);
    group.SubscribeStart([this] { Record("group.start"); });
    group.SubscribeRepeat([this](Tween&, int repeat) { Record("group.repeat" + std::to_string(repeat)); });
    group.SubscribeComplete([this] { Record("group.end"); });
    group.Play();
    group.Skip(group.Id());
    const std::vector<std::string> expected{At("group.start", 0), At("a.start", 0), At("a.end", 0),
                                            At("b.start", 0),     At("b.end", 0),   At("group.repeat1", 0),
                                            At("group.end", 0)};
    EXPECT_EQ(events, expected);
}

TEST_F(GroupTest, AChildStoppedFromOutsideCountsAsEnded) {
    start = Frame();
    Tween& a = Child("a", 1);
    Tween& b = Child("b", 0.25f);
    Tween& group = KesTween::Sequance(pool).AddChild(a).AddChild(b);
    group.Play();
    Tick(2);
    EXPECT_EQ(group.GetPlayingChild(), &a);
    a.Cancel(a.Id());
    EXPECT_FALSE(a.IsDestroyed()) << "a locked child stays in its group";
    Tick(3);
    EXPECT_EQ(events.back(), At("b.end", 4));
}

TEST_F(GroupTest, AnUnknownSpawnOptionRunsAsWaitAll) {
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    Tween& spawn = KesTween::Spawn(static_cast<SpawnType>(9), pool);
    spawn.SetStringData("X");
    spawn.SetType(TweenType::Spawn);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Spawn Option ERROR"), 1);
    EXPECT_EQ(spawn.StringData(), "X");
    bool completed = false;
    spawn.AddChild(Child("a", 0.25f)).SubscribeComplete([&] { completed = true; }).Play();
    Tick(3);
    EXPECT_TRUE(completed);
}

TEST_F(GroupTest, RemovingAChildReachesNestedGroups) {
    Tween& a = Child("a", 1);
    Tween& inner = KesTween::Spawn(SpawnType::WaitAll, pool).AddChild(a);
    Tween& outer = KesTween::Sequance(pool).AddChild(inner).AddChild(Child("b", 1));
    ASSERT_EQ(inner.GetChildCount(), 1);
    outer.RemoveChild(a);
    EXPECT_EQ(inner.GetChildCount(), 0);
    EXPECT_EQ(outer.GetChildCount(), 2);
    Tween& c = Child("c", 1);
    outer.InsertChild(c, 0);
    EXPECT_EQ(outer.GetChildList().front(), &c);
}

TEST_F(GroupTest, CopyingAGroupCopiesItsChildrenIntoTheSamePool) {
    Tween& a = Child("a", 0.25f);
    Tween& group = KesTween::Sequance(pool).AddChild(a).AddChild(Child("b", 0.25f));
    Tween& copy = group.Copy();
    const std::vector<Tween*> copies = copy.GetChildList();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], &a);
    EXPECT_EQ(copies[0]->Name(), a.Name() + "_copy");
    EXPECT_TRUE(copies[0]->IsLockedComplete());
    // The copy takes the group's time and then adds each child's again: a group's time is only informational.
    EXPECT_EQ(copy.Time(), 1.0f);
    copy.Play();
    Tick(6);
    // The copies share the originals' subscribers.
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("b.end@", 0) == 0; }), 1);
    EXPECT_FALSE(group.IsDestroyed()) << "the original was never played";
}

// A group made before its children lies before them in the list. Once it has ended, however it
// ended, every tween of it counts down and is handed out again, with no other tween played since.
TEST_F(GroupTest, AnEndedGroupsLaterChildrenAreRecycledWithoutOtherTweens) {
    struct Case {
        const char* name;
        SpawnType spawn; // for a spawn group
        bool sequence;
        int cancelAfter; // ticks after the play at which the group is cancelled; -1 lets it end
    };
    const Case cases[] = {
        {"sequence", SpawnType::WaitAll, true, -1},
        {"spawn", SpawnType::WaitAll, false, -1},
        {"spawn that cancels the others", SpawnType::WaitAnyCancelOtherChilds, false, -1},
        {"sequence cancelled at its first child", SpawnType::WaitAll, true, 2},
    };
    for (const Case& c : cases) {
        Tween& group = c.sequence ? KesTween::Sequance(pool) : KesTween::Spawn(c.spawn, pool);
        group.AddChild(Child("a", 0.5f)).AddChild(Child("b", 1)).AddChild(Child("c", 0.25f));
        bool ended = false;
        group.SubscribeComplete([&] { ended = true; }).Play();
        if (c.cancelAfter >= 0) {
            Tick(c.cancelAfter);
            group.Cancel(group.Id());
        } else {
            ASSERT_TRUE(world.StepUntil([&] { return ended; }, 40)) << c.name;
        }
        Tick(3);
        for (const auto& tween : pool->TweenList())
            EXPECT_EQ(tween->DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE) << c.name << ": tween " << tween->Name();
        const std::size_t made = pool->TweenList().size();
        for (std::size_t i = 0; i < made; ++i)
            KesTween::Delay(1, pool);
        EXPECT_EQ(pool->TweenList().size(), made) << c.name << ": every tween of the group is handed out again";
        pool->CancelAll();
        Tick(3);
    }
}

} // namespace Runtime_Tween_GroupTest
