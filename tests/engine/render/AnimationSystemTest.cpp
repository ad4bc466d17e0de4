/*
 * Pins down the order in which the animation system steps its members while they are enabled,
 * disabled, hidden or destroyed. Four components log their labels into one shared list as they are
 * stepped, and a table of changes is applied either before a step or from inside A's step. For
 * each change the log of that step and of the one after it are compared, which tells a delayed
 * effect from an immediate one.
 */
#include "engine/render/AnimationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::engine_render_AnimationSystemTest {
namespace {

using Log = std::vector<std::string>;

// Writes its name for every animation step it takes, and may run an action in it.
class Stepper : public Component, public Animated {
public:
    Stepper(std::string label, Log* log) : label(std::move(label)), log(log) {}
    void OnEnable() override { AnimationSystem::Current().Add(*this); }
    void OnDisable() override { AnimationSystem::Current().Remove(*this); }
    void Animate(float) override {
        log->push_back(label);
        // The action runs after the label is logged, so a member that disables itself here still
        // counts as stepped.
        if (action) action();
    }
    std::string label;
    // The four steppers of a case write to the same log, so the order of its entries is the order
    // of the steps across objects.
    Log* log;
    std::function<void()> action;
};

// The animation step walks its members in the order they were enabled, whatever was enabled,
// disabled or destroyed before the step or by a member during it.
TEST(AnimationSystem, StepsGoInEnableOrderAsMembersComeAndGo) {
    struct Case {
        const char* what;
        // Run before the step, or (when `during` is set) from A's step.
        std::function<void(std::vector<Stepper*>& s)> change;
        bool during;
        Log thatStep;
        Log nextStep;
    };
    // Enabling again puts a member at the end of the order, and when that happens during a step it
    // waits for the next one: C, disabled and enabled by A, is missing from that step and comes
    // last in the following one. Destroy takes effect later than SetEnabled, so a C destroyed
    // before the step is still stepped once more.
    const Case cases[] = {
        {"nothing", [](auto&) {}, false, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {"B disabled and enabled again",
         [](auto& s) {
             s[1]->SetEnabled(false);
             s[1]->SetEnabled(true);
         },
         false,
         {"A", "C", "D", "B"},
         {"A", "C", "D", "B"}},
        {"A and C hidden",
         [](auto& s) {
             s[0]->gameObject()->SetActive(false);
             s[2]->gameObject()->SetActive(false);
         },
         false,
         {"B", "D"},
         {"B", "D"}},
        {"C destroyed", [](auto& s) { Destroy(s[2]->gameObject()); }, false, {"A", "B", "C", "D"}, {"A", "B", "D"}},
        {"C disabled by A", [](auto& s) { s[2]->SetEnabled(false); }, true, {"A", "B", "D"}, {"A", "B", "D"}},
        {"C disabled and enabled again by A",
         [](auto& s) {
             s[2]->SetEnabled(false);
             s[2]->SetEnabled(true);
         },
         true,
         {"A", "B", "D"},
         {"A", "B", "D", "C"}},
        {"A disables itself and B, then enables itself again",
         [](auto& s) {
             s[0]->SetEnabled(false);
             s[1]->SetEnabled(false);
             s[0]->SetEnabled(true);
         },
         true,
         {"A", "C", "D"},
         {"C", "D", "A"}},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        Log log;
        std::vector<Stepper*> steppers;
        for (const char* label : {"A", "B", "C", "D"})
            steppers.push_back(GameObject::Create(label)->AddComponent<Stepper>(label, &log));
        world.Step(1);
        if (c.during) {
            steppers[0]->action = [&] {
                steppers[0]->action = nullptr;
                c.change(steppers);
            };
        } else {
            c.change(steppers);
        }
        // Drops the entries of the warm-up step, so that only the step with the change is
        // compared.
        log.clear();
        world.Step(1);
        EXPECT_EQ(log, c.thatStep) << c.what;
        log.clear();
        world.Step(1);
        EXPECT_EQ(log, c.nextStep) << c.what;
    }
}

} // namespace
} // namespace engine::engine_render_AnimationSystemTest
