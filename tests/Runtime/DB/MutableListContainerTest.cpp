/*
 * Covers the list whose elements may be cells of different kinds, or null. Its events are fewer
 * than those of the typed list: removals are silent, clearing raises one event, and additions and
 * element writes have their own. Reading JSON chooses the kind of each element from its text.
 */
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

namespace Runtime_DB_MutableListContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

TEST(MutableListContainerTest, RemovalsRaiseNothingAndClearOnlyTheClearedEvent) {
    MutableListContainer list;
    auto cell = std::make_shared<IntVariable>(1);
    list.Add(cell);
    list.Add(std::make_shared<IntVariable>(2));
    // A null element is allowed and counts like any other.
    list.Add(nullptr);
    int added = 0, cleared = 0;
    list.SubscribeOnAddedValueActions([&](const CellPtr&) { ++added; });
    list.SubscribeOnClearedValueActions([&] { ++cleared; });
    EXPECT_TRUE(list.Remove(cell));
    // The first cell is already gone, so index 0 is now the 2. What remains is the null element,
    // hence a count of 1.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(cleared, 1);
}

// The old 9 is discarded with one cleared event, then three new elements are reported as added:
// quoted text gives a string, 1.5 a float, and braces a dictionary.
TEST(MutableListContainerTest, ReadingBuildsElementsOfTheKindTheirTextShows) {
    MutableListContainer list;
    list.Add(std::make_shared<IntVariable>(9));
    int added = 0, cleared = 0;
    list.SubscribeOnAddedValueActions([&](const CellPtr&) { ++added; });
    list.SubscribeOnClearedValueActions([&] { ++cleared; });
    int counter = 0;
    list.BuildVariable(R"(["a",1.5,{"k":1}])", counter, KesUtil::Json::JsonConvertor::GetInstance());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_NE(std::dynamic_pointer_cast<StringVariable>(list.Get(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FloatVariable>(list.Get(1)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MutableDictionaryContainer>(list.Get(2)), nullptr);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(added, 3);
}

TEST(MutableListContainerTest, ElementSetCallsTheIndexAction) {
    MutableListContainer list;
    list.Add(std::make_shared<IntVariable>(1));
    int calls = 0;
    // The action receives the new cell, not the one it replaces. Its own checks prove nothing if
    // it never runs, which is why calls is tested afterwards.
    list.OnChangedElementActions().Set(0, [&](int index, const CellPtr& cell) {
        ++calls;
        EXPECT_EQ(index, 0);
        EXPECT_EQ(cell->AsVariable()->AsInt(), 2);
    });
    list.Set(0, std::make_shared<IntVariable>(2));
    EXPECT_EQ(calls, 1);
}

} // namespace

} // namespace Runtime_DB_MutableListContainerTest
