/*
 * Checks how an event keeps and calls its listeners: in the order they were added, also when one
 * throws, when the list changes during a call, and when the event is copied. Adding a listener
 * returns an id, which is later used to remove it.
 */
#include "engine/ui/Event.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::engine_ui_EventTest {
namespace {

TEST(EventTest, ListenersRunInOrderAndAThrowingOneDoesNotStopTheRest) {
    Event<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([](int) { throw std::runtime_error("broken listener"); });
    event.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    LogCapture log;
    Debug::SetEcho(false);
    event.Invoke(7);
    Debug::SetEcho(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "c7"}));
    EXPECT_TRUE(log.Contains("broken listener"));
}

// What a listener adds or removes while the event runs counts from the next invocation.
TEST(EventTest, ChangesDuringAnInvocationTakeEffectNextTime) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which refers to it but is added before the id is
    // known.
    int second = 0;
    bool added = false;
    event.AddListener([&] {
        calls.push_back("first");
        // Without the flag the second invocation would add another listener, and the final count
        // would be 3 instead of 2.
        if (!added) event.AddListener([&] { calls.push_back("added"); });
        added = true;
        // In the second invocation this id is already gone, and removing it again changes nothing.
        event.RemoveListener(second);
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(event.GetListenerCount(), 2);
}

TEST(EventTest, ACopyKeepsTheListenersAndChangesOnItsOwn) {
    Event<> original;
    int calls = 0;
    const int id = original.AddListener([&] { ++calls; });
    Event<> copy = original;
    copy.AddListener([&] { calls += 10; });
    original.RemoveListener(id);
    original.Invoke();
    EXPECT_EQ(calls, 0);
    copy.Invoke();
    // The copied listener adds 1 and the new one 10, so removing the listener from the original
    // didn't reach the copy.
    EXPECT_EQ(calls, 11);
    copy.RemoveAllListeners();
    EXPECT_EQ(copy.GetListenerCount(), 0);
    // An id that isn't in the list is ignored.
    original.RemoveListener(12345);
    EXPECT_EQ(original.GetListenerCount(), 0);
}

} // namespace
} // namespace engine::engine_ui_EventTest
