/*
 * Checks in which order a state machine calls Start, Update and End, by letting each state append
 * a line to its owner's journal and comparing the whole journal with the expected one. The machine
 * is built around an owner and takes its states by reference, so each test keeps both as locals
 * for as long as the machine runs. One state also calls back into the machine from its own update,
 * through a pointer that the test has to put into the owner first.
 */
#include "battle/core/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battle_StateMachineTest {

namespace {

// An owner whose states write what happened into its own journal.
struct Owner {
    std::vector<std::string> journal;
    // Handing::Update dereferences this without a check, so it has to point at the machine before
    // a Handing state gets its first update.
    StateMachine<Owner>* machine = nullptr;
};

class Logged : public State<Owner> {
public:
    explicit Logged(std::string tag) : tag(std::move(tag)) {}
    void Start(Owner& owner) override { owner.journal.push_back(tag + " start"); }
    void Update(Owner& owner) override { owner.journal.push_back(tag + " update"); }
    void End(Owner& owner) override { owner.journal.push_back(tag + " end"); }

private:
    std::string tag;
};

// A state whose update asks for another state and then writes once more.
class Handing : public Logged {
public:
    Handing(State<Owner>& next) : Logged("hand"), next(next) {}
    void Update(Owner& owner) override {
        // The old state's End and the next state's Start both run inside this call, so their lines
        // land before the one written below.
        owner.machine->ChangeState(next);
        owner.journal.push_back("hand update after change");
    }

private:
    State<Owner>& next;
};

using Journal = std::vector<std::string>;

TEST(StateMachineTest, UpdateBeforeAnyStateDoesNothingAndTheFirstChangeEndsNothing) {
    Owner owner;
    StateMachine<Owner> machine(owner);
    Logged idle("idle");
    machine.StateUpdate();
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_EQ(machine.GetState(), nullptr);
    machine.ChangeState(idle);
    machine.StateUpdate();
    EXPECT_EQ(owner.journal, (Journal{"idle start", "idle update"}));
}

TEST(StateMachineTest, ChangingToTheCurrentStateEndsAndStartsItAgain) {
    Owner owner;
    StateMachine<Owner> machine(owner);
    Logged idle("idle"), run("run");
    machine.ChangeState(idle);
    machine.ChangeState(run);
    machine.ChangeState(run);
    EXPECT_EQ(owner.journal, (Journal{"idle start", "idle end", "run start", "run end", "run start"}));
    EXPECT_EQ(machine.GetState(), &run);
}

TEST(StateMachineTest, AChangeAskedInsideUpdateRunsBeforeThatUpdateReturns) {
    Owner owner;
    StateMachine<Owner> machine(owner);
    owner.machine = &machine;
    Logged run("run");
    Handing hand(run);
    machine.ChangeState(hand);
    machine.StateUpdate();
    EXPECT_EQ(owner.journal, (Journal{"hand start", "hand end", "run start", "hand update after change"}));
    EXPECT_EQ(machine.GetState(), &run);
}

TEST(StateMachineTest, SettingTheStateCallsNoHookAndOneStateServesEveryOwner) {
    Owner first, second;
    StateMachine<Owner> a(first), b(second);
    Logged shared("walk");
    // The state keeps no owner of its own, which is why each line lands in the journal of the
    // machine that made the call.
    a.SetCurrentState(shared);
    b.ChangeState(shared);
    EXPECT_TRUE(first.journal.empty()) << "no Start on a set";
    a.StateUpdate();
    b.StateUpdate();
    EXPECT_EQ(first.journal, (Journal{"walk update"}));
    EXPECT_EQ(second.journal, (Journal{"walk start", "walk update"}));
}

} // namespace

} // namespace battle_StateMachineTest
