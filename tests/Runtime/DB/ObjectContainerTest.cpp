/*
 * Tests cells that carry an arbitrary C++ value, either stored inside or reached through a getter
 * and setter. Writes notify subscribers without comparing old and new values, and inside a record
 * such a cell has no JSON form but null.
 */
#include "Runtime/DB/ObjectContainer.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/VirtualObjectContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace Runtime_DB_ObjectContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

// The first call comes from subscribing with true, the next two from writing b twice: an equal
// value still notifies. After UnsubscribeAll the count stays 3.
TEST(ObjectContainerTest, EveryWriteNotifies) {
    ObjectContainer<std::string> cell("a");
    int calls = 0;
    cell.Subscribe(
        [&](IObjectContainer<std::string>& c) {
            ++calls;
            EXPECT_EQ(&c, &cell);
        },
        true);
    EXPECT_EQ(calls, 1);
    cell.SetAsObject("b");
    cell.SetAsObject("b");
    EXPECT_EQ(calls, 3);
    cell.UnsubscribeAll();
    cell.SetAsObject("c");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cell.Type(), DataType::Object);
}

TEST(ObjectContainerTest, VirtualContainerReadsAndWritesThroughItsFunctions) {
    int counter = 0, reads = 0, calls = 0;
    // The comma expression counts the read and then returns counter. Two reads give a count of 2,
    // so the value is not cached between calls.
    VirtualObjectContainer<int> cell([&] { return ++reads, counter; }, [&](int v) { counter = v; });
    cell.AddOnChangedValueActions([&](IObjectContainer<int>&) { ++calls; });
    cell.AsObject();
    cell.AsObject();
    EXPECT_EQ(reads, 2);
    cell.SetAsObject(4);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(calls, 1);
}

TEST(ObjectContainerTest, RecordWithAnObjectCellWritesNullAndReadsBackItsOtherColumns) {
    auto object = std::make_shared<ObjectContainer<int>>(3);
    auto after = std::make_shared<IntVariable>(1);
    RecordContainer record({{"object", object}, {"after", after}});
    std::string text = record.ToString();
    EXPECT_EQ(text, R"({"object":null,"after":1})");
    // Changed so that finding 1 again proves the column was read. Reading the null before it
    // leaves the object at 3 and does not stop the parse.
    after->SetAsInt(0);
    ASSERT_TRUE(record.ParseJson(text));
    EXPECT_EQ(after->AsInt(), 1);
    EXPECT_EQ(object->AsObject(), 3);
}

} // namespace

} // namespace Runtime_DB_ObjectContainerTest
