/*
 * Copies objects with Instantiate and checks what the copy shares with its source and what becomes
 * its own. References that point inside the copied hierarchy must lead to the matching object or
 * component in the copy, while those pointing outside stay as they are. Other cases look at
 * placement, scene, the hooks a copy runs and components that cannot be copied. Probe hooks are
 * read from the shared journal, which the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace engine_core_InstantiateTest {

using namespace engine;
using namespace engine::test;

namespace {

// Holds references into its own hierarchy and outside it, plus plain fields.
class Holder : public Component {
public:
    Ref<GameObject> child;
    Ref<Probe> childProbe;
    std::vector<Ref<Transform>> parts;
    Ref<GameObject> outside;
    int hitPoints = 0;
    // Copied like the other fields, so a copy starts from the source's 1 and not from 0.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Notes its transform in Awake, the first hook a copy's component takes.
class TransformReader : public Component {
public:
    // A copy begins with the source's pointer here, so the value is right only if the copy's Awake
    // ran with its own transform already in place.
    Transform* seen = nullptr;
    void Awake() override { seen = transform(); }
};

// Every component of the object and its descendants reads its own object's transform, and a reader
// saw it in its Awake.
void ExpectOwnTransforms(GameObject& top, const std::string& what) {
    top.VisitHierarchy(true, [&](GameObject& object) {
        // Each slot is read without a null check, so the objects passed in must not have had a
        // component destroyed.
        for (int slot = 0; slot < object.componentSlotCount(); ++slot) {
            const Component* c = object.ComponentAt(slot);
            EXPECT_EQ(c->transform(), object.transform()) << what << ": " << object.name << " slot " << slot;
        }
        if (const auto* reader = object.GetComponent<TransformReader>()) {
            EXPECT_EQ(reader->seen, object.transform()) << what << ": " << object.name << " in Awake";
        }
        return true;
    });
}

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() { Journal().clear(); }
    TestWorld world;
};

} // namespace

TEST_F(InstantiateTest, RefsIntoTheOriginalHierarchyPointIntoTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* source = GameObject::Create("Unit");
    GameObject* arm = GameObject::Create("Arm", source->transform());
    Holder* holder = source->AddComponent<Holder>();
    holder->child = Ref<GameObject>(arm);
    holder->childProbe = Ref<Probe>(arm->AddComponent<Probe>("arm"));
    // References inside a container have to be redirected as well, including one to the root of
    // the copied hierarchy itself.
    holder->parts = {Ref<Transform>(source->transform()), Ref<Transform>(arm->transform())};
    holder->outside = Ref<GameObject>(outside);
    holder->hitPoints = 42;
    // Added at run time, after the object was made: copied too.
    GameObject* late = GameObject::Create("Late", arm->transform());
    late->SetActive(false);

    GameObject* copy = Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Unit(Clone)");
    Holder* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedArm = copy->transform()->Find("Arm")->gameObject();
    EXPECT_NE(copiedArm, arm);
    EXPECT_EQ(copied->child.get(), copiedArm);
    EXPECT_EQ(copied->childProbe.get(), copiedArm->GetComponent<Probe>());
    ASSERT_EQ(copied->parts.size(), 2u);
    EXPECT_EQ(copied->parts[0].get(), copy->transform());
    EXPECT_EQ(copied->parts[1].get(), copiedArm->transform());
    EXPECT_EQ(copied->outside.get(), outside);
    EXPECT_EQ(copied->hitPoints, 42);
    EXPECT_EQ(copied->awakes, 2) << "the copied count plus the copy's own Awake";
    Transform* copiedLate = copy->transform()->Find("Arm/Late");
    ASSERT_NE(copiedLate, nullptr);
    EXPECT_FALSE(copiedLate->gameObject()->activeSelf());
    EXPECT_EQ(holder->child.get(), arm) << "the original is untouched";
}

TEST_F(InstantiateTest, CopyKeepsLocalPlacementUnderItsNewParentAndJoinsTheParentsScene) {
    GameObject* kept = GameObject::Create("Kept");
    // Sets kept apart from source, so that the scene checks below can tell the parent's scene from
    // the source's.
    DontDestroyOnLoad(kept);
    GameObject* source = GameObject::Create("Source");
    source->transform()->SetLocalPosition({1, 2, 3});
    // With the parent at x = 10, the copy's unchanged local position (1, 2, 3) becomes (11, 2, 3)
    // in the world.
    kept->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(source, kept->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 3));
    EXPECT_TRUE(copy->scene() == kept->scene());
    // Without a parent the given position replaces the source's (1, 2, 3).
    GameObject* placed = Instantiate(source, Vector3(5, 5, 0), Quaternion::identity);
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 0));
    EXPECT_TRUE(placed->scene() == source->scene());
}

TEST_F(InstantiateTest, CreationHooksOfAnActiveCopyRunInsideInstantiate) {
    GameObject* source = GameObject::Create("Pooled");
    source->AddComponent<Probe>("pooled");
    // The source's own Awake and OnEnable were written by AddComponent. Its copy has the same
    // label, so without this clear the two could not be told apart.
    Journal().clear();
    GameObject* copy = Instantiate(source);
    std::vector<std::string> expected = {"pooled:Awake", "pooled:OnEnable"};
    EXPECT_EQ(Journal(), expected);
    // Made and hidden in the same frame: Start waits until it is shown.
    copy->SetActive(false);
    world.Step(2);
    EXPECT_EQ(JournalCount("pooled:Start"), 1) << "only the original started";
    copy->SetActive(true);
    world.Step(1);
    EXPECT_EQ(JournalCount("pooled:Start"), 2);
}

TEST_F(InstantiateTest, ComponentInstantiateReturnsTheCopysComponent) {
    GameObject* source = GameObject::Create("Source");
    Probe* probe = source->AddComponent<Probe>("p");
    // Given a component, Instantiate copies the whole object that carries it and returns the
    // counterpart of that component.
    Probe* copy = Instantiate(probe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, probe);
    EXPECT_EQ(copy->label, "p");
    EXPECT_EQ(copy->gameObject()->name, "Source(Clone)");
}

TEST_F(InstantiateTest, EveryComponentOfACopyHasTheCopysTransform) {
    GameObject* source = GameObject::Create("Unit");
    source->AddComponent<Probe>("unit");
    source->AddComponent<TransformReader>();
    GameObject* arm = GameObject::Create("Arm", source->transform());
    arm->AddComponent<TransformReader>();
    // Made with CreateRect instead of Create, so that objects built this way are checked too.
    GameObject* panel = GameObject::CreateRect("Panel", arm->transform());
    panel->AddComponent<TransformReader>();

    GameObject* copy = Instantiate(source);
    ASSERT_NE(copy, nullptr);
    ExpectOwnTransforms(*copy, "copy");
    Probe* single = Instantiate(source->GetComponent<Probe>());
    ASSERT_NE(single, nullptr);
    ExpectOwnTransforms(*single->gameObject(), "copy of a component");
    ExpectOwnTransforms(*source, "original");
}

TEST_F(InstantiateTest, ComponentWithoutACopyConstructorIsLeftOutOfTheCopyWithAnError) {
    class Unique : public Component {
    public:
        Unique() = default;
        // Makes the type impossible to copy; the rest of the object must still be copied.
        Unique(const Unique&) = delete;
    };
    GameObject* source = GameObject::Create("Source");
    source->AddComponent<Unique>();
    Probe* kept = source->AddComponent<Probe>("kept");
    Debug::SetEcho(false);
    LogCapture capture;
    GameObject* copy = Instantiate(source);
    Debug::SetEcho(true);
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    // Unique comes before kept in the source but is missing from the copy, so the counterpart must
    // be found despite the gap. This is the second copy of source, which brings the error count to
    // 2.
    EXPECT_EQ(Instantiate(kept)->label, "kept");
    EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error, "no copy constructor"), 2);
}

} // namespace engine_core_InstantiateTest
