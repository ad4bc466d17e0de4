/*
 * Tests a state machine whose states can be guarded by named triggers and which calls listeners on
 * entry. Waits registered for a state form flows: every trigger of one flow must finish, while any
 * one complete flow is enough to enter. Load enters a state directly unless waits are open on it,
 * and Finish marks a trigger and enters the state that becomes ready. The remaining tests fix the
 * order, removal, nesting and failure of listeners, and their registration through markers that
 * carry state names.
 */
#include "Runtime/StateMachine/StateMachine.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_StateMachine_StateMachineTest {

using engine::LogCapture;
using engine::LogType;
using KesUtil::StateMachine::EnumName;
using KesUtil::StateMachine::MarkedMethod;
using KesUtil::StateMachine::SubscribeStateAttribute;

namespace {

// Idle comes first and is the state a new machine starts in.
enum class Phase { Idle, Intro, Play, End };

// Gives the names used in warnings and in markers; a value without an entry here has no known
// name, which BadSubscriber relies on.
constexpr EnumName<Phase> PhaseNames[] = {
    {Phase::Idle, "Idle"}, {Phase::Intro, "Intro"}, {Phase::Play, "Play"}, {Phase::End, "End"}};
// The argument's value is unused; its type alone picks this overload for Phase.
std::span<const EnumName<Phase>> EnumNames(Phase) {
    return PhaseNames;
}

using Machine = KesUtil::StateMachine::StateMachine<Phase>;
using Triggers = Machine::TriggerList;

class StateMachineTest : public testing::Test {
protected:
    // Echo is a global setting, so it is turned off for the tests that provoke warnings and
    // restored in the destructor.
    StateMachineTest() { engine::Debug::SetEcho(false); }
    ~StateMachineTest() override { engine::Debug::SetEcho(true); }

    Machine machine;
    std::vector<std::string> calls;
    // The callback holds a pointer to the fixture and appends to calls when it runs. A copy of one
    // Callback counts as the same listener, so a test that wants to remove a listener has to keep
    // the object and not call Record again.
    Machine::Callback Record(std::string name) {
        return Machine::Callback([this, name] { calls.push_back(name); });
    }
};

} // namespace

TEST_F(StateMachineTest, LoadWithoutWaitsEntersAtOnce) {
    EXPECT_EQ(machine.FlowName(), "__none__");
    EXPECT_TRUE(machine.Load(Phase::Play));
    EXPECT_EQ(machine.Current(), Phase::Play);
    EXPECT_EQ(machine.Last(), Phase::Idle);
    EXPECT_EQ(machine.FlowName(), "__default__");
    EXPECT_TRUE(machine.LastTriggerList.empty());
    // Loading the current state is a full transition too: Last moves from Idle to Play.
    EXPECT_TRUE(machine.Load(Phase::Play));
    EXPECT_EQ(machine.Last(), Phase::Play);
}

namespace {

// One action of a table row. The kind decides which fields count: trigger for Wait and Finish,
// state and flow for Wait, state and loaded for LoadState, where loaded is the result expected
// from Load. The helpers below fill the others with placeholders.
struct Step {
    enum Kind { Wait, Finish, LoadState, Reset } kind;
    std::string trigger;
    Phase state;
    std::string flow;
    bool loaded;
};
// An empty flow name puts the wait in the flow reported as "__default__".
Step WaitFor(std::string trigger, Phase state, std::string flow = {}) {
    return {Step::Wait, std::move(trigger), state, std::move(flow), false};
}
Step Done(std::string trigger) {
    return {Step::Finish, std::move(trigger), Phase::Idle, {}, false};
}
Step LoadGives(Phase state, bool loaded) {
    return {Step::LoadState, {}, state, {}, loaded};
}
Step ResetFlags() {
    return {Step::Reset, {}, Phase::Idle, {}, false};
}

} // namespace

