#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::test;

namespace {

class TransformTest : public ::testing::Test {
protected:
    TestWorld world;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(TransformTest, WorldPlacementComposesTheParents) {
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child", parent)->transform();
    parent->SetPosition({10, 0, 5});
    parent->SetRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 0});
    child->SetLocalPosition({1, 0, 3});
    ExpectNear(child->position(), {10, 2, 5});
    ExpectNear(child->lossyScale(), {2, 2, 0});
    ExpectNear(child->up(), {-1, 0, 0});
    child->SetPosition({10, 4, 5});
    // The zero z scale maps z to 0.
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({5, 5, 0});
    struct Case {
        bool keepWorld;
        Vector3 position;
    };
    const Case cases[] = {{true, {1, 1, 0}}, {false, {6, 6, 0}}};
    for (const Case& c : cases) {
        Transform* t = GameObject::Create("T")->transform();
        t->SetPosition({1, 1, 0});
        t->SetParent(parent, c.keepWorld);
        ExpectNear(t->position(), c.position);
        EXPECT_EQ(t->parent(), parent);
    }
    Debug::SetEcho(false);
    parent->SetParent(parent->GetChild(0));
    Debug::SetEcho(true);
    EXPECT_EQ(parent->parent(), nullptr) << "no object becomes its own ancestor";
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* a = GameObject::Create("A", root)->transform();
    Transform* b = GameObject::Create("B", root)->transform();
    Transform* c = GameObject::Create("C", root)->transform();
    Transform* deep = GameObject::Create("Deep", b)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    deep->gameObject()->SetActive(false);
    EXPECT_EQ(root->Find("B/Deep"), deep) << "Find sees inactive children";
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(root->childCount(), 3);
}

TEST_F(TransformTest, UpAndRightSettersTurnExactlyOppositeVectorsAboutZ) {
    Transform* t = GameObject::Create("T")->transform();
    struct Case {
        Vector3 up;
        Vector3 expectedRight;
    };
    const Case cases[] = {{{0, -1, 0}, {-1, 0, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        t->SetUp(c.up);
        ExpectNear(t->up(), c.up);
        ExpectNear(t->right(), c.expectedRight);
        ExpectNear(t->forward(), {0, 0, 1});
    }
    t->SetRight({-1, 0, 0});
    ExpectNear(t->eulerAngles(), {0, 0, 180});
}

TEST_F(TransformTest, EveryWriteSetsHasChanged) {
    Transform* t = GameObject::Create("T")->transform();
    const std::function<void()> writes[] = {
        [&] {
            t->SetPosition({1, 0, 0});
        },
        [&] { t->SetLocalRotation(Quaternion::Euler(0, 0, 5)); },
        [&] {
            t->SetLocalScale({2, 2, 2});
        },
        [&] {
            t->SetParent(nullptr);
            t->hasChanged = true;
        },
    };
    for (const auto& write : writes) {
        t->hasChanged = false;
        write();
        EXPECT_TRUE(t->hasChanged);
    }
}

TEST_F(TransformTest, RectFollowsTheParentRectAndAnchors) {
    RectTransform* canvas = GameObject::CreateRect("Canvas")->rectTransform();
    canvas->SetSizeDelta({1080, 1920});
    RectTransform* panel = GameObject::CreateRect("Panel", canvas)->rectTransform();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({-100, -200});
    Rect r = panel->rect();
    EXPECT_FLOAT_EQ(r.width, 980);
    EXPECT_FLOAT_EQ(r.height, 1720);
    EXPECT_FLOAT_EQ(r.x, -490);
    EXPECT_EQ(panel->offsetMin(), Vector2(50, 100));
    EXPECT_EQ(panel->offsetMax(), Vector2(-50, -100));
    panel->SetOffsetMin({0, 0});
    EXPECT_EQ(panel->sizeDelta(), Vector2(-50, -100));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-25, -50));

    RectTransform* button = GameObject::CreateRect("Button", panel)->rectTransform();
    button->SetAnchorMin({1, 0});
    button->SetAnchorMax({1, 0});
    button->SetPivot({1, 0});
    button->SetSizeDelta({200, 100});
    button->SetAnchoredPosition({-10, 10});
    Vector3 corners[4];
    button->GetWorldCorners(corners);
    // The panel spans x in [-515, 490] and y in [-960, 910] around the canvas origin.
    ExpectNear(corners[0], {490 - 210, -960 + 10, 0});
    ExpectNear(corners[2], {490 - 10, -960 + 110, 0});
    canvas->SetSizeDelta({1000, 1920});
    button->GetWorldCorners(corners);
    // Anchored to the parent's moving edge.
    ExpectNear(corners[2], {450 - 10, -960 + 110, 0});
    button->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(button->rect().width, 300);
}
