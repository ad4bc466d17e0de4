#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine_core_GameObjectTest {

namespace {

using engine::Component;
using engine::GameObject;

// An interface a component carries beside Component, as the attacks carry theirs.
class Hit {
public:
    virtual ~Hit() = default;
    virtual int Kind() const = 0;
};
class Shot : public Component, public Hit {
public:
    int Kind() const override { return 1; }
};
// Derived from Shot, with one more interface in front of it.
class Motion {
public:
    virtual ~Motion() = default;
};
class Splash : public Motion, public Shot {
public:
    int Kind() const override { return 2; }
};
class Plain : public Component {};

// Builds one object's components, in slot order after its transform.
using Build = std::function<void(GameObject&)>;

template <class T> void Add(GameObject& object) {
    object.AddComponent<T>();
}

// Adds a component of the kind that is destroyed before the look-ups (an empty slot).
template <class T> void AddGone(GameObject& object) {
    engine::Destroy(object.AddComponent<T>());
}

// What a look-up must answer: a dynamic_cast of every component in slot order.
template <class T> std::vector<T*> AllByCast(const GameObject& object) {
    std::vector<T*> found;
    for (int slot = 0; slot < object.componentSlotCount(); ++slot)
        if (T* t = dynamic_cast<T*>(object.ComponentAt(slot))) found.push_back(t);
    return found;
}

template <class T> T* FirstByCast(const GameObject& object) {
    const std::vector<T*> all = AllByCast<T>(object);
    return all.empty() ? nullptr : all.front();
}

template <class T> std::vector<T*> Visited(const GameObject& object) {
    std::vector<T*> visited;
    object.ForEachComponent<T>([&](T& found) { visited.push_back(&found); });
    return visited;
}

struct Case {
    std::string name;
    std::vector<Build> components;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"transform only", {}},
        {"unrelated only", {Add<Plain>, Add<engine::SpriteRenderer>}},
        {"after unrelated ones", {Add<Plain>, Add<engine::SpriteRenderer>, Add<Shot>}},
        {"derived first", {Add<Splash>, Add<Shot>}},
        {"base first", {Add<Plain>, Add<Shot>, Add<Splash>}},
        {"past an empty slot", {AddGone<Shot>, Add<Plain>, Add<Splash>}},
        {"only an empty slot", {Add<Plain>, AddGone<Splash>}},
    };
    return cases;
}

// Every look-up of the objects, in three rounds (the first tests each type, the later ones use the
// remembered answers), against a cast of every component.
void ExpectLookUpsAnswerAsCasts(const std::vector<GameObject*>& objects) {
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const GameObject& object = *objects[i];
            SCOPED_TRACE(Cases()[i].name + ", round " + std::to_string(round));
            EXPECT_EQ(object.GetComponent<Hit>(), FirstByCast<Hit>(object));
            EXPECT_EQ(object.GetComponent<Shot>(), FirstByCast<Shot>(object));
            EXPECT_EQ(object.GetComponent<Splash>(), FirstByCast<Splash>(object));
            EXPECT_EQ(object.GetComponent<Plain>(), FirstByCast<Plain>(object));
            EXPECT_EQ(object.GetComponent<Component>(), FirstByCast<Component>(object));
            EXPECT_EQ(object.GetComponents<Hit>(), AllByCast<Hit>(object));
            EXPECT_EQ(object.GetComponents<Shot>(), AllByCast<Shot>(object));
            EXPECT_EQ(Visited<Hit>(object), AllByCast<Hit>(object));
            EXPECT_EQ(Visited<Shot>(object), AllByCast<Shot>(object));
        }
    }
}

} // namespace

// A look-up, the first and the remembered ones, finds the first component in slot order that is of
// the asked type, through any base, past empty slots; the list and the visit meet every one in
// slot order. On another thread the answers are the same (its look-ups start from nothing known).
TEST(GameObjectTest, ComponentLookUpsFindWhatACastOfEachComponentFinds) {
    engine::test::TestWorld world;
    std::vector<GameObject*> objects;
    for (const Case& c : Cases()) {
        GameObject* object = GameObject::Create(c.name);
        for (const Build& build : c.components)
            build(*object);
        objects.push_back(object);
    }
    world.Step();
    ExpectLookUpsAnswerAsCasts(objects);
    std::thread other([&] { ExpectLookUpsAnswerAsCasts(objects); });
    other.join();
    // The cases above do find something, so the comparison is not of two nones.
    EXPECT_EQ(objects[3]->GetComponent<Hit>()->Kind(), 2);
    EXPECT_EQ(objects[4]->GetComponent<Hit>()->Kind(), 1);
    EXPECT_EQ(Visited<Hit>(*objects[4]).size(), 2u);
}

} // namespace engine_core_GameObjectTest
