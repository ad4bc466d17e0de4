/*
 * Pins down which tweens a pool tick visits, and in what order, when callbacks change the list
 * under it. Tweens made by Logged write their name and frame to the event log, and At picks out
 * one frame's names to compare with the expected order. Callbacks then play, cancel or remove
 * other tweens, or tick the pool again, in the middle of the walk. The outcome depends on whether
 * the affected slot lies ahead of or behind the current one, and on the scan bound the tick works
 * with.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"

#include <functional>
#include <string>
#include <vector>

namespace Runtime_Tween_TweenTickTest {

using namespace KesUtil::Tween;

// How the frame tick finds the tweens it advances: in list order, only the playing and
// counting-down ones, with tweens played, ended, killed or removed during the tick.
class TweenTickTest : public TweenTestWorld {
protected:
    // A four-frame value tween that records "name@frame" on every update.
    Tween& Logged(const std::string& name, float time = 1) {
        // Tests that need a tween to outlast them pass a time of 10, which is 40 ticks.
        Tween& tween = KesTween::Value(0, 1, time, pool);
        // The name is captured by value because the callback outlives this call. As the first
        // subscriber it logs before callbacks that a test adds later.
        tween.SubscribeUpdate([this, name](const engine::Vector4&) { Record(name); });
        return tween;
    }

    // The events of one frame, in order.
    std::vector<std::string> At(int frame) const {
        std::vector<std::string> found;
        const std::string stamp = "@" + std::to_string(frame);
        for (const std::string& event : events) {
            // The "@" belongs to the compared ending, so frame 2 looks for "@2" and does not match
            // "a@12". Frame 12 does, and yields "a".
            if (event.size() > stamp.size() && event.compare(event.size() - stamp.size(), stamp.size(), stamp) == 0) {
                found.push_back(event.substr(0, event.size() - stamp.size()));
            }
        }
        return found;
    }
};

TEST_F(TweenTickTest, TweensUpdateInListOrderAndAReusedSlotKeepsItsPlace) {
    Logged("a", 10);
    Tween& shortOne = Logged("b", 0.25f);
    Logged("c", 10);
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"a", "b", "c"}));
    // The short tween ended in the first tick, and these ticks carry it through its countdown so
    // that slot 1 can be reused. The new tween "d" therefore runs between "a" and "c" although it
    // was made last.
    Tick(3);
    EXPECT_EQ(shortOne.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    Tween& reused = Logged("d", 10);
    ASSERT_EQ(&reused, &shortOne) << "the first ready slot is handed out";
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"a", "d", "c"}));
}

TEST_F(TweenTickTest, IdleTweensBetweenPlayingOnesAreSkippedAcrossManySlots) {
    constexpr int Count = 200;
    std::vector<Tween*> tweens;
    std::vector<int> updates(Count, 0);
    for (int i = 0; i < Count; ++i) {
        Tween& tween = KesTween::Value(0, 1, 100, pool);
        tween.SubscribeUpdate([&updates, i](const engine::Vector4&) { ++updates[static_cast<std::size_t>(i)]; });
        tweens.push_back(&tween);
    }
    // Pauses slots 0, 3, 6 and so on up to 198. With slot 199 paused as well, the last playing one
    // is 197, which is Count - 3.
    for (int i = 0; i < Count; i += 3) {
        tweens[static_cast<std::size_t>(i)]->Pause();
    }
    tweens[Count - 1]->Pause();
    Tick(4);
    for (int i = 0; i < Count; ++i) {
        const bool paused = i % 3 == 0 || i == Count - 1;
        EXPECT_EQ(updates[static_cast<std::size_t>(i)], paused ? 0 : 4) << "tween " << i;
    }
    EXPECT_EQ(pool->MaxPlayingIndex(), Count - 3)
        << "the bound follows the last playing tween (198 and 199 are paused)";
    // Slot 199 lies beyond the bound of 197, so playing it has to raise the bound again or the
    // next tick would miss it.
    tweens[Count - 1]->Play(false);
    tweens[0]->Play(false);
    Tick();
    EXPECT_EQ(updates[0], 1);
    EXPECT_EQ(updates[Count - 1], 1);
}

// A tick walks the slots once, upwards. Played from slot 0, y in slot 1 is still to come and runs
// in the same tick; played from slot 2, it has been passed and waits for the next one.
TEST_F(TweenTickTest, ATweenPlayedDuringTheTickRunsThenOnlyWhenItsSlotIsStillAhead) {
    struct Case {
        std::string name;
        // Slots 0 to 2 hold the tweens x, y and z; y is paused, and the tween in slot `player` plays
        // it from its first update on.
        int player;
        std::vector<std::string> firstFrame;
        std::vector<std::string> secondFrame;
    };
    const std::vector<Case> cases = {
        {"played from an earlier slot", 0, {"x", "y", "z"}, {"x", "y", "z"}},
        {"played from a later slot", 2, {"x", "z"}, {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        events.clear();
        Tween& x = Logged("x", 10);
        Tween& y = Logged("y", 10);
        Tween& z = Logged("z", 10);
        y.Pause();
        Tween* tweens[] = {&x, &y, &z};
        bool played = false;
        tweens[c.player]->SubscribeUpdate([&](const engine::Vector4&) {
            if (!played) {
                played = true;
                y.Play(false);
            }
        });
        Tick();
        EXPECT_EQ(At(Frame()), c.firstFrame) << c.name;
        Tick();
        EXPECT_EQ(At(Frame()), c.secondFrame) << c.name;
        // The callbacks refer to locals of this case, so the tweens must stop before it ends. The
        // ticks then finish the countdown, letting the next case get slots 0 to 2 again in order.
        pool->CancelAll();
        Tick(3);
    }
}

// Here the played slot is ahead of the walk but past the bound of 0, and a running tick does not
// extend its walk. In the test before this one, z kept the bound at 2, so y was within reach.
TEST_F(TweenTickTest, ATweenPlayedBeyondTheScanBoundWaitsForTheNextTick) {
    Tween& first = Logged("first", 10);
    Tween& idle = Logged("idle", 10);
    idle.Pause();
    Tick(2);
    ASSERT_EQ(pool->MaxPlayingIndex(), 0) << "lowered by the first tick after the plays";
    bool played = false;
    first.SubscribeUpdate([&](const engine::Vector4&) {
        if (!played) {
            played = true;
            idle.Play(false);
        }
    });
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"first"}));
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"first", "idle"}));
}

TEST_F(TweenTickTest, TweensEndedOrKilledDuringTheTickCountDownAndAreReusedInSlotOrder) {
    Tween& behind = Logged("behind", 10);
    Tween& killer = Logged("killer", 10);
    Tween& ending = Logged("ending", 0.25f);
    Tween& ahead = Logged("ahead", 10);
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"behind", "killer", "ending", "ahead"}));
    EXPECT_EQ(ending.DestoryCount(), Tween::DESTORY_WAIT_3FRAME);
    // This also runs in the third tick, when both targets are already cancelled. Cancelling them
    // again must not restart their countdown, as the counts checked there show.
    killer.SubscribeUpdate([&](const engine::Vector4&) {
        ahead.Cancel(ahead.Id());
        behind.Cancel(behind.Id());
    });
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"behind", "killer"})) << "a tween killed ahead does not run";
    EXPECT_EQ(ending.DestoryCount(), 2);
    EXPECT_EQ(ahead.DestoryCount(), 2) << "killed ahead of the walk: counted down in the same tick";
    EXPECT_EQ(behind.DestoryCount(), Tween::DESTORY_WAIT_3FRAME) << "killed behind the walk: counted from the next";
    Tick();
    EXPECT_EQ(ending.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    EXPECT_EQ(ahead.DestoryCount(), Tween::DESTORY_READY_TO_RECYCLE);
    EXPECT_EQ(behind.DestoryCount(), 2);
    killer.Cancel(killer.Id());
    // Two ticks make the killer ready; "behind" needs just the first of them.
    Tick(2);
    std::vector<Tween*> reused;
    for (int i = 0; i < 4; ++i) {
        reused.push_back(&KesTween::Value(0, 1, 1, pool));
    }
    // Slots are handed out from the front, not in the order in which the tweens ended.
    EXPECT_EQ(reused, (std::vector<Tween*>{&behind, &killer, &ending, &ahead}));
    EXPECT_EQ(pool->TweenList().size(), 4u);
}

// Removing a tween moves the later ones down a slot, so the walk has to adjust its position. If c
// in slot 2 removes a or itself, d moves from slot 3 to slot 2 and must still run in that tick,
// once.
TEST_F(TweenTickTest, RemovingTweensDuringTheTickNeitherSkipsNorRepeatsTheOthers) {
    struct Case {
        std::string name;
        // Slots 0 to 3 hold a, b, c and d; at its first update, c removes the tween in slot `removed`.
        int removed;
        std::vector<std::string> firstFrame;
        std::vector<std::string> secondFrame;
    };
    const std::vector<Case> cases = {
        {"an earlier tween", 0, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"itself", 2, {"a", "b", "c", "d"}, {"a", "b", "d"}},
        {"a later tween", 3, {"a", "b", "c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        events.clear();
        // The elements of a braced list are evaluated from left to right, so a to d take slots 0
        // to 3.
        Tween* tweens[] = {&Logged("a", 10), &Logged("b", 10), &Logged("c", 10), &Logged("d", 10)};
        Tween& target = *tweens[c.removed];
        bool done = false;
        tweens[2]->SubscribeUpdate([&](const engine::Vector4&) {
            // Limits the removal to one call, as c may go on updating after its target has left
            // the list.
            if (!done) {
                done = true;
                pool->RemoveTween(target);
            }
        });
        Tick();
        EXPECT_EQ(At(Frame()), c.firstFrame) << c.name;
        Tick();
        EXPECT_EQ(At(Frame()), c.secondFrame) << c.name;
        pool->CancelAll();
        Tick(3);
        // One slot was removed in this case; taking out the rest as well lets the next case start
        // from an empty list.
        const auto left = pool->TweenList();
        for (const auto& tween : left) {
            tween->Remove();
        }
    }
}

TEST_F(TweenTickTest, ANestedTickLeavesTheOuterWalkWhereItStood) {
    Tween& first = Logged("a", 10);
    Logged("b", 10);
    Logged("c", 10);
    bool nested = false;
    first.SubscribeUpdate([&](const engine::Vector4&) {
        // Without this flag the inner tick would update the first tween and tick again without
        // end.
        if (!nested) {
            nested = true;
            pool->Update();
        }
    });
    // Both ticks share one frame number, so the log of this frame holds the events of the two
    // walks together.
    Tick();
    EXPECT_EQ(At(Frame()), (std::vector<std::string>{"a", "a", "b", "c", "b", "c"}))
        << "the inner tick runs every tween, then the outer one goes on behind the first";
}

} // namespace Runtime_Tween_TweenTickTest
