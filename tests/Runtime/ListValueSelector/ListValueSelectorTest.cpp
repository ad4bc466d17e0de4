/*
 * Checks a selector that keeps an index into a caller's list along with a separately stored
 * current value. Selecting moves the index, refreshes the current value and tells the listeners,
 * while SetIndex moves the index alone. The selector works on the fixture's own list, so removals
 * show up there and a reassigned list is seen by later selections. Positions outside the list are
 * allowed: they select an empty value and log "overload".
 */
#include "Runtime/ListValueSelector/ListValueSelector.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_ListValueSelector_ListValueSelectorTest {

using engine::LogCapture;
using engine::LogType;
using KesUtil::ListValueSelector::ListValueSelector;

namespace {

using Listener = ListValueSelector<std::string>::Listener;

class ListValueSelectorTest : public testing::Test {
protected:
    // Echo is switched off because several tests provoke log lines on purpose. It is a global
    // setting, so the destructor turns it back on.
    ListValueSelectorTest() {
        engine::Debug::SetEcho(false);
        selector.OnChangedValueActions.Add(record);
    }
    ~ListValueSelectorTest() override { engine::Debug::SetEcho(true); }

    // The list is declared before the selector because the selector is initialised from it and
    // members are built in declaration order.
    std::vector<std::string> list{"a", "b", "c"};
    ListValueSelector<std::string> selector{list};
    std::vector<std::string> heard;
    Listener record = [this](const std::string& value) { heard.push_back(value); };
};

} // namespace

TEST_F(ListValueSelectorTest, NewSelectorHasNothingSelected) {
    // Index 0 does not mean "a" is selected: the current value stays empty until a Select call
    // fills it.
    EXPECT_EQ(selector.Index(), 0);
    EXPECT_EQ(selector.Current(), "");
    EXPECT_FALSE(selector.HasPrev());
    EXPECT_TRUE(selector.HasNext());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ListValueSelectorTest, MovingPastTheEndSelectsEmptyAndLogsOverload) {
    LogCapture log;
    selector.SelectLast();
    EXPECT_EQ(selector.Current(), "c");
    EXPECT_FALSE(selector.HasNext());
    // From index 2 the step lands on 3, one past the end. The index is not clamped, which is why a
    // single SelectPrev gets back to "c".
    selector.SelectNext();
    EXPECT_EQ(selector.Index(), 3);
    EXPECT_EQ(selector.Current(), "");
    EXPECT_EQ(log.Count(LogType::Log, "overload"), 1);
    selector.SelectPrev();
    EXPECT_EQ(selector.Current(), "c");
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "", "c"}));
}

TEST_F(ListValueSelectorTest, SelectionsMoveWithoutWrapping) {
    struct Case {
        void (*move)(ListValueSelector<std::string>&);
        int index;
        const char* current;
    };
    // The steps form one sequence, each starting from the index the previous one left. SelectPrev
    // from 0 gives -1 and then -2, with no wrap to the end.
    const Case steps[] = {
        {[](auto& s) { s.SelectFirst(); }, 0, "a"}, {[](auto& s) { s.SelectNext(); }, 1, "b"},
        {[](auto& s) { s.SelectAt(2); }, 2, "c"},   {[](auto& s) { s.SelectCurrent(); }, 2, "c"},
        {[](auto& s) { s.SelectAt(0); }, 0, "a"},   {[](auto& s) { s.SelectPrev(); }, -1, ""},
        {[](auto& s) { s.SelectPrev(); }, -2, ""},  {[](auto& s) { s.SelectAt(7); }, 7, ""},
        {[](auto& s) { s.SelectLast(); }, 2, "c"},
    };
    LogCapture log;
    for (const Case& step : steps) {
        step.move(selector);
        EXPECT_EQ(selector.Index(), step.index);
        EXPECT_EQ(selector.Current(), step.current);
    }
    // Every step notifies, including SelectCurrent, which selects "c" again. The three steps
    // landing on -1, -2 and 7 account for the overload logs.
    EXPECT_EQ(heard.size(), std::size(steps));
    EXPECT_EQ(log.Count(LogType::Log, "overload"), 3);
}