// Each row runs its steps on a new machine and checks where it ends.
TEST_F(StateMachineTest, FlowsDecideTheEntry) {
    // The last three fields are the state, flow name and trigger list expected after all steps; a
    // row that never enters a state keeps Idle, "__none__" and an empty list.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Phase current;
        std::string flowName;
        Triggers lastTriggers;
    };
    // In the two-flow rows Play waits for a and b in "one" or c in "two". Finishing c completes
    // "two" although "one" is untouched, and the trigger list then holds only c. Finishing a is
    // not enough, and b completes "one". In the reset row the flag of a is cleared before b
    // finishes, so one trigger is still open and Load returns false.
    const Case cases[] = {
        {"one wait blocks Load until finished",
         {WaitFor("a", Phase::Play), LoadGives(Phase::Play, false), Done("a")},
         Phase::Play,
         "__default__",
         {{"a", true}}},
        {"second flow finishes alone",
         {WaitFor("a", Phase::Play, "one"), WaitFor("b", Phase::Play, "one"), WaitFor("c", Phase::Play, "two"),
          Done("c")},
         Phase::Play,
         "two",
         {{"c", true}}},
        {"first flow enters at its last trigger",
         {WaitFor("a", Phase::Play, "one"), WaitFor("b", Phase::Play, "one"), WaitFor("c", Phase::Play, "two"),
          Done("a"), Done("b")},
         Phase::Play,
         "one",
         {{"a", true}, {"b", true}}},
        {"reset needs every trigger again",
         {WaitFor("a", Phase::Play), WaitFor("b", Phase::Play), Done("a"), ResetFlags(), Done("b"),
          LoadGives(Phase::Play, false)},
         Phase::Idle,
         "__none__",
         {}},
        {"a trigger shared by two states enters the first ready one",
         {WaitFor("a", Phase::Intro), WaitFor("a", Phase::End), Done("a")},
         Phase::Intro,
         "__default__",
         {{"a", true}}},
        {"a shared trigger marks the later state when the first is not ready",
         {WaitFor("a", Phase::Intro), WaitFor("x", Phase::Intro), WaitFor("a", Phase::End), Done("a")},
         Phase::End,
         "__default__",
         {{"a", true}}},
        {"a transition drops the waits of other states",
         {WaitFor("a", Phase::Intro), WaitFor("b", Phase::End), Done("a"), LoadGives(Phase::End, true)},
         Phase::End,
         "__default__",
         {}},
    };
    // In the shared-trigger rows, a finishes for Intro first, as it was registered first. If Intro
    // is then complete it is entered and End is not looked at; if Intro still waits for x, the
    // same call goes on to End and enters it. In the last row, entering Intro discards the wait
    // for b, so Load(End) succeeds with no triggers to report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine fresh;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Wait:
                fresh.WaitAndLoad(step.trigger, step.state, step.flow);
                break;
            case Step::Finish:
                fresh.Finish(step.trigger);
                break;
            case Step::LoadState:
                EXPECT_EQ(fresh.Load(step.state), step.loaded);
                break;
            case Step::Reset:
                fresh.RemoveAllFinishedTrigger();
                break;
            }
        }
        EXPECT_EQ(fresh.Current(), c.current);
        EXPECT_EQ(fresh.FlowName(), c.flowName);
        EXPECT_EQ(fresh.LastTriggerList, c.lastTriggers);
    }
}

TEST_F(StateMachineTest, SharedTriggerIsNotMarkedPastASuccessfulEntry) {
    machine.WaitAndLoad("a", Phase::Intro);
    machine.WaitAndLoad("a", Phase::End);
    machine.WaitAndLoad("b", Phase::End);
    machine.Finish("a");
    EXPECT_EQ(machine.Current(), Phase::Intro);
    // The waits were dropped by the entry; End's flag was never set, and its waits are gone.
    machine.WaitAndLoad("b", Phase::End);
    EXPECT_FALSE(machine.Load(Phase::End));
}

TEST_F(StateMachineTest, RemoveAllWaitLetsLoadThrough) {
    machine.WaitAndLoad("a", Phase::Play);
    EXPECT_FALSE(machine.Load(Phase::Play));
    // Removing the waits is different from clearing the finished flags: nothing blocks the state
    // any more, so Load enters it without any trigger.
    machine.RemoveAllWait();
    EXPECT_TRUE(machine.Load(Phase::Play));
}

