/*
 * Describes how a record of named columns behaves when columns are added, looked up, merged,
 * parsed, notified and removed. Columns are shared cells, so a pointer held outside and the
 * record's column are the same object, and merges write into existing cells to keep that link. The
 * record has its own subscribers, separate from those of its cells, and the tests count both to
 * show which operation reaches whom.
 */
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_RecordContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

// A record declared in code: its fields are its columns.
class Settings : public RecordContainer {
public:
    // Member initialisers run before the constructor body, so the cells exist when they are
    // registered as columns. Assigning a new pointer to a field later would part it from its
    // column.
    std::shared_ptr<IntVariable> level = std::make_shared<IntVariable>(1);
    std::shared_ptr<StringVariable> title = std::make_shared<StringVariable>("none");

    Settings() {
        AddManagedColumn("level", level);
        AddManagedColumn("title", title);
    }
};

TEST(RecordContainerTest, ColumnsKeepTheOrderOfFirstAddition) {
    auto b2 = std::make_shared<IntVariable>(2);
    RecordContainer record({{"a", std::make_shared<IntVariable>()},
                            {"b", std::make_shared<IntVariable>()},
                            {"c", std::make_shared<IntVariable>()}});
    // Adding under a known name replaces the cell without moving the column, so b stays between a
    // and c. Set with an unknown name appends at the end.
    record.AddManagedColumn("b", b2);
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(record.Get("b"), b2);
    record.Set("d", b2);
    EXPECT_EQ(record.Keys().back(), "d");
}

TEST(RecordContainerTest, DeclaredFieldsAndColumnsAreTheSameCells) {
    Settings settings;
    settings.level->SetAsInt(5);
    EXPECT_EQ(settings.Get("level")->AsVariable()->AsInt(), 5);
    settings.Get("title")->AsVariable()->SetAsString("hero");
    EXPECT_EQ(settings.title->AsString(), "hero");
    EXPECT_EQ(settings.ToString(), R"({"level":5,"title":"hero"})");
}

// Values go to the column of the same name, wherever it stands: b takes 5 in its existing cell.
// Columns not named in the text keep their values, and the unknown d is appended as a string cell,
// since its text is quoted. The cell and the record each notify once.
TEST(RecordContainerTest, ReadingMergesByColumnName) {
    auto b = std::make_shared<IntVariable>(1);
    auto a = std::make_shared<StringVariable>("keep");
    RecordContainer record({{"a", a}, {"b", b}, {"c", std::make_shared<IntVariable>(3)}});
    int bCalls = 0, recordCalls = 0;
    b->Subscribe([&](IVariableReadOnly&) { ++bCalls; }, false);
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string&) { ++recordCalls; });
    ASSERT_TRUE(record.ParseJson(R"({"b":5,"d":"text"})"));
    EXPECT_EQ(record.Get("b"), b);
    EXPECT_EQ(b->AsInt(), 5);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_NE(record.GetValue<StringVariable>("d"), nullptr);
    EXPECT_EQ(a->AsString(), "keep");
    EXPECT_EQ(recordCalls, 1);
}

// An empty object is a successful read and notifies although nothing changed. Text without an
// opening brace fails, and a failed read sends no record notification.
TEST(RecordContainerTest, EmptyObjectNotifiesOnceAndBrokenTextNotAtAll) {
    RecordContainer record;
    int calls = 0;
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string&) { ++calls; });
    EXPECT_TRUE(record.ParseJson("{}"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(record.ParseJson("no brace"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record.Count(), 0);
}

// The text breaks at tru, after a has been written. That value is not rolled back, so a false
// result can leave the record partly updated, without the record's subscribers having been told.
TEST(RecordContainerTest, PartialReadKeepsWhatWasRead) {
    auto a = std::make_shared<IntVariable>();
    RecordContainer record({{"a", a}});
    int calls = 0;
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string&) { ++calls; });
    EXPECT_FALSE(record.ParseJson(R"({"a":4,"b":tru})"));
    EXPECT_EQ(a->AsInt(), 4);
    EXPECT_EQ(calls, 0);
}

// A null for an unknown name gives no hint of its kind, so the column is added without a cell. It
// passes lookups and child notification, but a later read has nothing to write the 1 into and
// fails.
TEST(RecordContainerTest, NullMemberAddsANoneColumnThatCannotReadLater) {
    RecordContainer record;
    ASSERT_TRUE(record.ParseJson(R"({"gone":null})"));
    ASSERT_TRUE(record.ContainsKey("gone"));
    EXPECT_EQ(record.Get("gone"), nullptr);
    EXPECT_EQ(record.GetValue<IntVariable>("gone"), nullptr);
    record.NotifyChangedWithChild();
    EXPECT_FALSE(record.ParseJson(R"({"gone":1})"));
}

