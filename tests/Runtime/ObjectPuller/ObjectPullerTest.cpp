/*
 * Checks a pool that makes ready objects at Init, hands them out first in, first out, and creates
 * another when none is idle. The fixture owns the objects through created while the pool works
 * with raw pointers. Each object records its own notices, and the fixture counts the pool's two
 * callbacks, so a test can compare both.
 */
#include "Runtime/ObjectPuller/ObjectPuller.h"

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Runtime_ObjectPuller_ObjectPullerTest {

using engine::GameObject;
using engine::test::TestWorld;
using KesUtil::ObjectPuller::IPullingObject;
using KesUtil::ObjectPuller::ObjectPuller;

namespace {

struct Poolable : IPullingObject {
    int id = 0;
    std::vector<std::string> events;
    void ReadyPulling() override { events.push_back("pulling"); }
    void ReadyUsing() override { events.push_back("using"); }
};
struct Other : Poolable {};

class ObjectPullerTest : public testing::Test {
protected:
    ObjectPuller* MakePool() {
        ObjectPuller* pool = GameObject::Create("Pool")->AddComponent<ObjectPuller>();
        pool->Init(
            [this] {
                auto& made = created.emplace_back(std::make_unique<Poolable>());
                // The size is read after the insertion, so ids start at 1.
                made->id = static_cast<int>(created.size());
                return made.get();
            },
            [this](IPullingObject*) { ++pulled; }, [this](IPullingObject*) { ++used; });
        return pool;
    }

    TestWorld world;
    std::vector<std::unique_ptr<Poolable>> created;
    int pulled = 0;
    int used = 0;
};

} // namespace

TEST_F(ObjectPullerTest, InitCreatesTheReadyObjects) {
    ObjectPuller* pool = MakePool();
    // MakePool passes no count, so the ten come from the pool's own setting.
    ASSERT_EQ(created.size(), 10u);
    EXPECT_EQ(pulled, 10);
    for (const auto& object : created)
        EXPECT_EQ(object->events, std::vector<std::string>{"pulling"});
    IPullingObject* first = pool->GetObject();
    EXPECT_EQ(first, created[0].get());
    EXPECT_EQ(created[0]->events, (std::vector<std::string>{"pulling", "using"}));
    EXPECT_EQ(used, 1);
}

TEST_F(ObjectPullerTest, EleventhGetCreatesOnDemand) {
    ObjectPuller* pool = MakePool();
    for (int i = 0; i < 11; ++i)
        pool->GetObject();
    EXPECT_EQ(created.size(), 11u);
    // An object made on demand goes straight to the caller without being idle first, hence no
    // "pulling" entry.
    EXPECT_EQ(created[10]->events, std::vector<std::string>{"using"});
}

TEST_F(ObjectPullerTest, ReturnedObjectsComeBackFirstInFirstOut) {
    ObjectPuller* pool = MakePool();
    pool->pullingSize = 0;
    std::vector<IPullingObject*> all;
    // Ten gets use up the ten ready objects, so the two returned below are the next in line.
    for (int i = 0; i < 10; ++i)
        all.push_back(pool->GetObject());
    pool->PullingObject(all[3]);
    pool->PullingObject(all[7]);
    EXPECT_EQ(pool->GetObject(), all[3]);
    EXPECT_EQ(pool->GetObject(), all[7]);
}

TEST_F(ObjectPullerTest, TypedGetGivesNothingForAnotherType) {
    ObjectPuller* pool = MakePool();
    EXPECT_NE(pool->GetObject<Poolable>(), nullptr);
    // The ready objects are plain Poolable, the base of Other, so the request for the derived type
    // must give null.
    EXPECT_EQ(pool->GetObject<Other>(), nullptr);
}

} // namespace Runtime_ObjectPuller_ObjectPullerTest
