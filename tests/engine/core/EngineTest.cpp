/*
 * Steps a small world frame by frame and compares the order in which engine modules and components
 * are called. Recorder modules and Probe components write to one shared journal, so their entries
 * interleave as the hooks ran. A first step gets creation and Start out of the way where only a
 * later frame matters, and the journal is cleared before that frame. A throwing module, pausing
 * and the teardown after a quit request are covered too.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace engine_core_EngineTest {

using namespace engine;
using namespace engine::test;

namespace {

// Writes each step hook to the journal under its own name.
template <int N> class StepRecorder : public EngineModule {
public:
    void OnInput() override { Note("Input"); }
    void OnPhysics() override { Note("Physics"); }
    void OnUIEvents() override { Note("UIEvents"); }
    void OnNetwork() override { Note("Network"); }
    void OnMainThreadQueue() override { Note("MainThreadQueue"); }
    void OnAnimate() override { Note("Animate"); }
    void OnLayout() override { Note("Layout"); }
    void OnRender() override { Note("Render"); }
    void OnShutdown() override { Note("Shutdown"); }

private:
    // Each value of N is a type of its own and so a separate module: StepRecorder<2> writes
    // "M2:Input" from OnInput.
    static void Note(const char* hook) { Journal().push_back("M" + std::to_string(N) + ":" + hook); }
};

class Failing : public EngineModule {
public:
    void OnPhysics() override { throw std::runtime_error("physics broke"); }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Journal().clear(); }
    TestWorld world;
};

} // namespace

TEST_F(EngineTest, ModulesAreCreatedOnceOnFirstUseAndCalledInStepOrderThenCreationOrder) {
    auto& first = Engine::Current().Module<StepRecorder<1>>();
    EXPECT_EQ(&Engine::Current().Module<StepRecorder<1>>(), &first);
    Engine::Current().Module<StepRecorder<2>>();
    // FindModule only looks: a type never requested through Module gives null instead of being
    // created.
    EXPECT_EQ(Engine::Current().FindModule<Failing>(), nullptr);
    Probe* p = GameObject::Create("P")->AddComponent<Probe>("P");
    world.Step(1);
    Journal().clear();
    world.Step(1);
    std::vector<std::string> expected = {
        "M1:Input",   "M2:Input",   "M1:Physics", "M2:Physics",         "M1:UIEvents",        "M2:UIEvents",
        "P:Update",   "M1:Network", "M2:Network", "M1:MainThreadQueue", "M2:MainThreadQueue", "P:LateUpdate",
        "M1:Animate", "M2:Animate", "M1:Layout",  "M2:Layout",          "M1:Render",          "M2:Render"};
    EXPECT_EQ(Journal(), expected);
    (void)p;
}

TEST_F(EngineTest, ModuleFailureIsLoggedAndTheFrameGoesOn) {
    Debug::SetEcho(false);
    LogCapture capture;
    Engine::Current().Module<Failing>();
    Probe* p = GameObject::Create("P")->AddComponent<Probe>("P");
    world.Step(2);
    Debug::SetEcho(true);
    EXPECT_EQ(capture.Count(LogType::Exception, "physics broke"), 2);
    EXPECT_EQ(JournalCount("P:Update"), 2);
    (void)p;
}

TEST_F(EngineTest, PauseIsRaisedInStepTwoOnlyWhenTheStateChanges) {
    GameObject::Create("P")->AddComponent<Probe>("P");
    world.Step(1);
    Journal().clear();
    world.engine().SetPaused(true);
    // SetPaused alone raises no hook; that waits for the next frame. Of the two paused frames that
    // follow, only the first sees a change, hence one PauseOn.
    EXPECT_TRUE(Journal().empty());
    world.Step(2);
    world.engine().SetPaused(false);
    world.Step(1);
    EXPECT_EQ(JournalCount("P:PauseOn"), 1);
    EXPECT_EQ(JournalCount("P:PauseOff"), 1);
}

TEST_F(EngineTest, QuitFinishesTheFrameThenQuitsDisablesAndDestroysEverything) {
    Engine::Current().Module<StepRecorder<1>>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Probe>("Kept");
    DontDestroyOnLoad(kept);
    Probe* p = GameObject::Create("P")->AddComponent<Probe>("P");
    // The Ref turns false once its target is destroyed, so it can be tested after the quit, when p
    // no longer points to a live component.
    Ref<Probe> ref(p);
    world.Step(1);
    Journal().clear();
    p->onUpdate = [](Probe&) { Engine::Current().Quit(); };
    world.Step(1);
    EXPECT_TRUE(world.engine().hasQuit());
    EXPECT_FALSE(ref);
    std::vector<std::string> tail;
    for (const auto& e : Journal()) {
        if (e.find("M1:") != 0 || e == "M1:Shutdown") tail.push_back(e);
    }
    // Updates follow creation order, Kept first, but quitting does not: P gets Quit and is torn
    // down before Kept, which DontDestroyOnLoad set apart. The module shuts down after the last
    // component is gone.
    std::vector<std::string> expected = {"Kept:Update",    "P:Update",       "Kept:LateUpdate", "P:LateUpdate",
                                         "P:Quit",         "Kept:Quit",      "P:OnDisable",     "P:OnDestroy",
                                         "Kept:OnDisable", "Kept:OnDestroy", "M1:Shutdown"};
    EXPECT_EQ(tail, expected);
    Journal().clear();
    world.Step(3);
    EXPECT_TRUE(Journal().empty()) << "no further frame runs";
}

} // namespace engine_core_EngineTest
