/*
 * Pins down when component hooks run and in which order, from creation through the frame passes to
 * destruction. Probe components write each hook to a shared journal, and their callbacks change
 * objects in the middle of a pass to provoke the difficult cases. A test usually builds probes,
 * steps the world to a known state, clears the journal and then compares the entries of the next
 * frames. On an active object Awake and OnEnable run at once, unless a builder is still running;
 * Start waits for a frame, and Destroy for the end of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

namespace engine_core_LifeCycleTest {

using namespace engine;
using namespace engine::test;

namespace {

class LifeCycleTest : public ::testing::Test {
protected:
    // The world member is built before this body runs, so each test begins with an empty journal
    // even if building the world wrote to it.
    LifeCycleTest() { Journal().clear(); }
    TestWorld world;
};

// Object and probe share the name, which becomes the prefix of the journal entries. With an active
// parent or none, Awake and OnEnable have already run when this returns, so callbacks set on the
// result can only affect later hooks.
Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Probe>(name);
}

} // namespace

TEST_F(LifeCycleTest, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
    SceneManager::RegisterScene("LifeCycleScene", [](Scene&) {
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Probe>("A");
        GameObject::Create("B", a->transform())->AddComponent<Probe>("B");
        GameObject::Create("C")->AddComponent<Probe>("C");
        EXPECT_TRUE(Journal().empty()) << "no hook may run while the builder is still running";
    });
    SceneManager::LoadScene("LifeCycleScene");
    world.Step(2);
    // Awake and OnEnable go in pairs, component by component, and B comes before C because it is
    // the child of A. The Starts follow only after the last pair.
    std::vector<std::string> expected = {"A:Awake",    "A:OnEnable", "B:Awake", "B:OnEnable", "C:Awake",
                                         "C:OnEnable", "A:Start",    "B:Start", "C:Start"};
    // Keeps the first nine entries and cuts off the updates of the frames that were stepped. Had
    // fewer been written, resize would pad with empty strings and the comparison would fail.
    Journal().resize(expected.size());
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifeCycleTest, ObjectMadeDuringAFrameStartsAtTheNextFramesUpdatePhase) {
    Probe* maker = MakeProbe("Maker");
    maker->onUpdate = [](Probe&) {
        // Creates Late in the second frame only. The frame number is switched on after creation,
        // so Awake is written as plain "Late:Awake", while later hooks carry a suffix such as
        // "@3".
        if (Time::frameCount() != 2) return;
        Probe* late = MakeProbe("Late");
        late->withFrame = true;
    };
    world.Step(3);
    EXPECT_EQ(JournalCount("Late:Awake"), 1);
    EXPECT_EQ(JournalCount("Late:Start@2"), 0);
    EXPECT_EQ(JournalCount("Late:Start@3"), 1);
    EXPECT_EQ(JournalCount("Late:Update@2"), 0);
    EXPECT_EQ(JournalCount("Late:Update@3"), 1);
    EXPECT_EQ(JournalCount("Late:LateUpdate@2"), 0);
}

TEST_F(LifeCycleTest, OnEnableRunsOnEveryReactivationAndOnDisableOnEveryDeactivation) {
    Probe* p = MakeProbe("P");
    for (int i = 0; i < 3; ++i) {
        p->gameObject()->SetActive(false);
        p->gameObject()->SetActive(true);
    }
    p->SetEnabled(false);
    p->SetEnabled(true);
    EXPECT_EQ(JournalCount("P:Awake"), 1);
    // One OnEnable from creation, three from the loop and one from SetEnabled make 5. The disables
    // lack the one from creation and come to 4.
    EXPECT_EQ(JournalCount("P:OnEnable"), 5);
    EXPECT_EQ(JournalCount("P:OnDisable"), 4);
}

TEST_F(LifeCycleTest, ParentDeactivationReachesTheSubtreeInHierarchyOrder) {
    Probe* root = MakeProbe("Root");
    Probe* child = MakeProbe("Child", root->transform());
    Probe* hidden = MakeProbe("Hidden", root->transform());
    // Hidden is now off by its own flag, so switching the parent off and on must not raise a hook
    // on it. The clear that follows removes the OnDisable this call causes.
    hidden->gameObject()->SetActive(false);
    Journal().clear();
    root->gameObject()->SetActive(false);
    // Hiding the parent changes only activeInHierarchy of the child; its own flag stays set, which
    // is why it returns together with the parent.
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    root->gameObject()->SetActive(true);
    std::vector<std::string> expected = {"Root:OnDisable", "Child:OnDisable", "Root:OnEnable", "Child:OnEnable"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
}

TEST_F(LifeCycleTest, OnDisableRunsBeforeOnDestroyAtTheEndOfTheFrame) {
    Probe* p = MakeProbe("P");
    Probe* child = MakeProbe("Kid", p->transform());
    Destroy(p->gameObject());
    EXPECT_EQ(JournalCount("P:OnDestroy"), 0) << "destroy is deferred";
    world.Step(1);
    // Both probes still go through the frame before they are destroyed, so only the last four
    // entries matter. Stepping back by four is valid because creation alone wrote four. The whole
    // subtree is disabled before the first OnDestroy.
    std::vector<std::string> tail(Journal().end() - 4, Journal().end());
    std::vector<std::string> expected = {"P:OnDisable", "Kid:OnDisable", "P:OnDestroy", "Kid:OnDestroy"};
    EXPECT_EQ(tail, expected);
    (void)child;
}

TEST_F(LifeCycleTest, DestroyHooksRunOnlyForComponentsWhoseAwakeRan) {
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    // The object is inactive when the probe is added, so Awake is put off, and destroying it then
    // raises neither OnDisable nor OnDestroy.
    sleeper->AddComponent<Probe>("Sleeper");
    Destroy(sleeper);
    world.Step(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LifeCycleTest, ObjectCreatedInactiveGetsAwakeAtItsFirstActivation) {
    GameObject* o = GameObject::Create("Off");
    o->SetActive(false);
    o->AddComponent<Probe>("Off");
    world.Step(2);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    // SetActive runs both hooks before it returns, without a frame in between; Start still needs
    // the next step.
    std::vector<std::string> expected = {"Off:Awake", "Off:OnEnable"};
    EXPECT_EQ(Journal(), expected);
    world.Step(1);
    EXPECT_EQ(JournalCount("Off:Start"), 1);
}

TEST_F(LifeCycleTest, AddComponentOnAnActiveObjectRunsAwakeAndOnEnableBeforeReturning) {
    GameObject* o = GameObject::Create("X");
    Probe* p = o->AddComponent<Probe>("X");
    std::vector<std::string> expected = {"X:Awake", "X:OnEnable"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(o->GetComponent<Probe>(), p);
}

TEST_F(LifeCycleTest, DisabledComponentOnAnActiveObjectGetsAwakeOnly) {
    Instantiate([](Transform*) {
        GameObject* built = GameObject::Create("X");
        // Hooks are held back until the builder returns, so this call comes before OnEnable could
        // run. On an active object outside a builder, AddComponent would already have run it.
        built->AddComponent<Probe>("X")->SetEnabled(false);
        return built;
    });
    std::vector<std::string> expected = {"X:Awake"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifeCycleTest, ComponentCanBeFoundFromItsOwnAwake) {
    Probe* found = nullptr;
    Instantiate([&](Transform*) {
        GameObject* built = GameObject::Create("X");
        // The callback is set after AddComponent returns and is still in time, because Awake waits
        // for the builder to finish. By then the search must already know the component.
        built->AddComponent<Probe>("X")->onAwake = [&](Probe&) { found = FindObjectOfType<Probe>(); };
        return built;
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "X");
}

TEST_F(LifeCycleTest, BuilderFieldValuesAreInPlaceWhenAwakeRuns) {
    std::string seen;
    Template builder = [&](Transform* parent) {
        GameObject* o = GameObject::Create("Built", parent);
        Probe* p = o->AddComponent<Probe>();
        // The probe is added without a label and gets one afterwards. Reading "configured" in
        // Awake therefore shows that the hook did not run inside AddComponent.
        p->label = "configured";
        p->onAwake = [&](Probe& self) { seen = self.label; };
        return o;
    };
    GameObject* copy = Instantiate(builder);
    EXPECT_EQ(seen, "configured");
    EXPECT_EQ(copy->name, "Built(Clone)");
}

TEST_F(LifeCycleTest, HookThatDeactivatesItsObjectStopsItsLaterOnEnablesInTheSamePass) {
    GameObject* built = Instantiate([](Transform*) {
        GameObject* o = GameObject::Create("Self");
        // Switching the object off here cancels the OnEnable of First, and Second does not even
        // get its Awake, since its object is inactive when its turn comes.
        o->AddComponent<Probe>("First")->onAwake = [](Probe& self) { self.gameObject()->SetActive(false); };
        o->AddComponent<Probe>("Second");
        return o;
    });
    std::vector<std::string> expected = {"First:Awake"};
    EXPECT_EQ(Journal(), expected);
    Journal().clear();
    built->GetComponents<Probe>()[0]->onAwake = nullptr;
    built->SetActive(true);
    // First had its Awake in the earlier pass and gets only OnEnable now. Second catches up on
    // both.
    expected = {"First:OnEnable", "Second:Awake", "Second:OnEnable"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifeCycleTest, UpdatesRunInCreationOrderAndOnlyForActiveEnabledComponents) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    Probe* c = MakeProbe("C");
    world.Step(1);
    b->SetEnabled(false);
    Journal().clear();
    world.Step(1);
    std::vector<std::string> expected = {"A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate"};
    EXPECT_EQ(Journal(), expected);
    (void)a;
    (void)c;
}

TEST_F(LifeCycleTest, ComponentEnabledDuringUpdateGetsItsFirstUpdateNextFrame) {
    Probe* later = MakeProbe("Later");
    Probe* first = MakeProbe("First");
    world.Step(1);
    later->SetEnabled(false);
    // "First" comes after "Later" in creation order, so re-enabling happens after Later's slot.
    Probe* enabler = MakeProbe("Enabler");
    enabler->onUpdate = [&](Probe&) { later->SetEnabled(true); };
    world.Step(1);
    Journal().clear();
    later->SetEnabled(false);
    first->onUpdate = [&](Probe&) { later->SetEnabled(true); };
    enabler->onUpdate = nullptr;
    world.Step(1);
    EXPECT_EQ(JournalCount("Later:Update"), 0);
    // Later was enabled again by the time the LateUpdate pass began, so it misses only the Update
    // whose turn had passed.
    EXPECT_EQ(JournalCount("Later:LateUpdate"), 1);
    first->onUpdate = nullptr;
    world.Step(1);
    EXPECT_EQ(JournalCount("Later:Update"), 1);
}

TEST_F(LifeCycleTest, ComponentDeactivatedDuringACallbackGetsNoFurtherCallbacksThatFrame) {
    Probe* killer = MakeProbe("Killer");
    Probe* victim = MakeProbe("Victim");
    world.Step(1);
    // Killer was made first, so it hides Victim before Victim's turn in the same pass; the change
    // must count at once and not from the next frame.
    killer->onUpdate = [&](Probe&) { victim->gameObject()->SetActive(false); };
    Journal().clear();
    world.Step(1);
    EXPECT_EQ(JournalCount("Victim:Update"), 0);
    EXPECT_EQ(JournalCount("Victim:LateUpdate"), 0);
}

TEST_F(LifeCycleTest, LaterComponentChangedByAnEarlierUpdateGetsTheHooksOfItsNewState) {
    using Hooks = std::vector<std::string>;
    // One way to change the target before its own turn, with the hooks expected from it in that
    // frame and in the one after. An empty list means that no hook may run.
    struct Case {
        const char* what;
        std::function<void(Probe& target)> change; // run once, from the earlier component's Update
        Hooks thatFrame;
        Hooks nextFrame;
    };
    const Case cases[] = {
        {"disabled", [](Probe& t) { t.SetEnabled(false); }, {"Target:OnDisable"}, {}},
        {"disabled and enabled again",
         [](Probe& t) {
             // The target's turn is still to come, yet going off and on costs it this frame's
             // Update. It is enabled again in time for LateUpdate and runs normally in the next
             // frame.
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         {"Target:OnDisable", "Target:OnEnable", "Target:LateUpdate"},
         {"Target:Update", "Target:LateUpdate"}},
        {"hidden and shown again",
         [](Probe& t) {
             t.gameObject()->SetActive(false);
             t.gameObject()->SetActive(true);
         },
         {"Target:OnDisable", "Target:OnEnable", "Target:LateUpdate"},
         {"Target:Update", "Target:LateUpdate"}},
        {"destroy requested",
         [](Probe& t) { Destroy(t.gameObject()); },
         {"Target:Update", "Target:LateUpdate", "Target:OnDisable", "Target:OnDestroy"},
         {}},
    };
    // Reads and clears in one go, so each call returns only what the target did since the call
    // before.
    const auto targetHooks = [] {
        Hooks hooks;
        for (const std::string& entry : Journal()) {
            if (entry.starts_with("Target:")) hooks.push_back(entry);
        }
        Journal().clear();
        return hooks;
    };
    for (const Case& c : cases) {
        Probe* changer = MakeProbe("Changer");
        Probe* target = MakeProbe("Target");
        // In the destroy case the target is gone before the cleanup below, where the raw pointer
        // could no longer be used to reach its object.
        Ref<GameObject> targetObject(target->gameObject());
        world.Step(1);
        changer->onUpdate = [&](Probe& self) {
            c.change(*target);
            self.onUpdate = nullptr;
        };
        Journal().clear();
        world.Step(1);
        EXPECT_EQ(targetHooks(), c.thatFrame) << c.what;
        world.Step(1);
        EXPECT_EQ(targetHooks(), c.nextFrame) << c.what;
        Destroy(changer->gameObject());
        Destroy(targetObject.get());
        world.Step(1);
    }
}

TEST_F(LifeCycleTest, ExceptionFromAHookIsLoggedWithTypeAndObjectAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        int updates = 0;
        void Update() override {
            // Counted before the throw, so 2 after two frames shows that a failing component stays
            // in the update list.
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    Debug::SetEcho(false);
    LogCapture capture;
    Thrower* thrower = GameObject::Create("Bad")->AddComponent<Thrower>();
    Probe* after = MakeProbe("After");
    world.Step(2);
    Debug::SetEcho(true);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(JournalCount("After:Update"), 2);
    EXPECT_EQ(capture.Count(LogType::Exception, "Thrower on 'Bad': boom"), 2);
    EXPECT_TRUE(capture.Contains("Update of"));
    (void)after;
}

TEST_F(LifeCycleTest, SecondDestroyDoesNothingAndDestroyedComponentLeavesItsObject) {
    Probe* p = MakeProbe("P");
    Probe* extra = p->gameObject()->AddComponent<Probe>("Extra");
    Destroy(extra);
    // Both requests are made before the frame ends, while extra still exists. They must lead to
    // one OnDestroy, and the object itself stays with its other probe.
    Destroy(extra);
    world.Step(1);
    EXPECT_EQ(JournalCount("Extra:OnDestroy"), 1);
    EXPECT_EQ(p->gameObject()->GetComponents<Probe>().size(), 1u);
}

// Starts go in creation order whatever the order of the enables that made them due. One that a
// Start enables starts in the same pass when it was made after the one starting, in the next frame
// when before; one disabled again before its Start waits for its next enable.
TEST_F(LifeCycleTest, StartsGoInCreationOrderWhateverTheOrderOfTheirEnables) {
    std::vector<Probe*> probes;
    for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"}) {
        Probe* probe = MakeProbe(name);
        probe->withFrame = true;
        // Hidden before the first frame, so each probe has had Awake and OnEnable but no Start.
        probe->gameObject()->SetActive(false);
        probes.push_back(probe);
    }
    const auto show = [&](int i, bool shown = true) { probes[i]->gameObject()->SetActive(shown); };
    // Runs in the middle of the start pass. Third was made after Second and still gets its turn in
    // this pass, but First's place has gone by and it waits for frame 2.
    probes[1]->onStart = [&](Probe&) {
        show(2);
        show(0);
    };
    show(3);
    show(1);
    show(5);
    show(4);
    // Fifth is hidden again before the frame, so its due Start is dropped until it is shown once
    // more for the second step.
    show(4, false);
    // Enabled in the order Fourth, Second, Sixth, they start as Second, Fourth, Sixth, with Third
    // joining after Second.
    world.Step(1);
    show(4);
    world.Step(1);
    std::vector<std::string> starts;
    for (const std::string& entry : Journal())
        if (entry.find(":Start") != std::string::npos) starts.push_back(entry);
    EXPECT_EQ(starts, (std::vector<std::string>{"Second:Start@1", "Third:Start@1", "Fourth:Start@1", "Sixth:Start@1",
                                                "First:Start@2", "Fifth:Start@2"}));
}

TEST_F(LifeCycleTest, ComponentsShownAgainKeepTheirCreationOrderPlace) {
    std::vector<Probe*> probes;
    for (const char* name : {"A", "B", "C", "D"})
        probes.push_back(MakeProbe(name));
    for (Probe* p : probes)
        p->onLateUpdate = [](Probe&) {};
    world.Step(1);
    // Hidden and shown in reverse order, and one hidden and shown again within the same frame.
    probes[2]->gameObject()->SetActive(false);
    probes[0]->SetEnabled(false);
    // A full frame without A and C, so both have really left the passes and must be put back in
    // their old places, not at the end.
    world.Step(1);
    probes[2]->gameObject()->SetActive(true);
    probes[0]->SetEnabled(true);
    probes[1]->SetEnabled(false);
    // Between frames, going off and on costs B nothing; it still gets the Update of the coming
    // frame.
    probes[1]->SetEnabled(true);
    Journal().clear();
    world.Step(1);
    std::vector<std::string> expected = {"A:Update",     "B:Update",     "C:Update",     "D:Update",
                                         "A:LateUpdate", "B:LateUpdate", "C:LateUpdate", "D:LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

// Many pooled objects hidden, shown, switched off and on, destroyed and made between frames (and one
// hidden or destroyed at once by a later update during the pass): each frame's updates and late
// updates reach exactly the components then shown and enabled, in creation order.
TEST_F(LifeCycleTest, FrameHooksFollowManyComponentsComingAndGoingInCreationOrder) {
    struct Case {
        const char* what;
        // The generator yields the same numbers for the same seed, so a failing frame can be
        // repeated.
        unsigned seed;
        int hidePercent; // of the shown ones, each frame
        int showPercent; // of the hidden ones, each frame
        // What the last update of each pass does to the first component updated in it.
        enum class InPass { Nothing, Hide, DestroyAtOnce } inPass;
    };
    const Case cases[] = {
        {"a few come and go", 1, 10, 30, Case::InPass::Nothing},
        {"most are hidden at once, then come back", 2, 70, 15, Case::InPass::Nothing},
        {"an earlier one hidden by the last update of the pass", 3, 20, 40, Case::InPass::Hide},
        {"an earlier one destroyed at once by the last update of the pass", 4, 20, 40, Case::InPass::DestroyAtOnce},
    };
    for (const Case& c : cases) {
        std::mt19937 random(c.seed);
        // The remainder lies in 0 to 99, so roll(30) is true for 0 to 29. Each call takes one
        // number, and adding or moving a call changes all later choices.
        const auto roll = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        std::vector<Probe*> probes; // alive, in creation order
        int made = 0;
        const auto make = [&] {
            Probe* p = MakeProbe("P" + std::to_string(made++));
            p->onLateUpdate = [](Probe&) {};
            probes.push_back(p);
        };
        for (int i = 0; i < 80; ++i)
            make();
        world.Step(1);
        for (int frame = 0; frame < 40; ++frame) {
            std::vector<Probe*> destroyed;
            for (Probe* p : probes) {
                // Removes the action that the previous frame's last probe may still hold. It would
                // otherwise act again, on a first probe that may be gone.
                p->onUpdate = nullptr;
                const bool shown = p->isActiveAndEnabled();
                if (roll(2)) {
                    // Takes effect at the end of the frame, so a shown probe still updates and
                    // stays in the expected lists. It leaves probes only after the step.
                    Destroy(p->gameObject());
                    destroyed.push_back(p);
                } else if (shown && roll(c.hidePercent)) {
                    // Half of the hidden ones lose their object's active flag and half their own
                    // enabled flag. Showing sets both, so it need not know which one was used.
                    if (roll(50)) {
                        p->gameObject()->SetActive(false);
                    } else {
                        p->SetEnabled(false);
                    }
                } else if (!shown && roll(c.showPercent)) {
                    p->gameObject()->SetActive(true);
                    p->SetEnabled(true);
                }
            }
            // New probes are made before the step, so they start in it and are expected to update
            // in the same frame, after the older ones.
            for (int i = 0; i < 3; ++i)
                make();
            std::vector<std::string> updates, lateUpdates;
            for (Probe* p : probes) {
                if (p->isActiveAndEnabled()) updates.push_back(p->label + ":Update");
            }
            lateUpdates = updates;
            // With fewer than two shown, the first and the last would be the same probe and it
            // would act on itself.
            if (c.inPass != Case::InPass::Nothing && updates.size() >= 2) {
                Probe* first = nullptr;
                Probe* last = nullptr;
                for (Probe* p : probes) {
                    if (!p->isActiveAndEnabled()) continue;
                    if (!first) first = p;
                    last = p;
                }
                if (c.inPass == Case::InPass::Hide) {
                    last->onUpdate = [first](Probe&) { first->gameObject()->SetActive(false); };
                } else {
                    // Unlike Destroy, this does not wait for the end of the frame, so the probe is
                    // gone before the LateUpdate pass.
                    last->onUpdate = [first](Probe&) { Engine::Current().lifeCycle().DestroyNow(first->gameObject()); };
                    // The first probe may have been chosen for Destroy above as well; it is listed
                    // once.
                    if (std::find(destroyed.begin(), destroyed.end(), first) == destroyed.end())
                        destroyed.push_back(first);
                }
                // The first probe had its Update before the last one acted, so only its LateUpdate
                // drops out.
                lateUpdates.erase(lateUpdates.begin());
            }
            // Rewrites what follows the colon: "P12:Update" becomes "P12:LateUpdate".
            for (std::string& entry : lateUpdates)
                entry.replace(entry.find(':') + 1, std::string::npos, "LateUpdate");
            std::vector<std::string> expected = updates;
            expected.insert(expected.end(), lateUpdates.begin(), lateUpdates.end());
            Journal().clear();
            world.Step(1);
            std::vector<std::string> hooks;
            for (const std::string& entry : Journal()) {
                // The colon matters: "P1:LateUpdate" does not end with ":Update". Creation, Start,
                // enable and destroy entries are left out.
                if (entry.ends_with(":Update") || entry.ends_with(":LateUpdate")) hooks.push_back(entry);
            }
            ASSERT_EQ(hooks, expected) << c.what << ", frame " << frame;
            // The destroyed probes no longer exist here, so their pointers are only compared and
            // not followed.
            std::erase_if(
                probes, [&](Probe* p) { return std::find(destroyed.begin(), destroyed.end(), p) != destroyed.end(); });
        }
        // The cases share one world, so leftover probes would write their updates into the journal
        // of the next case.
        for (Probe* p : probes) {
            p->onUpdate = nullptr;
            Destroy(p->gameObject());
        }
        world.Step(1);
    }
}

TEST_F(LifeCycleTest, ComponentEnabledDuringLateUpdateTakesItsTurnInThatPassWhenItComesLater) {
    Probe* early = MakeProbe("Early");
    Probe* enabler = MakeProbe("Enabler");
    Probe* later = MakeProbe("Later");
    MakeProbe("Last");
    world.Step(1);
    early->SetEnabled(false);
    later->SetEnabled(false);
    world.Step(1);
    // Runs during the LateUpdate pass. Early's place has gone by, while Later's is still ahead and
    // is taken in this pass. Neither gets an Update, as that pass is over.
    enabler->onLateUpdate = [&](Probe&) {
        early->SetEnabled(true);
        later->SetEnabled(true);
    };
    Journal().clear();
    world.Step(1);
    std::vector<std::string> expected = {"Enabler:Update", "Last:Update",      "Enabler:LateUpdate", "Early:OnEnable",
                                         "Later:OnEnable", "Later:LateUpdate", "Last:LateUpdate"};
    EXPECT_EQ(Journal(), expected) << "as in a walk over every component: the earlier one waits for the next frame";
    enabler->onLateUpdate = nullptr;
    Journal().clear();
    world.Step(1);
    EXPECT_EQ(JournalCount("Early:Update"), 1);
    EXPECT_EQ(JournalCount("Early:LateUpdate"), 1);
}

TEST_F(LifeCycleTest, ComponentShownDuringAStartGetsNoFrameHookBeforeItsOwnStartThenKeepsCreationOrder) {
    Probe* hidden = MakeProbe("Hidden");
    hidden->gameObject()->SetActive(false);
    Probe* shower = MakeProbe("Shower");
    for (Probe* p : {hidden, shower})
        p->withFrame = true;
    Journal().clear();
    // Hidden was made before Shower, so its place in the start pass has passed when it is shown
    // here.
    shower->onStart = [&](Probe&) { hidden->gameObject()->SetActive(true); };
    world.Step(2);
    std::vector<std::string> hooks;
    for (const std::string& entry : Journal()) {
        // Searching for "Update" also matches LateUpdate. Awake, OnEnable and OnDisable entries
        // are dropped.
        bool frameHook = entry.find(":Start") != std::string::npos || entry.find("Update") != std::string::npos;
        if (frameHook && entry.find('@') != std::string::npos) hooks.push_back(entry);
    }
    // Shown during the start pass, it starts in the next frame, and only then updates, ahead of
    // the component made after it.
    std::vector<std::string> expected = {"Shower:Start@1",      "Shower:Update@1",    "Shower:LateUpdate@1",
                                         "Hidden:Start@2",      "Hidden:Update@2",    "Shower:Update@2",
                                         "Hidden:LateUpdate@2", "Shower:LateUpdate@2"};
    EXPECT_EQ(hooks, expected);
}

} // namespace engine_core_LifeCycleTest
