/*
 * Checks what Ref handles and the object and component searches return over an object's life:
 * deferred destruction, a slot taken over by a new object, nested worlds, a scene load and
 * component slots that grow. The fixture's TestWorld is current at the start of each test, and
 * creating, finding and reading handles all work on the current world, so a second TestWorld in a
 * block hides the first until the block ends. Destroy takes effect in world.Step, so raw pointers
 * to a destroyed object may be compared but not followed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

namespace engine_core_RefTest {

using namespace engine;
using namespace engine::test;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts in a world of its own and
// objects do not carry over.
class RefTest : public ::testing::Test {
protected:
    TestWorld world;
};

// An interface held by a component class.
struct Greeter {
    // Greeter has no tie to Component, so getting to it from a component pointer takes a run-time
    // cast across the bases of the concrete class.
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};

// The two bases are separate parts of the object at different addresses, so converting a Friendly
// pointer to Greeter may change its value.
struct Friendly : Component, Greeter {
    std::string Greet() const override { return "hi"; }
};

} // namespace

TEST_F(RefTest, RefReadsEmptyAfterTheEndOfFrameDestroyAndTheTargetCountsInSearchesUntilThen) {
    GameObject* o = GameObject::Create("Doomed");
    Probe* p = o->AddComponent<Probe>("Doomed");
    p->quiet = true;
    Ref<GameObject> object(o);
    Ref<Probe> component(p);
    // Destroy only schedules the end of the object. For the rest of the frame handles still
    // resolve and searches still return it, so a caller cannot take a non-null result to mean that
    // the object will survive the frame.
    Destroy(o);
    EXPECT_EQ(object.get(), o);
    EXPECT_EQ(component.get(), p);
    EXPECT_EQ(GameObject::Find("Doomed"), o);
    EXPECT_EQ(FindObjectOfType<Probe>(), p);
    // The step carries out the pending destroy. From here on only the handles and searches are
    // asked, since o and p no longer point to live objects.
    world.Step(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(RefTest, ComponentRefEmptiesWhenOnlyTheComponentIsDestroyed) {
    GameObject* o = GameObject::Create("Holder");
    Ref<Probe> component(o->AddComponent<Probe>());
    Ref<Transform> transform(o->transform());
    // Only the component goes, so o stays valid and can be used after the step. The transform
    // handle on the same object shows that a handle empties with its own target and not with any
    // change to the owner.
    Destroy(component.get());
    world.Step(1);
    EXPECT_FALSE(component);
    EXPECT_EQ(transform.get(), o->transform());
}

TEST_F(RefTest, RefFromAnEarlierWorldReadsEmptyAndTheOuterWorldIsCurrentAgain) {
    // Declared outside the block so that the handle outlives the world that made its target.
    Ref<GameObject> stale;
    {
        TestWorld other;
        stale = Ref<GameObject>(GameObject::Create("Elsewhere"));
        EXPECT_TRUE(stale);
    }
    EXPECT_EQ(&Engine::Current(), &world.engine());
    // An object is made in the outer world before the handle is read. A handle that remembered
    // only a position could now take this object for its old target.
    GameObject::Create("Here");
    EXPECT_FALSE(stale);
}

TEST_F(RefTest, HandlesReadTheCurrentWorldAndEmptyWhileAWorldTearsItsObjectsDown) {
    // Reads a handle to another object when it is destroyed with its world.
    class Watcher : public Component {
    public:
        Watcher(Ref<GameObject> other, bool& sawOther) : other(other), sawOther(sawOther) {}
        // Runs while the inner world is being torn down. The answer goes out through a reference
        // because the component itself is gone when the test checks it, so the bool has to outlive
        // that world.
        ~Watcher() override { sawOther = static_cast<bool>(other); }
        Ref<GameObject> other;
        bool& sawOther;
    };
    GameObject* here = GameObject::Create("Here");
    Ref<GameObject> outerObject(here);
    Ref<Transform> outerTransform(here->transform());
    // Starts as true, so finding false later proves both that the destructor ran and that it read
    // an empty handle.
    bool watcherSawOther = true;
    {
        TestWorld inner;
        GameObject* there = GameObject::Create("There");
        Ref<GameObject> innerObject(there);
        Ref<Watcher> watcher(GameObject::Create("Watcher")->AddComponent<Watcher>(innerObject, watcherSawOther));
        struct Case {
            const char* what;
            bool present;
            bool expected;
        };
        // The values are read here, while the inner world is current. The outer handles are empty
        // although their targets are alive, and they resolve again after the block without being
        // assigned anew, so an empty handle does not always mean a destroyed target.
        const Case cases[] = {
            {"the outer world's object while the inner one is current", static_cast<bool>(outerObject), false},
            {"the outer world's transform while the inner one is current", static_cast<bool>(outerTransform), false},
            {"the inner world's object", innerObject.get() == there, true},
            {"the inner world's component", static_cast<bool>(watcher), true},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.present, c.expected) << c.what;
    }
    EXPECT_FALSE(watcherSawOther) << "a handle read while its world's objects are destroyed";
    EXPECT_EQ(outerObject.get(), here);
    EXPECT_EQ(outerTransform.get(), here->transform());
}

TEST_F(RefTest, FindObjectOfTypeIncludesTheKeepAliveAreaAfterTheLoadedScenes) {
    GameObject* kept = GameObject::Create("Kept");
    Probe* keptProbe = kept->AddComponent<Probe>("kept");
    DontDestroyOnLoad(kept);
    EXPECT_EQ(FindObjectOfType<Probe>(), keptProbe);
    Probe* sceneProbe = GameObject::Create("InScene")->AddComponent<Probe>("scene");
    // Results are ordered by area and not by age: the kept probe was made first but comes after
    // the one in the loaded scene.
    std::vector<Probe*> all = FindObjectsOfType<Probe>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], sceneProbe);
    EXPECT_EQ(all[1], keptProbe);
}

TEST_F(RefTest, KeepAliveObjectsSurviveASingleLoadAndOnlyRootsCanMove) {
    SceneManager::RegisterScene("RefNext", [](Scene&) { GameObject::Create("NextRoot"); });
    GameObject* kept = GameObject::Create("Kept");
    GameObject* child = GameObject::Create("Child", kept->transform());
    GameObject* lost = GameObject::Create("Lost");
    Ref<GameObject> lostRef(lost);
    DontDestroyOnLoad(kept);
    // The child is not a root, so this call leaves it where it is. It survives the load through
    // its parent, and the path Kept/Child below shows that it was not detached.
    DontDestroyOnLoad(child);
    SceneManager::LoadScene("RefNext");
    world.Step(1);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(GameObject::Find("Kept/Child"), child);
    EXPECT_FALSE(lostRef);
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);
    // The keep-alive area does not count as a scene, and the single load has replaced the earlier
    // one, so one remains.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(RefTest, FindSkipsInactiveObjectsAndMatchesPaths) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, so B is found below A. A leading slash ties the path to a
    // root, so /A/B matches but /B does not. Hidden exists and is missed only because it is
    // inactive, as the last check shows.
    const Case cases[] = {{"A", a},        {"B", b},         {"A/B", b},         {"/A/B", b},
                          {"/B", nullptr}, {"X/B", nullptr}, {"Hidden", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    // The search on a transform is relative to it, so the child's name is enough.
    EXPECT_EQ(a->transform()->Find("B"), b->transform());
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Hidden"), hidden);
}

TEST_F(RefTest, GetComponentInChildrenSkipsInactiveBranchesBelowTheRootButNotTheRootItself) {
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off", root->transform());
    GameObject* deep = GameObject::Create("Deep", off->transform());
    GameObject* on = GameObject::Create("On", root->transform());
    Probe* deepProbe = deep->AddComponent<Probe>("deep");
    Probe* onProbe = on->AddComponent<Probe>("on");
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), onProbe);
    // Deep is two levels down and On only one, yet its probe comes first. The search goes depth
    // first in child order, finishing the branch of Off before it looks at On.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), deepProbe);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    root->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), onProbe) << "the root's own state is ignored";
    // The search through parents begins at the object itself, so deep finds its own transform. It
    // never looks down: Off has no Probe, nor has Root above it, and the one on Deep below does
    // not count.
    EXPECT_EQ(deep->GetComponentInParent<Transform>(), deep->transform());
    EXPECT_EQ(deepProbe->GetComponentInParent<Probe>(), deepProbe);
    EXPECT_EQ(off->GetComponentInParent<Probe>(), nullptr);
}

TEST_F(RefTest, GetComponentFindsBasesAndInterfaces) {
    GameObject* o = GameObject::Create("O");
    Friendly* f = o->AddComponent<Friendly>();
    EXPECT_EQ(o->GetComponent<Greeter>(), f);
    EXPECT_EQ(o->GetComponent<Component>(), o->transform()) << "the transform is the first component";
    // The handle is given the address of the Greeter part, not of the component as a whole, and
    // must still reach the right object.
    Ref<Greeter> greeter(static_cast<Greeter*>(f));
    EXPECT_EQ(greeter->Greet(), "hi");
}

// GetComponent of an interface finds it in each class at its own place: the answer is kept per
// class, so look-ups must not mix up classes that hold the interface at different places.
TEST_F(RefTest, GetComponentOfAnInterfaceKeepsEachClassesPlaceOfIt) {
    // The filler pushes Greeter further from the start of Loud than it is in Friendly, so an
    // offset remembered for one class would give a wrong pointer in the other.
    struct Padding {
        virtual ~Padding() = default;
        double filler[5] = {};
    };
    struct Loud : Component, Padding, Greeter {
        std::string Greet() const override { return "HI"; }
    };
    GameObject* quiet = GameObject::Create("Quiet");
    Friendly* friendly = quiet->AddComponent<Friendly>();
    GameObject* loudObject = GameObject::Create("Loud");
    Loud* loud = loudObject->AddComponent<Loud>();
    // Alternating between the classes, so that each class's kept answer is read in turn.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(quiet->GetComponent<Greeter>(), static_cast<Greeter*>(friendly)) << "round " << round;
        EXPECT_EQ(loudObject->GetComponent<Greeter>(), static_cast<Greeter*>(loud)) << "round " << round;
        EXPECT_EQ(loudObject->GetComponent<Greeter>()->Greet(), "HI") << "round " << round;
        EXPECT_EQ(loudObject->GetComponent<Padding>(), static_cast<Padding*>(loud)) << "round " << round;
        // A miss is an answer as well: Friendly has no Padding, and this must stay null after the
        // look-up on Loud has succeeded.
        EXPECT_EQ(quiet->GetComponent<Padding>(), nullptr) << "round " << round;
        EXPECT_EQ(loudObject->GetComponents<Greeter>(), std::vector<Greeter*>{loud}) << "round " << round;
    }
}

TEST_F(RefTest, HandlesToAnObjectWhoseSlotANewObjectTookReadEmpty) {
    GameObject* old = GameObject::Create("Old");
    Probe* oldProbe = old->AddComponent<Probe>("Old");
    oldProbe->quiet = true;
    // With the transform and two probes the old object has three component slots. The new object
    // has only its transform, so a handle to this probe names a slot that the new object does not
    // have.
    Probe* oldSecond = old->AddComponent<Probe>("OldSecond");
    oldSecond->quiet = true;
    Ref<GameObject> oldObject(old);
    Ref<Probe> oldComponent(oldProbe);
    Ref<Probe> oldSecondComponent(oldSecond);
    Ref<Transform> oldTransform(old->transform());
    Destroy(old);
    world.Step(1);
    // The freed slot goes to the next object made; it has fewer component slots than the old one had.
    GameObject* fresh = GameObject::Create("Fresh");
    Ref<GameObject> freshObject(fresh);
    Ref<Transform> freshTransform(fresh->transform());
    struct Case {
        const char* what;
        bool empty;
        bool expected;
    };
    // Both transforms are the first component of their object, so position alone cannot tell them
    // apart. The old handles must read empty while the new ones to the same place resolve.
    const Case cases[] = {
        {"old object", !oldObject, true},
        {"old component", !oldComponent, true},
        {"old component past the new object's slots", !oldSecondComponent, true},
        {"old transform", !oldTransform, true},
        {"new object", !freshObject, false},
        {"new transform", !freshTransform, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.empty, c.expected) << c.what;
    EXPECT_EQ(freshTransform.get(), fresh->transform());
}

// An object's component slots move in memory as they grow; handles to its components follow them,
// an emptied slot reads empty, and a copy's handles read the copy's components past an empty slot.
TEST_F(RefTest, ComponentHandlesFollowTheirObjectsSlotsAsTheyGrow) {
    GameObject* o = GameObject::Create("Growing");
    std::vector<Probe*> added;
    std::vector<Ref<Probe>> handles;
    // Every earlier handle is read again after each addition, so a handle left pointing into the
    // old storage shows up at the first growth that moves the slots. The assertion stops there and
    // names the handle and the count.
    for (int i = 0; i < 40; ++i) {
        added.push_back(o->AddComponent<Probe>("P" + std::to_string(i)));
        added.back()->quiet = true;
        handles.emplace_back(added.back());
        for (std::size_t k = 0; k < handles.size(); ++k)
            ASSERT_EQ(handles[k].get(), added[k]) << "handle " << k << " after " << i + 1 << " added";
    }
    Ref<Transform> transform(o->transform());
    // Components in the first slots and past them.
    const auto destroyed = [](std::size_t k) { return k == 0 || k == 3 || k == 10; };
    for (std::size_t k = 0; k < added.size(); ++k)
        if (destroyed(k)) Destroy(added[k]);
    world.Step(1);
    for (std::size_t k = 0; k < handles.size(); ++k)
        EXPECT_EQ(handles[k].get(), destroyed(k) ? nullptr : added[k]) << "handle " << k << " after a destroy";
    EXPECT_EQ(transform.get(), o->transform());

    // The copy keeps the empty slots instead of closing the gaps, so its slot count equals that of
    // the original and slots 1 and 4 are null in it too. Of the 40 probes 37 are copied.
    GameObject* copy = Instantiate(o);
    ASSERT_EQ(copy->componentSlotCount(), o->componentSlotCount());
    EXPECT_EQ(copy->ComponentAt(1), nullptr);
    EXPECT_EQ(copy->ComponentAt(4), nullptr);
    const std::vector<Probe*> copied = copy->GetComponents<Probe>();
    ASSERT_EQ(copied.size(), added.size() - 3);
    // A handle made from a copied component has to lead back to that very component. If slots were
    // numbered by counting only live components, those after a gap would resolve to a neighbour.
    for (Probe* component : copied)
        EXPECT_EQ(Ref<Probe>(component).get(), component) << component->label;
    EXPECT_EQ(Ref<Transform>(copy->transform()).get(), copy->transform());
    // Reads the original handles once more: they must still lead to the original's components and
    // not to the copy's.
    for (std::size_t k = 0; k < handles.size(); ++k)
        EXPECT_EQ(handles[k].get(), destroyed(k) ? nullptr : added[k]) << "handle " << k << " after the copy";
}

} // namespace engine_core_RefTest