TEST_F(StateMachineTest, UnregisteredTriggerWarnsAndChangesNothing) {
    // Intro is entered first so that the warning can be seen to name the current state and not
    // Play, the state that is waiting.
    machine.Load(Phase::Intro);
    machine.WaitAndLoad("a", Phase::Play);
    LogCapture log;
    machine.Finish("x");
    EXPECT_EQ(log.Count(LogType::Warning, "[StateMachine] x trigger is not registered in Intro state"), 1);
    EXPECT_EQ(machine.Current(), Phase::Intro);
    machine.Finish("a");
    EXPECT_EQ(machine.Current(), Phase::Play);
}

// A trigger name has to be unique only within one flow of one state; the same name in another flow
// or for another state is accepted.
TEST_F(StateMachineTest, DuplicateWaitInOneFlowFails) {
    machine.WaitAndLoad("a", Phase::Play, "one");
    try {
        machine.WaitAndLoad("a", Phase::Play, "one");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "[StateMachine] a is already added");
    }
    EXPECT_NO_THROW(machine.WaitAndLoad("a", Phase::Play, "two"));
    EXPECT_NO_THROW(machine.WaitAndLoad("a", Phase::End, "one"));
}

TEST_F(StateMachineTest, ListenersRunInListOrder) {
    machine.Subscribe(Phase::Play, Record("P"));
    machine.Subscribe(Phase::Play, Record("Q"));
    // Position 0 puts R before the two listeners that were appended. The list then has three
    // entries, so position 5 is out of range and throws instead of being clamped to the end.
    machine.SetOnChangedStateTo(Phase::Play, Record("R"), 0);
    machine.Subscribe(Phase::End, Record("E"));
    machine.Load(Phase::Play);
    EXPECT_EQ(calls, (std::vector<std::string>{"R", "P", "Q"}));
    EXPECT_THROW(machine.Subscribe(Phase::Play, Record("late"), 5), std::out_of_range);
}

TEST_F(StateMachineTest, SameListenerTwiceIsCalledTwiceAndRemovedOnce) {
    const Machine::Callback twice = Record("T");
    machine.Subscribe(Phase::Play, twice);
    machine.Subscribe(Phase::Play, twice);
    machine.Load(Phase::Play);
    EXPECT_EQ(calls.size(), 2u);
    // Only one of the two equal entries goes, so the second entry adds a single call: 2 + 1 = 3.
    machine.Disposable(Phase::Play, twice);
    machine.Load(Phase::Play);
    EXPECT_EQ(calls.size(), 3u);
}

// There are two separate warnings: one when the state has no listeners registered at all, the
// other when it has some but not this one. Subscribing y is what moves End from the first case to
// the second.
TEST_F(StateMachineTest, RemovingUnknownListenersWarns) {
    LogCapture log;
    machine.Disposable(Phase::End, Record("x"));
    EXPECT_EQ(log.Count(LogType::Warning, "[StateMachine] End State not found"), 1);
    machine.Subscribe(Phase::End, Record("y"));
    machine.RemoveOnChangedStateTo(Phase::End, Record("x"));
    EXPECT_EQ(log.Count(LogType::Warning, "[StateMachine] End State Callback not found"), 1);
}

TEST_F(StateMachineTest, DisposableAllDropsEveryListener) {
    machine.Subscribe(Phase::Play, Record("P"));
    machine.Subscribe(Phase::End, Record("E"));
    machine.ClearAllChangedStateTo();
    machine.Load(Phase::Play);
    machine.Load(Phase::End);
    EXPECT_TRUE(calls.empty());
}

