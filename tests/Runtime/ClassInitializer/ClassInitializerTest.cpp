/*
 * Checks how ClassInitializer starts and stops a set of components in order. Test components write
 * each successful call to a shared journal, so comparing it with a list of strings proves both
 * which ones ran and in what sequence. MakeInitializer triggers the start-up by activating its
 * object; shut-down comes from an explicit Deinitialize or from quitting the engine. The failure
 * tests make one component throw and check where the run stops and whether the exception is logged
 * or reaches the caller.
 */
#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/ClassInitializer/IClassInitializerObject.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_ClassInitializer_ClassInitializerTest {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Ref;
using engine::test::TestWorld;
using KesUtil::ClassInitializer::ClassInitializer;
using KesUtil::ClassInitializer::ClassInitializerObjectInfo;
using KesUtil::ClassInitializer::IClassInitializerObject;

namespace {

// Shared by the components of a test, so the fixture empties it before each one.
std::vector<std::string> journal;

// A call that is set to fail throws before it writes to the journal, so a missing entry marks the
// failed component as well as those never reached.
struct Startable : engine::Component, IClassInitializerObject {
    std::string label;
    bool failOnInitialize = false;
    bool failOnDeinitialize = false;
    void Initialize() override {
        if (failOnInitialize) throw std::runtime_error("start failed");
        journal.push_back("init " + label);
    }
    void Deinitialize() override {
        if (failOnDeinitialize) throw std::runtime_error("stop failed");
        journal.push_back("deinit " + label);
    }
};

// Lacks the initializer interface, so it must be passed over.
struct NotStartable : engine::Component {};

class ClassInitializerTest : public testing::Test {
protected:
    ClassInitializerTest() {
        engine::Debug::SetEcho(false);
        journal.clear();
    }
    ~ClassInitializerTest() override { engine::Debug::SetEcho(true); }

    // The label is both the object's name and the text in its journal entries. Without a parent
    // the object stands on its own.
    GameObject* Target(const std::string& label, engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(label, parent);
        object->AddComponent<Startable>()->label = label;
        return object;
    }

    // An initializer whose fields are set before its creation hook runs, as a scene would have them.
    ClassInitializer* MakeInitializer(std::vector<ClassInitializerObjectInfo> entries,
                                      engine::Transform* parent = nullptr) {
        GameObject* holder = GameObject::Create("Initializer");
        holder->SetActive(false);
        ClassInitializer* initializer = holder->AddComponent<ClassInitializer>();
        initializer->initObjects = std::move(entries);
        initializer->initObjectParent = parent;
        // Start-up runs inside this call, so tests can read the journal right after
        // MakeInitializer without stepping the world.
        holder->SetActive(true);
        return initializer;
    }

    TestWorld world;
};

} // namespace

TEST_F(ClassInitializerTest, EmptyInitializerOnlyRecordsItself) {
    ClassInitializer* initializer = MakeInitializer({});
    EXPECT_EQ(ClassInitializer::Instance(), initializer);
    EXPECT_TRUE(journal.empty());

    // Capturing starts only now, so the count covers just what the destruction logs.
    LogCapture log;
    engine::Destroy(initializer->gameObject());
    // The step lets the destruction take effect; the error is expected because Deinitialize was
    // never called.
    world.Step(1);
    EXPECT_EQ(log.Count(LogType::Error, "did not Deinitialize"), 1);
}

TEST_F(ClassInitializerTest, DeinitializedInitializerIsDestroyedQuietly) {
    ClassInitializer* initializer = MakeInitializer({});
    initializer->Deinitialize();
    EXPECT_EQ(ClassInitializer::Instance(), nullptr);
    LogCapture log;
    engine::Destroy(initializer->gameObject());
    world.Step(1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ClassInitializerTest, ListedEntriesAndParentChildrenRunInOrder) {
    GameObject* parent = GameObject::Create("Parent");
    Target("c0", parent->transform());
    Target("c1", parent->transform());
    Target("c2", parent->transform());
    // The entries are listed out of order on purpose, with orders 5 and 1, leaving room for the
    // three children between them.
    ClassInitializer* initializer = MakeInitializer({{Target("five"), 5}, {Target("one"), 1}}, parent->transform());

    // The children's orders equal the two listed entries plus their position under the parent: 2 +
    // 0, 2 + 1 and 2 + 2. They therefore run after "one" and before "five".
    EXPECT_EQ(journal, (std::vector<std::string>{"init one", "init c0", "init c1", "init c2", "init five"}));
    std::vector<int> orders;
    // The public list itself ends up sorted and holds the children too.
    for (const ClassInitializerObjectInfo& info : initializer->initObjects)
        orders.push_back(info.Order);
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5}));

    journal.clear();
    initializer->Deinitialize();
    // Shut-down follows the same order as start-up, not the reverse.
    EXPECT_EQ(journal, (std::vector<std::string>{"deinit one", "deinit c0", "deinit c1", "deinit c2", "deinit five"}));
}

