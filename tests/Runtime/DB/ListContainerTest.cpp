/*
 * Pins down which events a typed list raises, and in what state its subscribers see it, for
 * adding, inserting, setting, removing, clearing, merging and reading from JSON. Added, removed
 * and cleared events belong to the list as a whole, while changed-element actions are kept by
 * index or for all indices. The last tests cover a list whose storage is supplied by a getter and
 * the list's place among the cell types.
 */
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/VirtualListContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_DB_ListContainerTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

using IntList = ListContainer<IntVariable>;
using IntPtr = std::shared_ptr<IntVariable>;

IntPtr Int(int value) {
    return std::make_shared<IntVariable>(value);
}

// The removed events all run before the list is emptied, so each subscriber still counts 3
// elements. The cleared event follows once the count is 0.
TEST(ListContainerTest, ClearReportsEachElementWhileStillPresentThenCleared) {
    IntList list;
    for (int value : {1, 2, 3})
        list.Add(Int(value));
    std::vector<std::string> events;
    list.SubscribeOnRemoved([&](const IntPtr& element) {
        events.push_back("removed " + element->AsString() + " of " + std::to_string(list.Count()));
    });
    list.SubscribeOnClearedValueActions([&] { events.push_back("cleared " + std::to_string(list.Count())); });
    list.Clear();
    EXPECT_EQ(events, (std::vector<std::string>{"removed 1 of 3", "removed 2 of 3", "removed 3 of 3", "cleared 0"}));
}

// Inserting at 0 puts a new element at that index, yet the action registered for index 0 stays
// silent: that action belongs to Set, not to shifts caused by an insertion.
TEST(ListContainerTest, InsertTellsOnlyTheAddedSubscribers) {
    IntList list;
    list.Add(Int(1));
    int added = 0, indexed = 0;
    list.SubscribeOnAdded([&](const IntPtr&) { ++added; });
    list.OnChangedElementActions().Set(0, [&](int, const IntPtr&) { ++indexed; });
    list.Insert(0, Int(0));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(indexed, 0);
    EXPECT_EQ(list.Get(0)->AsInt(), 0);
}

// While a for-all action is subscribed, it runs instead of the action for index 1. The index
// action is kept, not discarded, and runs again after the unsubscribe.
TEST(ListContainerTest, ForAllActionTakesThePlaceOfPerIndexActions) {
    IntList list;
    for (int value : {1, 2})
        list.Add(Int(value));
    std::vector<std::string> calls;
    list.OnChangedElementActions().Set(
        1, [&](int index, const IntPtr& e) { calls.push_back("one " + std::to_string(index) + "=" + e->AsString()); });
    Callback<int, const IntPtr&> all(
        [&](int index, const IntPtr& e) { calls.push_back("all " + std::to_string(index) + "=" + e->AsString()); });
    list.SubscribeOnChangedElementForAll(all);
    list.Set(1, Int(7));
    list.UnsubscribeOnChangedElementForAll(all);
    list.Set(1, Int(8));
    EXPECT_EQ(calls, (std::vector<std::string>{"all 1=7", "one 1=8"}));
    // Index 0 has no action of its own and the for-all action is gone, so this write is silent and
    // the call count stays 2.
    list.Set(0, Int(4));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(ListContainerTest, RemovalsAndIndexErrors) {
    IntList list;
    auto kept = Int(1);
    list.Add(kept);
    int removed = 0;
    list.SubscribeOnRemoved([&](const IntPtr&) { ++removed; });
    // Remove compares pointers, not values: this new cell also holds 1 but is not the stored one,
    // so nothing is removed and no event is raised.
    EXPECT_FALSE(list.Remove(Int(1)));
    EXPECT_EQ(removed, 0);
    EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Get(-1), ArgumentOutOfRangeException);
    // With one element, index 1 would still be an append; 2 would leave a gap and is refused.
    EXPECT_THROW(list.Insert(2, Int(0)), ArgumentOutOfRangeException);
    EXPECT_EQ(list.IndexOf([](const IntPtr& e) { return e->AsInt() == 1; }), 0);
    EXPECT_EQ(list.IndexOf([](const IntPtr& e) { return e->AsInt() == 2; }), -1);
    EXPECT_TRUE(list.Remove(kept));
    EXPECT_EQ(removed, 1);
}

