// The one owner of the monster collection's states: the stored array read before anything saves,
// padded or cut to the 54 entries, and states that only move forward.
#include "popups/collection/MonsterCollection.h"

#include "common/BaseSave.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace popups_collection_MonsterCollectionTest {

namespace {

using Stored = std::vector<std::int32_t>;
// The number of entries a read has to give, whatever the length of the stored array.
constexpr int Size = GameDefine::EnemySize;

// Tests the states without a lobby: a test writes the save file, makes the collection read it with
// its first call, and compares the states in memory with the file. Both sides are needed, since
// marks and claims change memory and reach the file with Save.
class MonsterCollectionTest : public ::testing::Test {
protected:
    // The states last as long as the player state, which outlives a test. Clearing it on both
    // sides keeps this test from seeing earlier states and the next from seeing these.
    MonsterCollectionTest() { UserData::Instance().Clear(); }
    ~MonsterCollectionTest() override { UserData::Instance().Clear(); }

    static void Store(const Stored& states) { BaseSave::SaveBinary(MonsterCollection::SaveKey, states); }
    static Stored Read() { return BaseSave::LoadBinary<Stored>(MonsterCollection::SaveKey); }
    // Copies the entries into a vector so they compare directly with Array. The first call after a
    // Clear is the one that reads the file.
    static Stored States() {
        const MonsterCollection::Entries& states = MonsterCollection::States();
        return {states.begin(), states.end()};
    }
    // An array of `size` entries, all not met but the given ones.
    static Stored Array(std::size_t size, std::initializer_list<std::pair<int, int>> set) {
        Stored states(size, MonsterCollection::NotMet);
        for (const auto& [index, state] : set)
            states[static_cast<std::size_t>(index)] = state;
        return states;
    }

    engine::test::TestWorld world;
};

TEST_F(MonsterCollectionTest, TheStoredArrayIsReadOncePaddedToTheCollectionOrCutToIt) {
    // A short or empty array is padded and written back at once, while a long one is cut in memory
    // only: the 60 entries stay in the file, entry 55 included. Without a save the read creates
    // none.
    const struct Case {
        const char* what;
        std::optional<Stored> stored;
        Stored states;
        // What the save holds after the first read; none: no save.
        std::optional<Stored> saved;
    } cases[] = {
        {"no save", std::nullopt, Stored(Size, 0), std::nullopt},
        {"40 entries", Array(40, {{0, 1}, {39, 2}}), Array(Size, {{0, 1}, {39, 2}}), Array(Size, {{0, 1}, {39, 2}})},
        {"54 entries", Array(Size, {{53, 1}}), Array(Size, {{53, 1}}), Array(Size, {{53, 1}})},
        {"60 entries", Array(60, {{5, 1}, {55, 2}}), Array(Size, {{5, 1}}), Array(60, {{5, 1}, {55, 2}})},
        {"an empty array", Stored{}, Stored(Size, 0), Stored(Size, 0)},
    };
    for (const Case& c : cases) {
        // Each case ends by storing another array, so both the states and the file must go before
        // the next one starts.
        UserData::Instance().Clear();
        std::filesystem::remove(BaseSave::SavePath(MonsterCollection::SaveKey));
        if (c.stored) Store(*c.stored);
        EXPECT_EQ(States(), c.states) << c.what;
        EXPECT_EQ(BaseSave::FileExist(MonsterCollection::SaveKey), c.saved.has_value()) << c.what;
        if (c.saved) {
            EXPECT_EQ(Read(), *c.saved) << c.what;
        }
        // Read once: a later change of the file is not read back over the states.
        Store(Array(Size, {{1, 2}}));
        EXPECT_EQ(States(), c.states) << c.what;
    }
}

TEST_F(MonsterCollectionTest, AStoredStateOutsideTheThreeReadsAsNotMetAndIsLogged) {
    Store(Array(Size, {{3, 7}, {4, -1}, {5, 2}}));
    engine::LogCapture log;
    // A bad entry costs only itself: 3 and 4 become not met, 5 keeps its claim.
    EXPECT_EQ(States(), Array(Size, {{5, 2}}));
    EXPECT_EQ(log.Count(engine::LogType::Error, "MonsterCollection.sav: entry 3 holds state 7"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "entry 4 holds state -1"), 1);
}

TEST_F(MonsterCollectionTest, ABossMetInABattleStraightFromTheLoginKeepsTheStoredStates) {
    const Stored stored = Array(Size, {{1, 2}, {6, 1}, {20, 2}});
    Store(stored);
    // The battle's start tip marks its boss and saves; nothing has read the collection before.
    EXPECT_TRUE(MonsterCollection::MarkMet(12));
    MonsterCollection::Save();
    Stored expected = stored;
    expected[12] = MonsterCollection::Met;
    // Had MarkMet not read the file first, this save would hold monster 12 alone and the states of
    // 1, 6 and 20 would be lost.
    EXPECT_EQ(Read(), expected);
}

TEST_F(MonsterCollectionTest, StatesOnlyMoveForwardAndAClaimPaysOnce) {
    Store(Array(Size, {{2, 1}, {3, 2}}));
    // Marking is accepted for a monster already met or claimed but does not lower it: entry 3
    // stays 2. Only an index outside 0 to 53 is refused.
    const struct Mark {
        int index;
        bool accepted;
        int state;
    } marks[] = {{0, true, 1}, {2, true, 1}, {3, true, 2}, {-1, false, 0}, {Size, false, 0}};
    engine::LogCapture log;
    for (const Mark& m : marks) {
        EXPECT_EQ(MonsterCollection::MarkMet(m.index), m.accepted) << m.index;
        if (m.accepted) {
            EXPECT_EQ(States()[static_cast<std::size_t>(m.index)], m.state) << m.index;
        }
    }
    // Counted before the claims below, which use an index outside the collection again. The two
    // are -1 and 54.
    EXPECT_EQ(log.Count(engine::LogType::Error, "outside the monster collection"), 2);

    EXPECT_TRUE(MonsterCollection::AnyUnclaimed());
    // Only a step from 1 to 2 pays: entry 4 was not met, 3 was claimed before, and 2 pays the
    // first time only. Entry 0 pays because the marks above moved it to 1.
    const struct Claim {
        int index;
        bool paid;
    } claims[] = {{4, false}, {3, false}, {2, true}, {2, false}, {0, true}, {Size, false}};
    for (const Claim& c : claims)
        EXPECT_EQ(MonsterCollection::Claim(c.index), c.paid) << c.index;
    EXPECT_EQ(States(), Array(Size, {{0, 2}, {2, 2}, {3, 2}}));
    EXPECT_FALSE(MonsterCollection::AnyUnclaimed());
}

TEST_F(MonsterCollectionTest, ANewPlayerStateReadsTheSaveAgain) {
    Store(Array(Size, {{9, 1}}));
    EXPECT_TRUE(MonsterCollection::Claim(9));
    // Clear drops the states in memory, so without this save the read below would find state 1
    // again.
    MonsterCollection::Save();
    UserData::Instance().Clear();
    EXPECT_EQ(States(), Array(Size, {{9, 2}})) << "the collection lives on the device, not in the account";
}

} // namespace

} // namespace popups_collection_MonsterCollectionTest