// The listeners to call are fixed before the first one runs, so one that subscribes during an
// entry does not lengthen that round. The second entry calls one "added" and subscribes another,
// which is not called yet.
TEST_F(StateMachineTest, ListenerAddedDuringEntryRunsFromTheNextEntry) {
    machine.Subscribe(Phase::Play, Machine::Callback([this] {
                          calls.push_back("first");
                          machine.Subscribe(Phase::Play, Record("added"));
                      }));
    machine.Load(Phase::Play);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    machine.Load(Phase::Play);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

// A nested Load is not queued. It runs to its end, listeners included, before the outer round
// continues, so the second Intro listener already sees Play as the current state.
TEST_F(StateMachineTest, TransitionInsideATransition) {
    machine.Subscribe(Phase::Intro, Machine::Callback([this] {
                          calls.push_back("intro 1");
                          machine.Load(Phase::Play);
                      }));
    machine.Subscribe(Phase::Intro, Machine::Callback([this] {
                          calls.push_back("intro 2 sees " + KesUtil::StateMachine::NameOf(machine.Current()));
                      }));
    machine.Subscribe(Phase::Play, Record("play"));
    machine.Load(Phase::Intro);
    EXPECT_EQ(calls, (std::vector<std::string>{"intro 1", "play", "intro 2 sees Play"}));
    EXPECT_EQ(machine.Current(), Phase::Play);
    EXPECT_EQ(machine.Last(), Phase::Intro);
}

// The state changes before the listeners are called and is not rolled back. The exception leaves
// through Load, so a caller that catches it is already in the new state.
TEST_F(StateMachineTest, FailingListenerStopsTheRestButTheEntryStands) {
    machine.Subscribe(Phase::Play, Machine::Callback([] { throw std::runtime_error("boom"); }));
    machine.Subscribe(Phase::Play, Record("after"));
    EXPECT_THROW(machine.Load(Phase::Play), std::runtime_error);
    EXPECT_EQ(machine.Current(), Phase::Play);
    EXPECT_TRUE(calls.empty());
}

namespace {

// Lists its methods with their markers by hand. The lambdas capture this, so the object must
// outlive the machine's use of them.
struct Subscriber {
    std::vector<std::string>* calls;
    void OnPlay() { calls->push_back("OnPlay"); }
    void OnPlayFirst() { calls->push_back("OnPlayFirst"); }
    void OnEnd() { calls->push_back("OnEnd"); }

    // Covers four cases: a marker without a position, one with position 0, a method with two
    // markers, and one with none, which is never subscribed.
    std::vector<MarkedMethod> MarkedMethods() {
        return {
            {{SubscribeStateAttribute(Phase::Play)}, [this] { OnPlay(); }},
            {{SubscribeStateAttribute(Phase::Play, 0)}, [this] { OnPlayFirst(); }},
            {{SubscribeStateAttribute(Phase::End), SubscribeStateAttribute(Phase::Intro)}, [this] { OnEnd(); }},
            {{}, [this] { calls->push_back("unmarked"); }},
        };
    }
};

// The value 9 is not in PhaseNames, so the second marker has no valid state name. The good method
// comes first to show what happens to entries handled before the failure.
struct BadSubscriber {
    std::vector<std::string>* calls;
    std::vector<MarkedMethod> MarkedMethods() {
        return {{{SubscribeStateAttribute(Phase::Play)}, [this] { calls->push_back("good"); }},
                {{SubscribeStateAttribute(static_cast<Phase>(9))}, [] {}}};
    }
};

} // namespace

// OnPlayFirst is listed second but its position 0 moves it ahead of OnPlay. OnEnd carries End and
// then Intro; only End counts, so loading Intro adds no call.
TEST_F(StateMachineTest, SubscribeByAttributeUsesEachMethodsFirstMarker) {
    Subscriber subscriber{&calls};
    EXPECT_EQ(SubscribeStateAttribute(Phase::End).StateName(), "End");
    // The default of -1 means that the listener is appended.
    EXPECT_EQ(SubscribeStateAttribute(Phase::End).InsertPosition(), -1);
    machine.SubscribeByAttribute(subscriber);
    machine.Load(Phase::Play);
    machine.Load(Phase::Intro);
    machine.Load(Phase::End);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPlayFirst", "OnPlay", "OnEnd"}));
}

TEST_F(StateMachineTest, SubscribeByAttributeFailsOnAnUnknownStateName) {
    BadSubscriber subscriber{&calls};
    // The error does not undo earlier subscriptions: the good method stays registered and still
    // runs on the Load below.
    EXPECT_THROW(machine.SubscribeByAttribute(subscriber), std::invalid_argument);
    machine.Load(Phase::Play);
    EXPECT_EQ(calls, std::vector<std::string>{"good"});
}

} // namespace Runtime_StateMachine_StateMachineTest