// Shared columns take the model's value in their own cell, so outside pointers such as mine stay
// valid. Columns the model lacks are kept. Those it has in addition are appended with a cell of
// their own, so the two records share none.
TEST(RecordContainerTest, MergeCopyByCopiesValuesNotCells) {
    auto mine = std::make_shared<IntVariable>(1);
    auto kept = std::make_shared<IntVariable>(9);
    RecordContainer record({{"a", mine}, {"k", kept}});
    RecordContainer model({{"a", std::make_shared<IntVariable>(2)}, {"extra", std::make_shared<StringVariable>("x")}});
    record.MergeCopyBy(model);
    EXPECT_EQ(record.Get("a"), mine);
    EXPECT_EQ(mine->AsInt(), 2);
    EXPECT_EQ(kept->AsInt(), 9);
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"a", "k", "extra"}));
    EXPECT_NE(record.Get("extra"), model.Get("extra"));
}

TEST(RecordContainerTest, LookupsAndRemovals) {
    auto cell = std::make_shared<IntVariable>();
    RecordContainer record({{"a", cell}});
    // Get throws for an unknown name, while GetValue returns null when the column holds another
    // kind of cell.
    EXPECT_THROW(record.Get("missing"), KeyNotFoundException);
    EXPECT_THROW(record.Add("a", cell), ArgumentException);
    EXPECT_EQ(record.GetValue<StringVariable>("a"), nullptr);
    // Removing with a cell requires the column to hold that very object; another cell with the
    // same content leaves the column in place.
    EXPECT_FALSE(record.Remove("a", std::make_shared<IntVariable>()));
    EXPECT_TRUE(record.Contains("a", cell));
    EXPECT_TRUE(record.Remove("a", cell));
    EXPECT_FALSE(record.Remove("a"));
    EXPECT_EQ(record.Type(), DataType::Record);
    EXPECT_EQ(record.AsVariable(), nullptr);
}

// The record's own subscribers come first, then the columns in their order. A list passes the
// notification on to its elements, so the element is heard before the variable that stands after
// the list.
TEST(RecordContainerTest, NotifyWithChildGoesRecordFirstThenColumnsInOrder) {
    std::vector<std::string> order;
    auto list = std::make_shared<ListContainer<IntVariable>>();
    auto element = std::make_shared<IntVariable>();
    list->Add(element);
    auto variable = std::make_shared<IntVariable>();
    element->Subscribe([&](IVariableReadOnly&) { order.push_back("element"); }, false);
    variable->Subscribe([&](IVariableReadOnly&) { order.push_back("variable"); }, false);
    RecordContainer record({{"list", list}, {"variable", variable}});
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string&) { order.push_back("record"); });
    record.NotifyChangedWithChild();
    EXPECT_EQ(order, (std::vector<std::string>{"record", "element", "variable"}));
}

TEST(RecordContainerTest, ClearNotifyDropsOnlyTheRecordsOwnSubscribers) {
    auto variable = std::make_shared<IntVariable>();
    RecordContainer record({{"v", variable}});
    int recordCalls = 0, variableCalls = 0;
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string&) { ++recordCalls; });
    variable->Subscribe([&](IVariableReadOnly&) { ++variableCalls; }, false);
    // Drops the record's subscribers but not those of its cells: the notification with m reaches
    // nobody, while writing to variable still calls its own subscriber.
    record.ClearNotifyAndBinding();
    record.NotifyChanged("m");
    variable->SetAsInt(3);
    EXPECT_EQ(recordCalls, 0);
    EXPECT_EQ(variableCalls, 1);
}

TEST(RecordContainerTest, SubscribersCombineAndRemoveThroughTheProperty) {
    RecordContainer record;
    std::vector<std::string> messages;
    IRecordContainer::ChangedActions::Function plain = [&](IRecordContainer&, const std::string& m) {
        messages.push_back(m);
    };
    // Both wrap the same function but are separate callbacks. Subtracting first takes away one of
    // them and not both, so x is recorded twice and y once.
    Callback<IRecordContainer&, const std::string&> first(plain), second(plain);
    record.SetOnChangedValueActions(record.OnChangedValueActions() + first);
    record.SetOnChangedValueActions(record.OnChangedValueActions() + second);
    record.NotifyChanged("x");
    record.SetOnChangedValueActions(record.OnChangedValueActions() - first);
    record.NotifyChanged("y");
    EXPECT_EQ(messages, (std::vector<std::string>{"x", "x", "y"}));
}

} // namespace

} // namespace Runtime_DB_RecordContainerTest