TEST_F(ClassInitializerTest, ListedChildKeepsItsOrderAndLeavesAGap) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* listedChild = Target("c0", parent->transform());
    Target("c1", parent->transform());
    ClassInitializer* initializer = MakeInitializer({{listedChild, 9}}, parent->transform());
    // The listed child is not added a second time.
    ASSERT_EQ(initializer->initObjects.size(), 2u);
    // One listed entry plus position 1 gives c1 the order 2. Position 0 belongs to c0, which keeps
    // its own 9, so order 1 stays unused.
    EXPECT_EQ(initializer->initObjects[0].Order, 2);
    EXPECT_EQ(initializer->initObjects[1].Order, 9);
    EXPECT_EQ(journal, (std::vector<std::string>{"init c1", "init c0"}));
    initializer->Deinitialize();
}

TEST_F(ClassInitializerTest, EveryStartableComponentOfATargetRunsInComponentOrder) {
    GameObject* target = GameObject::Create("Both");
    target->AddComponent<Startable>()->label = "first";
    target->AddComponent<NotStartable>();
    target->AddComponent<Startable>()->label = "second";
    // The second entry has no startable component at all, which is accepted and adds nothing to
    // the journal.
    ClassInitializer* initializer = MakeInitializer({{target, 0}, {GameObject::Create("Plain"), 1}});
    EXPECT_EQ(journal, (std::vector<std::string>{"init first", "init second"}));
    initializer->Deinitialize();
}

TEST_F(ClassInitializerTest, SecondDeinitializeOnlyClearsInstance) {
    ClassInitializer* initializer = MakeInitializer({{Target("a"), 0}});
    initializer->Deinitialize();
    // Another initializer comes and goes in between, showing that a new one can take over after a
    // shut-down.
    MakeInitializer({})->Deinitialize();
    // Clears the entries of the first start and stop, so that a repeated stop would show.
    journal.clear();
    initializer->Deinitialize();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ClassInitializer::Instance(), nullptr);
}

TEST_F(ClassInitializerTest, QuitShutsDownOnce) {
    ClassInitializer* initializer = MakeInitializer({{Target("a"), 0}});
    world.engine().Quit();
    world.Step(1);
    // A single "deinit a" shows that the quit ran the shut-down and nothing repeated it
    // afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"init a", "deinit a"}));
    (void)initializer;
}

TEST_F(ClassInitializerTest, FailedStartUpStopsAtThatComponent) {
    GameObject* failing = Target("bad");
    failing->GetComponent<Startable>()->failOnInitialize = true;
    // Opened before the initializer is made, because the exception is logged during its start-up.
    LogCapture log;
    ClassInitializer* initializer = MakeInitializer({{Target("a"), 0}, {failing, 1}, {Target("b"), 2}});
    // "b" comes after the failing component and is never started. The exception does not escape
    // from MakeInitializer.
    EXPECT_EQ(journal, (std::vector<std::string>{"init a"}));
    EXPECT_GE(log.Count(LogType::Exception, "start failed"), 1);
    initializer->Deinitialize();
}

TEST_F(ClassInitializerTest, FailedShutDownAtQuitIsLoggedNotThrown) {
    GameObject* failing = Target("bad");
    failing->GetComponent<Startable>()->failOnDeinitialize = true;
    MakeInitializer({{Target("a"), 0}, {failing, 1}, {Target("b"), 2}});
    LogCapture log;
    world.engine().Quit();
    world.Step(1);
    // The stop run ends at the component that throws, so "b" gets no "deinit" entry although it
    // had started.
    EXPECT_EQ(journal, (std::vector<std::string>{"init a", "init bad", "init b", "deinit a"}));
    EXPECT_GE(log.Count(LogType::Exception, "stop failed"), 1);
    // The shut-down did not complete, so the destruction that follows the quit says so.
    EXPECT_EQ(log.Count(LogType::Error, "did not Deinitialize"), 1);
}

TEST_F(ClassInitializerTest, FailedExplicitShutDownGoesToTheCaller) {
    GameObject* failing = Target("bad");
    failing->GetComponent<Startable>()->failOnDeinitialize = true;
    ClassInitializer* initializer = MakeInitializer({{failing, 0}, {Target("b"), 1}});
    EXPECT_THROW(initializer->Deinitialize(), std::runtime_error);
    // Instance is cleared even when the shut-down throws.
    EXPECT_EQ(ClassInitializer::Instance(), nullptr);
    failing->GetComponent<Startable>()->failOnDeinitialize = false;
    journal.clear();
    // A failed shut-down does not count as done, so calling again runs the list from the
    // beginning. After a successful one a second call would run nothing.
    initializer->Deinitialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"deinit bad", "deinit b"}));
}

} // namespace Runtime_ClassInitializer_ClassInitializerTest
