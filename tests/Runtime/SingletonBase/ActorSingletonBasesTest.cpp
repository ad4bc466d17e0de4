/*
 * Exercises three bases for singletons that live as components on game objects. Their Instance()
 * creates the object on demand, so the tests look at when creation happens, in which order the
 * hooks run and what later reads return. The small types at the top record their hooks in static
 * members, which outlive the world made for each test. Frames pass only when a test steps the
 * world, which it does before checking the effect of a scene load or a destruction.
 */
#include "Runtime/SingletonBase/ActorHardBase.h"
#include "Runtime/SingletonBase/ActorSingleton.h"
#include "Runtime/SingletonBase/ActorSoftBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_SingletonBase_ActorSingletonBasesTest {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::test::TestWorld;
using namespace KesUtil::SingletonBase;

namespace {

struct HardA : ActorHardBase<HardA> {
    // Keeps counting across tests in the process, so a test compares it with the value read
    // beforehand.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
struct HardB : ActorHardBase<HardB> {};

// Reads its own Instance from its creation hook, which must not start a second creation.
struct HardReadsItself : ActorHardBase<HardReadsItself> {
    static inline HardReadsItself* seen = nullptr;
    void Awake() override { seen = Instance(); }
};

struct Named : ActorSingleton<Named>, ISingleton {
    static inline std::vector<std::string> events;
    static inline Named* seenInCallback = nullptr;
    static inline bool inActiveSceneWhenCalled = false;
    void Awake() override { events.push_back("Awake"); }
    void OnCreatedSingleton() override {
        events.push_back("OnCreatedSingleton");
        // Reading Instance() here shows that the component is already recorded when the callback
        // runs.
        seenInCallback = Instance();
        // Noted inside the callback because the object is in another scene by the time Instance()
        // returns.
        inActiveSceneWhenCalled = gameObject()->scene() == engine::SceneManager::GetActiveScene();
    }
};

struct Soft : ActorSoftBase<Soft> {
    static inline std::vector<std::string> events;
    void OnActorStart() override {
        // The override replaces the base's handler, so it has to be called by hand; the journal
        // entry follows once it is done.
        ActorSoftBase<Soft>::OnActorStart();
        events.push_back("start " + gameObject()->name);
    }
};

class ActorSingletonBasesTest : public testing::Test {
protected:
    ActorSingletonBasesTest() { engine::Debug::SetEcho(false); }
    ~ActorSingletonBasesTest() override { engine::Debug::SetEcho(true); }
    TestWorld world;
};

} // namespace

TEST_F(ActorSingletonBasesTest, HardBaseCreatesOnFirstReadOnly) {
    EXPECT_FALSE(HardA::IsCreated());
    // Asked twice to show that the question itself creates nothing.
    EXPECT_FALSE(HardA::IsCreated());
    EXPECT_EQ(GameObject::Find("Singleton"), nullptr);

    const int awakesBefore = HardA::awakes;
    HardA* a = HardA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(HardA::IsCreated());
    EXPECT_EQ(HardA::Instance(), a);
    EXPECT_EQ(HardA::awakes, awakesBefore + 1);
    EXPECT_EQ(a->gameObject()->name, "Singleton");
}

TEST_F(ActorSingletonBasesTest, TwoHardSingletonsGetTwoObjectsKeptAcrossLoads) {
    HardA* a = HardA::Instance();
    HardB* b = HardB::Instance();
    EXPECT_NE(a->gameObject(), b->gameObject());
    EXPECT_EQ(b->gameObject()->name, "Singleton");

    // The new scene is empty, so getting the same pointers back means the objects came through the
    // load.
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    world.Step(2);
    EXPECT_EQ(HardA::Instance(), a);
    EXPECT_EQ(HardB::Instance(), b);
}

TEST_F(ActorSingletonBasesTest, HardBaseIgnoresAComponentPlacedByHand) {
    GameObject* placed = GameObject::Create("Placed");
    // A hard base does not adopt this component: the first Instance() read makes its own object
    // beside it.
    HardB* byHand = placed->AddComponent<HardB>();
    HardB* instance = HardB::Instance();
    EXPECT_NE(instance, byHand);
    EXPECT_EQ(instance->gameObject()->name, "Singleton");
}

TEST_F(ActorSingletonBasesTest, ReadingInstanceWhileBeingCreatedDoesNotRecurse) {
    HardReadsItself* instance = HardReadsItself::Instance();
    EXPECT_EQ(HardReadsItself::seen, instance);
    // A nested creation would leave a second component in the world, even if both reads gave the
    // same pointer.
    EXPECT_EQ(engine::FindObjectsOfType<HardReadsItself>().size(), 1u);
}

TEST_F(ActorSingletonBasesTest, DestroyedInstanceIsMadeAgainOnTheNextRead) {
    HardA* first = HardA::Instance();
    engine::Destroy(first->gameObject());
    world.Step(1);
    EXPECT_FALSE(HardA::IsCreated());
    // Not compared with the first pointer, since a new object may be given the old address.
    EXPECT_NE(HardA::Instance(), nullptr);
}

TEST_F(ActorSingletonBasesTest, CreationCallbackRunsOnceAfterRecording) {
    EXPECT_FALSE(Named::IsCreated());
    Named* named = Named::Instance();
    Named::Instance();
    // The second Instance() call adds no entry, so both hooks ran once, and Awake came first.
    EXPECT_EQ(Named::events, (std::vector<std::string>{"Awake", "OnCreatedSingleton"}));
    EXPECT_EQ(Named::seenInCallback, named);
    EXPECT_TRUE(Named::inActiveSceneWhenCalled);
    EXPECT_NE(named->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(ActorSingletonBasesTest, SoftBaseMakesAStandInOnceThenTakesTheScenesComponent) {
    // Must exist before the first read, which is the one that logs the warning.
    LogCapture log;
    Soft* early = Soft::Instance();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->gameObject()->name, "TemporarySingleton");
    EXPECT_EQ(Soft::Instance(), early);
    EXPECT_EQ(log.Count(LogType::Warning, "Need Config Script Execution Order for Singleton"), 1);

    Soft* placed = GameObject::Create("Config")->AddComponent<Soft>();
    EXPECT_EQ(Soft::Instance(), placed);
    EXPECT_NE(GameObject::Find("TemporarySingleton"), nullptr);
    // Still 1: neither the repeated read nor the takeover warns again.
    EXPECT_EQ(log.Count(LogType::Warning, "Need Config Script Execution Order for Singleton"), 1);
    EXPECT_EQ(Soft::events, (std::vector<std::string>{"start TemporarySingleton", "start Config"}));
}

} // namespace Runtime_SingletonBase_ActorSingletonBasesTest