TEST_F(ListValueSelectorTest, RemoveCurrentSelectsTheNeighbour) {
    selector.SelectAt(1);
    // Removing index 1 steps back to 0 and selects "a". Removing index 0 cannot step back, so the
    // index stays and the following item, "c", moves into it.
    selector.RemoveCurrent();
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(selector.Index(), 0);
    EXPECT_EQ(selector.Current(), "a");
    selector.RemoveCurrent();
    EXPECT_EQ(list, (std::vector<std::string>{"c"}));
    EXPECT_EQ(selector.Index(), 0);
    EXPECT_EQ(selector.Current(), "c");

    LogCapture log;
    // With the last item gone, index 0 is itself outside the list, hence the empty value and the
    // log.
    selector.RemoveCurrent();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(selector.Current(), "");
    EXPECT_EQ(log.Count(LogType::Log, "overload"), 1);
}

TEST_F(ListValueSelectorTest, RemoveCurrentOutsideTheListIsAnError) {
    // SetIndex reaches the bad positions without notifying, so the empty record at the end shows
    // that the failed removals told nobody. The exception comes before the list is touched.
    selector.SetIndex(3);
    EXPECT_THROW(selector.RemoveCurrent(), std::out_of_range);
    selector.SetIndex(-1);
    EXPECT_THROW(selector.RemoveCurrent(), std::out_of_range);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ListValueSelectorTest, FindSelectsFirstOrLastMatch) {
    list = {"x1", "y", "x2", "z"};
    const auto startsWithX = [](const std::string& v) { return v[0] == 'x'; };
    selector.SelectFindFirst(startsWithX);
    EXPECT_EQ(selector.Index(), 0);
    EXPECT_EQ(selector.Current(), "x1");
    selector.SelectFindLast(startsWithX);
    EXPECT_EQ(selector.Index(), 2);
    EXPECT_EQ(selector.Current(), "x2");

    LogCapture log;
    // A failed search differs from moving out of range: the index stays at 2 and nothing is
    // logged, but the current value is emptied and listeners are told.
    selector.SelectFindFirst([](const std::string& v) { return v == "none"; });
    EXPECT_EQ(selector.Index(), 2);
    EXPECT_EQ(selector.Current(), "");
    selector.SelectFindLast([](const std::string& v) { return v == "none"; });
    EXPECT_EQ(selector.Index(), 2);
    EXPECT_EQ(log.Count(LogType::Log, "overload"), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"x1", "x2", "", ""}));
}

TEST_F(ListValueSelectorTest, SetIndexTellsNobody) {
    selector.SetIndex(2);
    // The stored value is stale until SelectCurrent reads the list at the new index.
    EXPECT_EQ(selector.Current(), "");
    EXPECT_TRUE(heard.empty());
    selector.SelectCurrent();
    EXPECT_EQ(heard, std::vector<std::string>{"c"});
}

TEST_F(ListValueSelectorTest, WritingCurrentNotifiesAndKeepsIndex) {
    selector.SelectAt(1);
    // Writing the value directly notifies just as a selection does, without moving the index.
    selector.SetCurrent("q");
    EXPECT_EQ(selector.Index(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "q"}));
}

TEST_F(ListValueSelectorTest, ListenersInAttachOrderAndDetachTheLatest) {
    std::vector<std::string> calls;
    const Listener first = [&](const std::string&) { calls.push_back("first"); };
    const Listener second = [&](const std::string&) { calls.push_back("second"); };
    selector.OnChangedValueActions.Remove(record);
    selector.OnChangedValueActions.Add(first);
    selector.OnChangedValueActions.Add(second);
    selector.OnChangedValueActions.Add(first);
    selector.SelectFirst();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    calls.clear();
    // One Remove takes away one attachment, the latest. Dropping the earliest instead would leave
    // "second" ahead of "first".
    selector.OnChangedValueActions.Remove(first);
    selector.SelectFirst();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ListValueSelectorTest, ClearNotifyAndBindingDropsEveryListener) {
    selector.ClearNotifyAndBinding();
    // Selection still works with no listeners attached.
    selector.SelectFirst();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(selector.Current(), "a");
}

} // namespace Runtime_ListValueSelector_ListValueSelectorTest
