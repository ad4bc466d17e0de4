/*
 * Pins down how a variable keeps and calls its change callbacks. Setting a value stores it first
 * and then walks the subscribers in the order they were added, passing the variable itself. The
 * tests change the list before, between and during such walks and count the calls, so they fix
 * what a subscriber may do from inside its own callback. The second argument of Subscribe chooses
 * whether the new callback is also called at once.
 */
#include "Runtime/DB/IntVariable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Runtime_DB_VariableBaseTest {

using KesDB::Variable::IntVariable;
using KesDB::Variable::IVariableReadOnly;

namespace {

TEST(VariableBaseTest, CallbackAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    IntVariable variable;
    int calls = 0;
    // Kept in a named object because Unsubscribe finds its entry by comparing with the callback it
    // is given.
    IVariableReadOnly::ChangedCallback callback([&](IVariableReadOnly&) { ++calls; });
    variable.Subscribe(callback, false);
    variable.Subscribe(callback, false);
    variable.SetAsInt(1);
    EXPECT_EQ(calls, 2);
    variable.Unsubscribe(callback);
    variable.SetAsInt(2);
    // The first change makes two calls and the second, with one entry left, makes one: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
}

TEST(VariableBaseTest, RemovalTakesOutTheLastEqualEntry) {
    IntVariable variable;
    std::vector<char> order;
    IVariableReadOnly::ChangedCallback a([&](IVariableReadOnly&) { order.push_back('a'); });
    IVariableReadOnly::ChangedCallback b([&](IVariableReadOnly&) { order.push_back('b'); });
    variable.Subscribe(a, false);
    variable.Subscribe(b, false);
    variable.Subscribe(a, false);
    variable.Unsubscribe(a);
    variable.NotifyChanged();
    // The list was a, b, a. Taking out the last a leaves a, b; taking out the first would have
    // given b, a.
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

TEST(VariableBaseTest, CallbackRemovingItselfDoesNotStopTheWalk) {
    IntVariable variable;
    int selfCalls = 0, laterCalls = 0;
    // Declared before it is assigned, because the lambda captures it by reference and needs it to
    // remove itself.
    IVariableReadOnly::ChangedCallback self;
    self = IVariableReadOnly::ChangedCallback([&](IVariableReadOnly& v) {
        ++selfCalls;
        dynamic_cast<IntVariable&>(v).Unsubscribe(self);
    });
    variable.Subscribe(self, false);
    variable.Subscribe([&](IVariableReadOnly&) { ++laterCalls; }, false);
    variable.SetAsInt(5);
    variable.SetAsInt(6);
    EXPECT_EQ(selfCalls, 1);
    // The entry behind the removed one is still reached in the same walk, so it hears both
    // changes.
    EXPECT_EQ(laterCalls, 2);
}

TEST(VariableBaseTest, SubscriberAddedDuringNotificationHearsOnlyLaterOnes) {
    IntVariable variable;
    int lateCalls = 0;
    bool added = false;
    variable.Subscribe(
        [&](IVariableReadOnly&) {
            // Limits the test to one late subscriber, since this callback runs again on the second
            // change.
            if (added) return;
            added = true;
            variable.Subscribe([&](IVariableReadOnly&) { ++lateCalls; }, false);
        },
        false);
    variable.SetAsInt(1);
    EXPECT_EQ(lateCalls, 0);
    variable.SetAsInt(2);
    EXPECT_EQ(lateCalls, 1);
}

TEST(VariableBaseTest, ThrowingCallbackStopsTheWalkAfterTheValueIsStored) {
    IntVariable variable;
    int laterCalls = 0;
    variable.Subscribe([](IVariableReadOnly&) { throw std::runtime_error("boom"); }, false);
    variable.Subscribe([&](IVariableReadOnly&) { ++laterCalls; }, false);
    EXPECT_THROW(variable.SetAsInt(9), std::runtime_error);
    // The value is stored before the walk starts, so the exception reaches the caller of SetAsInt
    // with the 9 already in place.
    EXPECT_EQ(variable.AsInt(), 9);
    EXPECT_EQ(laterCalls, 0);
}

TEST(VariableBaseTest, SubscribeWithFirstCallCallsOnlyTheNewCallbackOnce) {
    IntVariable variable(4);
    int oldCalls = 0, newCalls = 0, seen = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++oldCalls; }, false);
    variable.Subscribe(
        [&](IVariableReadOnly& v) {
            ++newCalls;
            seen = v.AsInt();
        },
        true);
    // The immediate call goes to the new callback alone and shows it the current value, 4; earlier
    // subscribers hear nothing.
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(seen, 4);
    variable.Subscribe([&](IVariableReadOnly&) { ++newCalls; }, false);
    EXPECT_EQ(newCalls, 1);
}

TEST(VariableBaseTest, SettingTheHeldValueNotifiesAgain) {
    IntVariable variable(3);
    int calls = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    // Equal values are not filtered out: writing 3 over 3 still notifies, so subscribers cannot
    // take a call as proof of a difference.
    variable.SetAsInt(3);
    variable.SetAsInt(3);
    EXPECT_EQ(calls, 2);
}

TEST(VariableBaseTest, UnsubscribeAllAndClearDropEverySubscriberButKeepTheValue) {
    IntVariable variable(2);
    int calls = 0;
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    variable.UnsubscribeAll();
    variable.SetAsInt(7);
    variable.Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    // A second subscriber is added first, so that this call has something to drop; otherwise the
    // count would prove only UnsubscribeAll.
    variable.ClearNotifyAndBinding();
    variable.NotifyChanged();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(variable.AsInt(), 7);
}

TEST(VariableBaseTest, NotifyWithValueStillPassesTheVariableItself) {
    IntVariable variable(1), other(2);
    int seen = 0;
    variable.Subscribe([&](IVariableReadOnly& v) { seen = v.AsInt(); }, false);
    variable.NotifyChanged(&other);
    // Subscribers see the variable they subscribed to, with its 1, and not the argument, which
    // holds 2.
    EXPECT_EQ(seen, 1);
}

} // namespace

} // namespace Runtime_DB_VariableBaseTest
