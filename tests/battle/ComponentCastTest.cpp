#include "battle/core/ComponentCast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace battle_ComponentCastTest {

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

template <class T> std::vector<T*> Visited(const GameObject& object) {
    std::vector<T*> visited;
    ComponentCast<T>::ForEach(object, [&](T& found) { visited.push_back(&found); });
    return visited;
}

} // namespace

// Each look-up, the first and the remembered ones, finds what GetComponent finds: the first
// component in slot order that is of the asked type, through any base, past empty slots; and a
// visit meets what GetComponents lists, in its order.
TEST(ComponentCastTest, FindsWhatGetComponentFindsAndKeepsFindingIt) {
    struct Case {
        std::string name;
        std::vector<Build> components;
    };
    const std::vector<Case> cases{
        {"transform only", {}},
        {"unrelated only", {Add<Plain>, Add<engine::SpriteRenderer>}},
        {"after unrelated ones", {Add<Plain>, Add<engine::SpriteRenderer>, Add<Shot>}},
        {"derived first", {Add<Splash>, Add<Shot>}},
        {"base first", {Add<Plain>, Add<Shot>, Add<Splash>}},
        {"past an empty slot", {AddGone<Shot>, Add<Plain>, Add<Splash>}},
        {"only an empty slot", {Add<Plain>, AddGone<Splash>}},
    };
    engine::test::TestWorld world;
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        for (const Build& build : c.components)
            build(*object);
        objects.push_back(object);
    }
    world.Step();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const GameObject& object = *objects[i];
            SCOPED_TRACE(cases[i].name + ", round " + std::to_string(round));
            EXPECT_EQ(ComponentCast<Hit>::First(object), object.GetComponent<Hit>());
            EXPECT_EQ(ComponentCast<Shot>::First(object), object.GetComponent<Shot>());
            EXPECT_EQ(ComponentCast<Splash>::First(object), object.GetComponent<Splash>());
            EXPECT_EQ(ComponentCast<Plain>::First(object), object.GetComponent<Plain>());
            EXPECT_EQ(Visited<Hit>(object), object.GetComponents<Hit>());
            EXPECT_EQ(Visited<Shot>(object), object.GetComponents<Shot>());
        }
    }
    // The cases above do find something, so the comparison is not of two nones.
    EXPECT_EQ(ComponentCast<Hit>::First(*objects[3])->Kind(), 2);
    EXPECT_EQ(ComponentCast<Hit>::First(*objects[4])->Kind(), 1);
    EXPECT_EQ(Visited<Hit>(*objects[4]).size(), 2u);
}

} // namespace battle_ComponentCastTest
