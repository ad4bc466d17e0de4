/*
 * Builds trees of sequences and spawns with a builder that keeps track of the blocks still open,
 * then plays them or takes them out. Blocks can be opened by passing a function, which closes them
 * when it returns, or by start and end calls that must pair up innermost first. Make hands over
 * the finished root and resets the builder. The tests cover nesting, wrong closing order, reuse
 * and an empty builder.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/MultiTween.h"
#include "Runtime/Tween/Tween.h"

#include <stdexcept>

namespace Runtime_Tween_MultiTweenTest {

using namespace KesUtil::Tween;

using MultiTweenTest = TweenTestWorld;

TEST_F(MultiTweenTest, NestedBlocksBuildASequenceWithASpawnInside) {
    Tween& a = KesTween::Delay(0.25f, pool);
    Tween& b = KesTween::Delay(0.5f, pool);
    Tween& c = KesTween::Delay(0.25f, pool);
    MultiTween multi = KesTween::Multi();
    multi.Sequance(
        [&] {
            multi.AddChild(a);
            multi.Spawn(
                [&] {
                    // AddTo is the other way round of AddChild: the tween joins whichever block is
                    // innermost in the builder, here the spawn.
                    b.AddTo(multi);
                    c.AddTo(multi);
                },
                SpawnType::WaitAll, pool);
        },
        pool);
    Tween& tree = *multi.Play();
    EXPECT_TRUE(tree.IsPlaying());
    EXPECT_EQ(tree.Type(), TweenType::Sequance);
    const std::vector<Tween*> children = tree.GetChildList();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], &a);
    EXPECT_EQ(children[1]->Type(), TweenType::Spawn);
    EXPECT_EQ(children[1]->GetChildList(), (std::vector<Tween*>{&b, &c}));
    // A sequence adds up the times of its children as they join, so the spawn counted as 0 and
    // only the first delay of 0.25 is in the sum. The children still run in full.
    EXPECT_EQ(tree.Time(), 0.25f) << "the spawn was still empty when it joined";
    bool completed = false;
    tree.SubscribeComplete([&] { completed = true; });
    // The tree needs 0.25 + 0.5 = 0.75 s, as the spawn waits for its longer child; ten ticks leave
    // ample room.
    Tick(10);
    EXPECT_TRUE(completed);
}

TEST_F(MultiTweenTest, ClosingOutOfOrderOrMakingWhileOpenRaises) {
    MultiTween multi;
    EXPECT_THROW(multi.Current(), std::runtime_error);
    try {
        // Make is called with the sequence and the spawn both open, so the message reports 2. The
        // exception passes through both functions to the catch below.
        multi.Sequance([&] { multi.Spawn([&] { multi.Make(); }, SpawnType::WaitAll, pool); }, pool);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "MultiTween Count is 2");
    }
    MultiTween other;
    other.StartSequance(pool);
    try {
        other.EndSpawn();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Current Tween is not Spawn");
    }
    // The refused EndSpawn left the sequence open, so this spawn nests inside it. EndSequance is
    // then refused because it looks only at the innermost block.
    other.StartSpwan(SpawnType::WaitAll, pool);
    try {
        other.EndSequance();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Current Tween is not Sequance");
    }
}

TEST_F(MultiTweenTest, TheBuilderIsReusableAfterMake) {
    MultiTween multi;
    multi.StartSequance(pool).EndSequance();
    Tween* first = multi.Make();
    multi.StartSpwan(SpawnType::WaitAll, pool).EndSpawn();
    Tween* second = multi.Make();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Type(), TweenType::Spawn);
    EXPECT_EQ(multi.Make(), nullptr) << "the builder was reset";
}

TEST_F(MultiTweenTest, NothingBuiltMakesAndPlaysNone) {
    MultiTween multi;
    EXPECT_EQ(multi.Make(), nullptr);
    EXPECT_EQ(multi.Play(), nullptr);
    EXPECT_TRUE(pool->TweenList().empty()) << "no tween was taken from the pool";
}

} // namespace Runtime_Tween_MultiTweenTest
