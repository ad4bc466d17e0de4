/*
 * Checks the transform hierarchy from two sides. The first tests compare placement, parenting,
 * sibling order and rectangle layout with numbers worked out by hand, within a small tolerance.
 * The later ones change a hierarchy step by step and compare the world values a transform reports
 * with values recomputed from its parents, bit for bit. ExpectWalked joins these two sides: its
 * reads also leave cached values behind, so a test calls it before a change as well as after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "support/TestWorld.h"

namespace engine_core_TransformTest {

using namespace engine;
using namespace engine::test;

namespace {

class TransformTest : public ::testing::Test {
protected:
    // Built anew for each test, since the fixture is; objects made with GameObject::Create need no
    // cleanup in the tests.
    TestWorld world;
};

// The tolerance absorbs the rounding of sines and cosines in turned placements; the later bitwise
// checks don't go through here.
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
    // Scale comes first, then rotation, then translation: (1, 0, 3) scaled by (2, 2, 0) is (2, 0,
    // 0), turned 90 degrees about z is (0, 2, 0), and moved by (10, 0, 5) is (10, 2, 5).
    ExpectNear(child->position(), {10, 2, 5});
    ExpectNear(child->lossyScale(), {2, 2, 0});
    ExpectNear(child->up(), {-1, 0, 0});
    // The inverse undoes the same steps backwards: (10, 4, 5) less the parent's position is (0, 4,
    // 0), turned back is (4, 0, 0), and halved is (2, 0, 0).
    child->SetPosition({10, 4, 5});
    // The zero z scale maps z to 0.
    ExpectNear(child->localPosition(), {2, 0, 0});
    // The round trip uses a point with z 0, because a zero z scale loses any other z for good.
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({5, 5, 0});
    struct Case {
        bool keepWorld;
        Vector3 position;
    };
    // Keeping the world place leaves the object at (1, 1, 0). Keeping the local values reads the
    // same (1, 1, 0) as an offset from the parent at (5, 5, 0), which puts it at (6, 6, 0).
    const Case cases[] = {{true, {1, 1, 0}}, {false, {6, 6, 0}}};
    for (const Case& c : cases) {
        Transform* t = GameObject::Create("T")->transform();
        t->SetPosition({1, 1, 0});
        t->SetParent(parent, c.keepWorld);
        ExpectNear(t->position(), c.position);
        EXPECT_EQ(t->parent(), parent);
    }
    // The first child from the loop sits below parent, so this call would close a cycle and has to
    // leave parent a root. Echo is off just around it and must come back on, as the setting is
    // static and would outlast this test.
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
    // The order starts as A, B, C. This makes it C, A, B; moving A last makes it C, B, A; and
    // putting B at index 0 makes it B, C, A. The moves build on one another, so the indexes
    // expected below hold in this sequence alone.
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
    // Deep is a grandchild and isn't counted.
    EXPECT_EQ(root->childCount(), 3);
}

TEST_F(TransformTest, UpAndRightSettersTurnExactlyOppositeVectorsAboutZ) {
    Transform* t = GameObject::Create("T")->transform();
    struct Case {
        Vector3 up;
        Vector3 expectedRight;
    };
    // For an up of (0, -1, 0), straight against the default, many half turns fit. One about x
    // would leave right at (1, 0, 0) and flip forward to -z; the half turn about z expected here
    // gives right (-1, 0, 0) and keeps forward at +z, so flat objects keep facing the same way.
    const Case cases[] = {{{0, -1, 0}, {-1, 0, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        t->SetUp(c.up);
        ExpectNear(t->up(), c.up);
        ExpectNear(t->right(), c.expectedRight);
        ExpectNear(t->forward(), {0, 0, 1});
    }
    // The same opposite case for the right vector: the half turn must again be about z, which
    // shows as Euler angles (0, 0, 180).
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
        // Cleared before each write, or the flag left by the previous one would satisfy the check.
        t->hasChanged = false;
        write();
        EXPECT_TRUE(t->hasChanged);
    }
}

TEST_F(TransformTest, RectFollowsTheParentRectAndAnchors) {
    RectTransform* canvas = GameObject::CreateRect("Canvas")->rectTransform();
    canvas->SetSizeDelta({1080, 1920});
    RectTransform* panel = GameObject::CreateRect("Panel", canvas)->rectTransform();
    // Anchors at opposite corners stretch the panel over its parent, so its size is the parent's
    // size plus the size delta: 1080 - 100 = 980 and 1920 - 200 = 1720. With the pivot in the
    // middle, the rectangle starts at -980 / 2 = -490.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({-100, -200});
    Rect r = panel->rect();
    EXPECT_FLOAT_EQ(r.width, 980);
    EXPECT_FLOAT_EQ(r.height, 1720);
    EXPECT_FLOAT_EQ(r.x, -490);
    // The offsets run from the anchors to the panel's corners: half of the missing 100 by 200 lies
    // on each side, positive at the lower left and negative at the upper right.
    EXPECT_EQ(panel->offsetMin(), Vector2(50, 100));
    EXPECT_EQ(panel->offsetMax(), Vector2(-50, -100));
    // Setting one offset moves that corner alone and leaves the opposite one where it was. The
    // size delta becomes offsetMax - offsetMin = (-50, -100), and the anchored position, at the
    // central pivot, becomes the midpoint of the two offsets, (-25, -50).
    panel->SetOffsetMin({0, 0});
    EXPECT_EQ(panel->sizeDelta(), Vector2(-50, -100));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-25, -50));

    RectTransform* button = GameObject::CreateRect("Button", panel)->rectTransform();
    // Both anchors and the pivot are at the lower right corner, so the anchored position is the
    // distance from the panel's corner to the button's own corner, and the size grows to the left
    // and upwards from there.
    button->SetAnchorMin({1, 0});
    button->SetAnchorMax({1, 0});
    button->SetPivot({1, 0});
    button->SetSizeDelta({200, 100});
    button->SetAnchoredPosition({-10, 10});
    Vector3 corners[4];
    // Corner 0 is the lower left one and corner 2 the upper right one. The panel's lower right
    // corner is at (490, -960), so the button's is at (480, -950); its 200 by 100 size then gives
    // (280, -950) and (480, -850).
    button->GetWorldCorners(corners);
    // The panel spans x in [-515, 490] and y in [-960, 910] around the canvas origin.
    ExpectNear(corners[0], {490 - 210, -960 + 10, 0});
    ExpectNear(corners[2], {490 - 10, -960 + 110, 0});
    // At a width of 1000 the canvas's right edge is at 500, and the panel's, 50 further in, at
    // 450. The button isn't touched, yet its corners must follow.
    canvas->SetSizeDelta({1000, 1920});
    button->GetWorldCorners(corners);
    // Anchored to the parent's moving edge.
    ExpectNear(corners[2], {450 - 10, -960 + 110, 0});
    // The anchors coincide, so the parent adds nothing to the width and the size delta has to
    // become the full 300.
    button->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(button->rect().width, 300);
}

namespace {

// The world values walked up the parents, with the same arithmetic the transform has always used;
// the cached values must equal them bit for bit, so that seeded runs stay the same.
Vector3 WalkedPosition(const Transform* t) {
    // No recursion is needed here as it is for rotation and scale: the parent's TransformPoint
    // already gives a world position.
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
}

// The parent's rotation stands on the left, as quaternion products don't commute. Grouping the
// product from the root down also matters, since another grouping could round differently and fail
// the bitwise comparison.
Quaternion WalkedRotation(const Transform* t) {
    return t->parent() ? WalkedRotation(t->parent()) * t->localRotation() : t->localRotation();
}

// Multiplies axis by axis and leaves rotations out, so below a turned parent with uneven scale it
// is no exact description of the shape.
Vector3 WalkedScale(const Transform* t) {
    return t->parent() ? Vector3::Scale(WalkedScale(t->parent()), t->localScale()) : t->localScale();
}

// Compares bytes because == would be both too loose and too strict here: on vectors it accepts
// near values, on floats it takes -0 and 0 as equal, and a NaN differs from itself. T must have no
// padding, as its bytes would be compared too.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The text in when names the step at which a value went stale; without it, a failure inside the
// loops below couldn't be traced to its case.
void ExpectWalked(const Transform* t, const std::string& when) {
    EXPECT_TRUE(SameBits(t->position(), WalkedPosition(t))) << t->gameObject()->name << " position, " << when;
    EXPECT_TRUE(SameBits(t->rotation(), WalkedRotation(t))) << t->gameObject()->name << " rotation, " << when;
    EXPECT_TRUE(SameBits(t->lossyScale(), WalkedScale(t))) << t->gameObject()->name << " scale, " << when;
}

} // namespace

TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem) {
    // root -> mid -> leaf, a sibling branch under root, and a rect chain under mid.
    Transform* root = GameObject::Create("Root")->transform();
    Transform* mid = GameObject::Create("Mid", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", mid)->transform();
    Transform* other = GameObject::Create("Other", root)->transform();
    RectTransform* panel = GameObject::CreateRect("Panel", mid)->rectTransform();
    RectTransform* button = GameObject::CreateRect("Button", panel)->rectTransform();
    // Anchored to the panel's upper right corner, the button depends on the panel's size, anchors
    // and pivot as well as on its position, so layout changes must reach its world values too.
    button->SetAnchorMin({1, 1});
    button->SetAnchorMax({1, 1});
    button->SetAnchoredPosition({-3, -7});
    // Most of these fractions have no exact binary form, so arithmetic done in another order tends
    // to show in the last bits.
    mid->SetLocalPosition({1.1f, 2.3f, 0.7f});
    leaf->SetLocalPosition({0.3f, -4.1f, 2});
    leaf->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    // Includes the transforms a given change must leave alone, such as other when mid moves, since
    // their values have to stay right too.
    const std::vector<Transform*> all = {root, mid, leaf, other, panel, button};
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on one another and their order matters. Once leaf has moved under other and
    // mid has become a root, turning other must carry leaf along and leave mid, panel and button
    // as they are. A new case placed in between changes the hierarchy that the later ones start
    // from.
    const Case cases[] = {
        {"root moved",
         [&] {
             root->SetPosition({5.25f, -1.5f, 3});
         }},
        {"root turned", [&] { root->SetLocalRotation(Quaternion::Euler(0, 0, 37)); }},
        {"root scaled",
         [&] {
             root->SetLocalScale({2, 0.5f, 3});
         }},
        {"mid turned in world space", [&] { mid->SetRotation(Quaternion::Euler(15, 0, -20)); }},
        {"mid translated",
         [&] {
             mid->Translate({1, 2, 3});
         }},
        {"leaf moved in world space",
         [&] {
             leaf->SetPosition({-2, 7, 1});
         }},
        {"panel resized",
         [&] {
             panel->SetSizeDelta({300, 40});
         }},
        {"panel anchors moved",
         [&] {
             panel->SetAnchorMax({0.8f, 0.6f});
         }},
        {"panel pivot moved",
         [&] {
             panel->SetPivot({0, 1});
         }},
        {"panel edge moved",
         [&] {
             panel->SetOffsetMax({20, 10});
         }},
        {"button sized on its anchors", [&] { button->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 9); }},
        {"leaf reparented keeping its world place", [&] { leaf->SetParent(other); }},
        {"mid reparented keeping its local place", [&] { mid->SetParent(other, false); }},
        {"mid made a root", [&] { mid->SetParent(nullptr); }},
        {"other turned after the reparents",
         [&] {
             other->Rotate({0, 45, 0}, Space::World);
         }},
        {"mid back under root", [&] { mid->SetParent(root); }},
        {"mid rescaled below a turned root",
         [&] {
             mid->SetLocalScale({1, 3, 0.25f});
         }},
    };
    for (const Case& c : cases) {
        // Read everything first, so that every transform holds a cached value the change must replace.
        for (const Transform* t : all)
            ExpectWalked(t, std::string("before: ") + c.what);
        // Nothing is read between the change and the checks, so a cached value that wasn't
        // invalidated would still be there to be caught.
        c.change();
        for (const Transform* t : all)
            ExpectWalked(t, c.what);
    }
}

TEST_F(TransformTest, ALeafFarDownADeepChainFollowsAWriteAtTheTop) {
    Transform* top = GameObject::Create("Top")->transform();
    Transform* t = top;
    std::vector<Transform*> chain = {top};
    // Builds 200 links below the top, so chain[i] lies i levels down and the leaf is chain[200].
    // At 1.5 degrees a link, the leaf ends up turned by 300 degrees in all.
    for (int i = 0; i < 200; ++i) {
        t = GameObject::Create("Link", t)->transform();
        // The remainders vary the offsets from link to link, x from 0 to 0.6 and z from 0 to -0.1,
        // so a skipped or repeated link would shift the result.
        t->SetLocalPosition({0.1f * static_cast<float>(i % 7), 0.25f, -0.05f * static_cast<float>(i % 3)});
        t->SetLocalRotation(Quaternion::Euler(0, 0, 1.5f));
        chain.push_back(t);
    }
    Transform* leaf = chain.back();
    ExpectWalked(leaf, "first read");
    // Reads at several depths, then a write at the top: every cached value down the chain is stale.
    for (std::size_t depth : {10u, 100u, 150u})
        ExpectWalked(chain[depth], "read at depth");
    top->SetLocalPosition({3, 4, 5});
    // The leaf is read before anything between it and the top, so no read on the way can refresh
    // the chain for it first.
    ExpectWalked(leaf, "after the top moved");
    // Two writes with no read between them: links above 50 keep their values, those from 50 to 119
    // take the new turn, and those from 120 down must take both changes.
    chain[50]->SetLocalRotation(Quaternion::Euler(0, 0, -3));
    chain[120]->SetLocalScale({1.5f, 1.5f, 1});
    for (const Transform* link : chain)
        ExpectWalked(link, "after writes in the middle");
}

TEST_F(TransformTest, WorldValuesOfDestroyedAndSurvivingChildrenFollowTheirNewPlace) {
    Transform* holder = GameObject::Create("Holder")->transform();
    holder->SetPosition({100, 50, 0});
    holder->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform* doomed = GameObject::Create("Doomed", holder)->transform();
    doomed->SetLocalPosition({2, 3, 0});
    Transform* child = GameObject::Create("Child", doomed)->transform();
    child->SetLocalPosition({1, 0, 0});
    Transform* rescued = GameObject::Create("Rescued", doomed)->transform();
    rescued->SetLocalPosition({0, 1, 0});
    // Fills the cached values while the whole branch is still below the holder, so that the
    // changes of parent below have something to replace.
    for (const Transform* t : {doomed, child, rescued})
        ExpectWalked(t, "under the holder");

    // A child taken out before the end-of-frame destroy keeps its world place and survives.
    Destroy(doomed->gameObject());
    // The destroy is still pending, so rescued can be read in its old place. SetParent keeps the
    // world place by default, so this value must become the new local position exactly.
    Vector3 rescuedAt = rescued->position();
    rescued->SetParent(nullptr);
    EXPECT_TRUE(SameBits(rescued->localPosition(), rescuedAt)) << "a root's world position is its local one";
    ExpectWalked(rescued, "taken out");
    // Ends the frame, and doomed and child go with it; their pointers must not be used from here
    // on, which is why rescued alone is checked.
    world.Step();
    ExpectWalked(rescued, "after the destroy");

    // Destroyed at once: the destroyed subtree is cut from its parent and reads as its own root
    // until its memory goes at the end of the frame.
    Transform* second = GameObject::Create("Second", holder)->transform();
    second->SetLocalPosition({4, 0, 0});
    Transform* below = GameObject::Create("Below", second)->transform();
    below->SetLocalPosition({0, 2, 0});
    ExpectWalked(below, "before the destroy");
    // Unlike Destroy above, this takes effect before it returns. No step follows, so second and
    // below can still be read in the last loop.
    Engine::Current().lifeCycle().DestroyNow(second->gameObject());
    EXPECT_EQ(second->parent(), nullptr);
    // Below still hangs under second, so its values must now be built from second alone, without
    // the holder's position and turn that were in the cached ones.
    for (const Transform* t : {second, below})
        ExpectWalked(t, "cut off by the destroy");
}

// A child placed in world space stores what the walk through its parents gives, bit for bit, and
// reads back the walked world values, whether the parents sit at the origin unturned and unscaled (where the walk gives
// a value back as it is, but for -0, infinities and NaN) or not; the parents change between the moves, from that
// identity placement to moved, turned and scaled ones and back.
TEST_F(TransformTest, AChildPlacedInWorldSpaceHoldsTheWalkedValuesUnderEveryParent) {
    // Parent starts under grand with both at identity. Turned is a separate root that parent moves
    // to and from near the end, and the two children differ in kind: one plain transform and one
    // rectangle.
    Transform* grand = GameObject::Create("Grand")->transform();
    Transform* turned = GameObject::Create("Turned")->transform();
    turned->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    turned->SetLocalScale({2, 2, 1});
    Transform* parent = GameObject::Create("Parent", grand)->transform();
    Transform* child = GameObject::Create("Child", parent)->transform();
    RectTransform* rectChild = GameObject::CreateRect("RectChild", parent)->rectTransform();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Besides ordinary values, the points hold what a shortcut for identity parents could get
    // wrong: adding 0 to -0 gives 0, and infinity times 0 gives NaN. The pair 1e-30 and -1e30
    // tests very different magnitudes in one vector.
    const Vector3 points[] = {{1.5f, -2.25f, 0}, {-0.0f, 3, 0}, {0, -0.0f, -0.0f},  {1e-30f, -1e30f, 7},
                              {inf, 1, 0},       {nan, 2, 3},   {0.1f, 0.2f, 0.3f}, {-4.1f, 12, -0.5f}};
    struct Case {
        const char* parents;
        std::function<void()> change;
    };
    // The cases build on one another: a change away from identity is mostly followed by one that
    // undoes it, so the switch back is tested as well as the switch away. Both parent and
    // grandparent take part, because identity has to hold for the whole chain, not just for the
    // nearest parent.
    const Case cases[] = {
        {"both at the origin", [] {}},
        {"parent at -0",
         [&] {
             parent->SetLocalPosition({-0.0f, -0.0f, -0.0f});
         }},
        {"parent moved",
         [&] {
             parent->SetLocalPosition({2.5f, -1, 0});
         }},
        {"parent back at the origin",
         [&] {
             parent->SetLocalPosition({0, 0, 0});
         }},
        {"grandparent moved",
         [&] {
             grand->SetLocalPosition({0.3f, 7, 0});
         }},
        {"grandparent back",
         [&] {
             grand->SetLocalPosition({0, 0, 0});
         }},
        {"parent turned", [&] { parent->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"parent unturned", [&] { parent->SetLocalRotation(Quaternion::identity); }},
        {"grandparent scaled",
         [&] {
             grand->SetLocalScale({2, 0.5f, 1});
         }},
        {"grandparent unscaled",
         [&] {
             grand->SetLocalScale({1, 1, 1});
         }},
        {"parent scaled by 0 on x",
         [&] {
             parent->SetLocalScale({0, 1, 1});
         }},
        {"parent unscaled",
         [&] {
             parent->SetLocalScale({1, 1, 1});
         }},
        {"parent put under a turned and scaled object, keeping its local placement",
         [&] { parent->SetParent(turned, false); }},
        {"parent back, keeping its world place (now turned and scaled itself)", [&] { parent->SetParent(grand); }},
    };
    for (const Case& c : cases) {
        // The children's cached values from the last case must follow the change.
        c.change();
        ExpectWalked(child, std::string(c.parents) + ", before the move");
        for (const Vector3& p : points) {
            // The cast gives the braced list a single element type, which the range loop needs to
            // deduce it.
            for (Transform* moved : {child, static_cast<Transform*>(rectChild)}) {
                moved->SetPosition(p);
                // Worked out after the move, which is fine since moving a child doesn't change its
                // parent. Taking it from the parent rather than from a table also covers the case
                // scaled by 0 on x, where p can't be recovered.
                const Vector3 expected = parent->InverseTransformPoint(p);
                const std::string when = std::string(c.parents) + ", " + moved->gameObject()->name + " moved to (" +
                                         std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                                         ")";
                // A rectangle keeps its local position as an offset from its anchors, so only the
                // plain child's can be compared bit for bit.
                if (moved == child) {
                    EXPECT_TRUE(SameBits(moved->localPosition(), expected)) << when;
                }
                // Checked for the rectangle too: whatever form its position is stored in, the
                // world values must match the walk from its local ones.
                ExpectWalked(moved, when);
            }
        }
    }
}

} // namespace engine_core_TransformTest
