/*
 * Checks a typed pool that gets its objects from a template object, a resource path or a creation
 * callback. Ready objects are made in the constructor, handed out by GetObject and tracked in a
 * list of those in use until they are returned. The tests follow the copies by their numbered
 * names and by the counters that the ready notices and the fixture's callbacks raise.
 */
#include "Runtime/ObjectPuller/TemplatePuller.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_ObjectPuller_TemplatePullerTest {

using engine::GameObject;
using engine::test::TestWorld;
using KesUtil::ObjectPuller::IPullingObject;
using KesUtil::ObjectPuller::TemplatePuller;

namespace {

// Being a component lets the pool copy it with its game object; being an IPullingObject lets it
// hear the ready notices.
struct Bullet : engine::Component, IPullingObject {
    int pulls = 0;
    int uses = 0;
    void ReadyPulling() override { ++pulls; }
    void ReadyUsing() override { ++uses; }
};

class TemplatePullerTest : public testing::Test {
protected:
    TemplatePullerTest() {
        templateObject = GameObject::Create("Bullet");
        templateObject->AddComponent<Bullet>();
    }

    std::vector<std::string> Names(const std::vector<Bullet*>& bullets) {
        std::vector<std::string> names;
        for (Bullet* b : bullets)
            names.push_back(b->gameObject()->name);
        return names;
    }

    TestWorld world;
    GameObject* templateObject = nullptr;
    int pulled = 0;
    int used = 0;
    TemplatePuller<Bullet>::ObjectFunction onPull = [this](Bullet*) { ++pulled; };
    TemplatePuller<Bullet>::ObjectFunction onUse = [this](Bullet*) { ++used; };
};

} // namespace

TEST_F(TemplatePullerTest, CopiesAreNumberedInCreationOrder) {
    TemplatePuller<Bullet> pool(3, templateObject, onPull, onUse);
    EXPECT_EQ(pulled, 3);
    std::vector<Bullet*> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(pool.GetObject());
    // Copies 0 to 2 were made by the constructor, 3 and 4 on demand; the numbering runs on across
    // both.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"Bullet(Clone)_0", "Bullet(Clone)_1", "Bullet(Clone)_2",
                                                    "Bullet(Clone)_3", "Bullet(Clone)_4"}));
    EXPECT_EQ(pool.UsingObjectList(), out);
    EXPECT_EQ(used, 5);
    EXPECT_EQ(out[0]->pulls, 1);
    EXPECT_EQ(out[0]->uses, 1);
    // The fifth copy was created for an immediate hand-out, so it was never made ready for the
    // idle list.
    EXPECT_EQ(out[4]->pulls, 0);
}

TEST_F(TemplatePullerTest, ReturnedObjectsComeBackFirstInFirstOut) {
    TemplatePuller<Bullet> pool(0, templateObject, onPull, onUse);
    Bullet* a = pool.GetObject();
    Bullet* b = pool.GetObject();
    pool.PullingObject(a);
    pool.PullingObject(b);
    // A return takes the object off the list of those in use as well as making it idle.
    EXPECT_TRUE(pool.UsingObjectList().empty());
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(pool.GetObject(), b);
}

TEST_F(TemplatePullerTest, PullingAllReturnsInReverseHandOutOrder) {
    TemplatePuller<Bullet> pool(3, templateObject, onPull, onUse);
    std::vector<Bullet*> out{pool.GetObject(), pool.GetObject(), pool.GetObject()};
    // Objects go back from the last handed out to the first, so the idle order becomes out[2],
    // out[1], out[0], and the first-in, first-out gets below show it.
    pool.PullingAllObject();
    EXPECT_TRUE(pool.UsingObjectList().empty());
    EXPECT_EQ(pool.GetObject(), out[2]);
    EXPECT_EQ(pool.GetObject(), out[1]);
    EXPECT_EQ(pool.GetObject(), out[0]);
}

TEST_F(TemplatePullerTest, ClearForgetsIdleObjects) {
    TemplatePuller<Bullet> pool(5, templateObject, onPull, onUse);
    pool.GetObject();
    pool.GetObject();
    pool.Clear();
    EXPECT_EQ(pool.UsingObjectList().size(), 2u);
    // The constructor made copies 0 to 4 and two are in use. Clear drops the three idle ones
    // without resetting the number, so the next get has to create copy 5.
    EXPECT_EQ(pool.GetObject()->gameObject()->name, "Bullet(Clone)_5");
    // Copy 2 was idle when the pool was cleared, and its game object can still be found
    // afterwards.
    EXPECT_NE(GameObject::Find("Bullet(Clone)_2"), nullptr);
}

TEST_F(TemplatePullerTest, ReturningAStrangerAddsItToTheIdleList) {
    TemplatePuller<Bullet> pool(0, templateObject, onPull, onUse);
    Bullet* stranger = GameObject::Create("Stranger")->AddComponent<Bullet>();
    pool.PullingObject(stranger);
    // Returning null must neither throw nor take the stranger's place in the idle list.
    pool.PullingObject(nullptr);
    EXPECT_EQ(pool.GetObject(), stranger);
}

TEST_F(TemplatePullerTest, CreationCallbackAndPlainObjects) {
    std::vector<std::unique_ptr<int>> made;
    // The size is read before the insertion, so the values are 0, 1 and 2, the last made on
    // demand. An int has no ready notices and both callbacks are null, so the pool must cope
    // without either.
    TemplatePuller<int> pool(
        2, [&] { return made.emplace_back(std::make_unique<int>(static_cast<int>(made.size()))).get(); }, nullptr,
        nullptr);
    EXPECT_EQ(*pool.GetObject(), 0);
    EXPECT_EQ(*pool.GetObject(), 1);
    EXPECT_EQ(*pool.GetObject(), 2);

    // A pool without a source can be constructed; the get throws because nothing is idle and
    // nothing can be created.
    TemplatePuller<int> empty(nullptr, nullptr);
    EXPECT_THROW(empty.GetObject(), std::logic_error);
}

TEST_F(TemplatePullerTest, TemplateFromAResourcePath) {
    engine::Resources::Add<engine::Template>("Pool/Spark",
                                             std::make_shared<engine::Template>([](engine::Transform* parent) {
                                                 GameObject* spark = GameObject::Create("Spark", parent);
                                                 spark->AddComponent<Bullet>();
                                                 return spark;
                                             }));
    // The explicit string_view marks the argument as a resource path instead of a template object.
    TemplatePuller<Bullet> pool(2, std::string_view("Pool/Spark"), onPull, onUse);
    EXPECT_EQ(pulled, 2);
    EXPECT_EQ(pool.GetObject()->gameObject()->name, "Spark(Clone)_0");
}

TEST_F(TemplatePullerTest, MissingResourceTemplateIsLogged) {
    // The echo setting is static and outlives the test, so it is switched back on at the end.
    engine::Debug::SetEcho(false);
    engine::LogCapture log;
    TemplatePuller<Bullet> pool(2, std::string_view("Pool/Missing"), onPull, onUse);
    // Two ready objects are asked for, yet the missing template is reported once. The constructor
    // does not throw; the exception comes with the first get.
    EXPECT_EQ(log.Count(engine::LogType::Error, "TemplatePuller: no template at resource path \"Pool/Missing\""), 1);
    EXPECT_EQ(pulled, 0);
    EXPECT_THROW(pool.GetObject(), std::logic_error);
    engine::Debug::SetEcho(true);
}

} // namespace Runtime_ObjectPuller_TemplatePullerTest