TEST(ListContainerTest, TextConstructorsAndMerge) {
    ListContainer<StringVariable> names(std::vector<std::string>{"a", "b"});
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names.Get(1)->AsString(), "b");

    // A single string is parsed as a JSON array, whereas the vector of strings above gives one
    // element per string.
    IntList read(std::string("[3,4]"));
    EXPECT_EQ(read.ToString(), "[3,4]");

    auto first = Int(1);
    IntList list(std::vector<IntPtr>{first, Int(2)});
    int calls = 0, listEvents = 0;
    first->Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    list.SubscribeOnAdded([&](const IntPtr&) { ++listEvents; });
    // Merging writes 7 into the existing first cell, whose subscriber runs twice for it. The
    // second element has no counterpart in the text and keeps 2, and the list raises no added
    // event.
    EXPECT_TRUE(list.MergeFromJson("[7]"));
    EXPECT_EQ(first->AsInt(), 7);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.Get(1)->AsInt(), 2);
    EXPECT_EQ(listEvents, 0);
}

TEST(ListContainerTest, NotifyOnAddAllElementRunsOncePerElement) {
    IntList list(std::vector<IntPtr>{Int(5), Int(6)});
    // Nobody is subscribed yet, and this call is not replayed later: subscribing reports nothing
    // by itself, so only the second call fills seen.
    list.NotifyOnAddAllElement();
    std::vector<int> seen;
    list.SubscribeOnAdded([&](const IntPtr& e) { seen.push_back(e->AsInt()); });
    list.NotifyOnAddAllElement();
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

// Unlike a merge, reading replaces the contents: three removed events, one cleared event, then two
// added events. Pointers taken beforehand, such as old, no longer refer to an element of the list.
TEST(ListContainerTest, ReadingTwoIntegersIntoAThreeElementList) {
    IntList list(std::vector<IntPtr>{Int(1), Int(1), Int(1)});
    auto old = list.Get(0);
    int removed = 0, cleared = 0, added = 0;
    list.SubscribeOnRemoved([&](const IntPtr&) { ++removed; });
    list.SubscribeOnClearedValueActions([&] { ++cleared; });
    list.SubscribeOnAdded([&](const IntPtr&) { ++added; });
    int counter = 0;
    list.BuildVariable("[1,2]", counter, KesUtil::Json::JsonConvertor::GetInstance());
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(added, 2);
    EXPECT_NE(list.Get(0), old);
}

TEST(ListContainerTest, VirtualListAsksTheGetterAtEveryAccess) {
    auto owned = std::make_shared<IntList::Elements>();
    int sets = 0;
    VirtualListContainer<IntVariable> list([&] { return owned; },
                                           [&](std::shared_ptr<IntList::Elements> e) {
                                               ++sets;
                                               owned = std::move(e);
                                           });
    // Bypasses the list and changes the vector directly. The list still counts 1, because it holds
    // no copy of its own.
    owned->push_back(Int(1));
    EXPECT_EQ(list.Count(), 1);
    // Add changes the vector obtained from the getter in place and does not call the setter;
    // SetData below is what raises sets to 1.
    list.Add(Int(2));
    EXPECT_EQ(owned->size(), 2u);
    list.SetData(std::make_shared<IntList::Elements>());
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListContainerTest, IsACellOfKindList) {
    IntList list;
    EXPECT_EQ(list.Type(), DataType::List);
    // A list is a cell but not a variable, so both the direct accessor and the cast to IVariable
    // give null instead of throwing.
    EXPECT_EQ(list.AsVariable(), nullptr);
    EXPECT_EQ(list.As<IListContainer<IntVariable>>(), &list);
    EXPECT_EQ(list.As<IVariable>(), nullptr);
}

} // namespace

} // namespace Runtime_DB_ListContainerTest
