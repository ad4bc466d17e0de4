#include "engine/physics/Physics2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Object.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::engine_physics_Physics2DTest {
namespace {

using Log = std::vector<std::string>;

// Writes "Enter Receiver<-Other" (and its mark, if it has one) for every trigger message; may run an
// action on enter.
class Recorder : public Component {
public:
    explicit Recorder(Log* log, std::string mark = "") : log(log), mark(std::move(mark)) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        Write("Enter", other);
        if (onEnter) onEnter();
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }
    std::function<void()> onEnter;

private:
    void Write(const char* what, Collider2D& other) {
        log->push_back(std::string(what) + " " + gameObject()->name + "<-" + other.gameObject()->name + mark);
    }
    Log* log;
    std::string mark;
};

// One world with bodies that write their trigger messages to `log`.
struct Field {
    GameObject* Body(const std::string& name, int layer, Vector2 at, float radius = 0.5f, bool trigger = true) {
        GameObject* object = GameObject::Create(name);
        object->layer = layer;
        object->transform()->SetPosition(at);
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        object->AddComponent<Recorder>(&log);
        return object;
    }

    Log Frame() {
        log.clear();
        world.Step();
        return log;
    }

    test::TestWorld world;
    Log log;
};

class Physics2DTest : public ::testing::Test, public Field {};

TEST_F(Physics2DTest, PairEntersStaysEveryFrameAndExits) {
    GameObject* a = Body("A", 1, {0, 0});
    Body("B", 2, {0.8f, 0});
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A"}));
    EXPECT_EQ(Frame(), (Log{"Stay A<-B", "Stay B<-A"}));
    EXPECT_EQ(Frame(), (Log{"Stay A<-B", "Stay B<-A"}));
    a->transform()->SetPosition({-3, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Exit A<-B", "Exit B<-A"}));
    EXPECT_EQ(Frame(), Log{});
}

TEST(Physics2D, ContactBeginsAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject& a)> between; // done between two frames of contact
        Log expected;
    };
    const Case cases[] = {
        {"collider enabled again",
         [](GameObject& a) {
             a.GetComponent<Collider2D>()->SetEnabled(false);
             a.GetComponent<Collider2D>()->SetEnabled(true);
         },
         {"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"}},
        {"object activated again",
         [](GameObject& a) {
             a.SetActive(false);
             a.SetActive(true);
         },
         {"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"}},
        {"moved to another layer",
         [](GameObject& a) { a.layer = 3; },
         {"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"}},
        {"stays in overlap",
         [](GameObject& a) {
             a.transform()->SetPosition({0.1f, 0, 0});
         },
         {"Stay A<-B", "Stay B<-A"}},
    };
    for (const Case& c : cases) {
        Field field;
        GameObject* a = field.Body("A", 1, {0, 0});
        field.Body("B", 2, {0.8f, 0});
        field.Frame();
        c.between(*a);
        EXPECT_EQ(field.Frame(), c.expected) << c.name;
    }
}

TEST_F(Physics2DTest, TeleportIntoOverlapEntersAndDisabledSideHearsNoExit) {
    GameObject* a = Body("A", 1, {-5, 0});
    GameObject* b = Body("B", 2, {0.8f, 0});
    EXPECT_EQ(Frame(), Log{});
    a->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A"}));
    b->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"Exit A<-B"})) << "the disabled side gets no message";
}

TEST(Physics2D, WhichPairsCount) {
    struct Case {
        const char* name;
        int layerA, layerB;
        bool triggerA, triggerB;
        std::function<void()> matrix;
        bool counts;
    };
    const Case cases[] = {
        {"different layers", 1, 2, true, false, {}, true},
        {"same layer ignored", 4, 4, true, true, {}, false},
        {"no trigger on either side", 1, 2, false, false, {}, false},
        {"layers the matrix ignores", 1, 2, true, true, [] { Physics2D::IgnoreLayerCollision(1, 2); }, false},
        {"same layer the matrix lets meet", 5, 5, true, true, [] { Physics2D::IgnoreLayerCollision(5, 5, false); },
         true},
    };
    for (const Case& c : cases) {
        Field field;
        if (c.matrix) c.matrix();
        field.Body("A", c.layerA, {0, 0}, 0.5f, c.triggerA);
        field.Body("B", c.layerB, {0.5f, 0}, 0.5f, c.triggerB);
        EXPECT_EQ(!field.Frame().empty(), c.counts) << c.name;
    }
}

// A class that declares one trigger message, or inherits it from one that does, still hears it.
TEST_F(Physics2DTest, ComponentsDeclaringOneMessageHearIt) {
    struct StayOnly : Component {
        void OnTriggerStay2D(Collider2D&) override { ++stays; }
        int stays = 0;
    };
    struct Derived : StayOnly {};
    GameObject* a = Body("A", 1, {0, 0});
    Body("B", 2, {0.5f, 0});
    auto* stayOnly = a->AddComponent<StayOnly>();
    auto* derived = a->AddComponent<Derived>();
    Frame();
    Frame();
    EXPECT_EQ(stayOnly->stays, 1);
    EXPECT_EQ(derived->stays, 1);
}

// A continuing pair's stay is dispatched only when a component on either side's object declares
// OnTriggerStay2D (a call to any other would do nothing); one added later takes stays from the next step.
TEST(Physics2D, StaysAreCalledOnlyWhereAComponentTakesThem) {
    struct EntersOnly : Component {
        void OnTriggerEnter2D(Collider2D&) override {}
    };
    struct StaysOnly : Component {
        void OnTriggerStay2D(Collider2D&) override { ++stays; }
        int stays = 0;
    };
    enum class Kind { ColliderOnly, EntersOnly, StaysOnly };
    struct Case {
        const char* what;
        Kind a;
        Kind b;
        bool stays;
    };
    const Case cases[] = {
        {"colliders only", Kind::ColliderOnly, Kind::ColliderOnly, false},
        {"enters only on both sides", Kind::EntersOnly, Kind::EntersOnly, false},
        {"stays on the first side", Kind::StaysOnly, Kind::EntersOnly, true},
        {"stays on the second side", Kind::ColliderOnly, Kind::StaysOnly, true},
    };
    const auto make = [](const char* name, int layer, Kind kind, float x) {
        GameObject* object = GameObject::Create(name);
        object->layer = layer;
        object->transform()->SetPosition({x, 0});
        object->AddComponent<CircleCollider2D>()->isTrigger = true;
        if (kind == Kind::EntersOnly) object->AddComponent<EntersOnly>();
        if (kind == Kind::StaysOnly) object->AddComponent<StaysOnly>();
        return object;
    };
    const auto stayCalls = [] {
        int n = 0;
        for (const Physics2D::Call& call : Physics2D::Current().FindContacts())
            n += call.event == Physics2D::Event::Stay && call.wanted;
        return n;
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        make("A", 1, c.a, 0);
        GameObject* b = make("B", 2, c.b, 0.5f);
        world.Step(1);
        ASSERT_EQ(Physics2D::Current().Contacts().size(), 1u) << c.what;
        EXPECT_EQ(stayCalls(), c.stays ? 1 : 0) << c.what;
        auto* added = b->AddComponent<StaysOnly>();
        EXPECT_EQ(stayCalls(), 1) << c.what << ", then a stay component added";
        world.Step(1);
        EXPECT_EQ(added->stays, 1) << c.what;
    }
}

// Stay takers that count every stay they are given: limited by their class to the tag "Wall" (or
// "Fence"), or not limited.
struct WallStays : Component {
    static constexpr std::string_view TriggerStayTag = "Wall";
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    int enters = 0;
    int stays = 0;
};
struct FenceStays : WallStays {
    static constexpr std::string_view TriggerStayTag = "Fence";
};
struct AllStays : Component {
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    int stays = 0;
};
// Gives its own object the tag on its stay, which comes before the receiver's side of the call.
struct Retagger : Component {
    void OnTriggerStay2D(Collider2D&) override { gameObject()->tag = "Wall"; }
};

// Stays limited to a tag by a component's class reach its object only from objects that have the
// tag when the call is due. A stay taker beside it that is not limited, or limited to another tag,
// lifts the limit; a copy of the object keeps it; enters are not limited.
TEST(Physics2D, StaysLimitedToATagReachOnlyObjectsWithIt) {
    enum class Beside { Nothing, AllStays, FenceStays, WallStays };
    struct Case {
        const char* what;
        const char* otherTag;
        Beside beside;   // a second stay taker on the receiver
        bool copy;       // the receiver is a copy made by Instantiate
        bool retag;      // the other side takes the tag in its own side of each stay
        int wallStays;   // stays of the limited taker over two steps after the enter
        int besideStays; // stays of the second taker
    };
    const Case cases[] = {
        {"the other has the tag", "Wall", Beside::Nothing, false, false, 2, 0},
        {"the other has another tag", "Attack", Beside::Nothing, false, false, 0, 0},
        {"two takers limited to the tag", "Attack", Beside::WallStays, false, false, 0, 0},
        {"an unlimited taker beside it", "Attack", Beside::AllStays, false, false, 2, 2},
        {"a taker limited to another tag beside it", "Wall", Beside::FenceStays, false, false, 2, 2},
        {"a copy, the other with another tag", "Attack", Beside::Nothing, true, false, 0, 0},
        {"a copy, the other with the tag", "Wall", Beside::Nothing, true, false, 2, 0},
        {"the tag given earlier in the same call", "Attack", Beside::Nothing, false, true, 2, 0},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        GameObject* other = GameObject::Create("B");
        other->layer = 2;
        other->tag = c.otherTag;
        other->AddComponent<CircleCollider2D>()->isTrigger = true;
        if (c.retag) other->AddComponent<Retagger>();
        GameObject* receiver = GameObject::Create("A");
        receiver->layer = 1;
        receiver->transform()->SetPosition({0.5f, 0});
        receiver->AddComponent<CircleCollider2D>()->isTrigger = true;
        receiver->AddComponent<WallStays>();
        if (c.beside == Beside::AllStays) receiver->AddComponent<AllStays>();
        if (c.beside == Beside::FenceStays) receiver->AddComponent<FenceStays>();
        if (c.beside == Beside::WallStays) receiver->AddComponent<WallStays>();
        if (c.copy) {
            GameObject* copy = Instantiate(receiver);
            Destroy(receiver);
            receiver = copy;
        }
        world.Step(3);
        const std::vector<WallStays*> limited = receiver->GetComponents<WallStays>();
        ASSERT_FALSE(limited.empty()) << c.what;
        EXPECT_EQ(limited[0]->enters, 1) << c.what;
        EXPECT_EQ(limited[0]->stays, c.wallStays) << c.what;
        int besideStays = limited.size() > 1 ? limited[1]->stays : 0;
        if (auto* all = receiver->GetComponent<AllStays>()) besideStays = all->stays;
        EXPECT_EQ(besideStays, c.besideStays) << c.what;
    }
}

// Each message reaches the components that take it in slot order, in every slot however many an
// object has; one destroyed stops hearing, the others go on.
TEST_F(Physics2DTest, MessagesReachTheirTakersInEverySlot) {
    class Tagged : public Component {
    public:
        Tagged(Log* log, int id) : log(log), id(id) {}
        void Write(const char* what) { log->push_back(std::string(what) + std::to_string(id)); }

    private:
        Log* log;
        int id;
    };
    struct Enters : Tagged {
        using Tagged::Tagged;
        void OnTriggerEnter2D(Collider2D&) override { Write("Enter"); }
    };
    struct Stays : Tagged {
        using Tagged::Tagged;
        void OnTriggerStay2D(Collider2D&) override { Write("Stay"); }
    };
    struct Exits : Tagged {
        using Tagged::Tagged;
        void OnTriggerExit2D(Collider2D&) override { Write("Exit"); }
    };
    struct Silent : Tagged {
        using Tagged::Tagged;
    };
    GameObject* a = GameObject::Create("A");
    a->layer = 1;
    a->AddComponent<CircleCollider2D>()->isTrigger = true;
    // Slots 2 to 13, past the ones an object's own bits stand for.
    std::vector<Component*> made;
    for (int id = 2; id < 14; ++id) {
        switch (id % 4) {
        case 0:
            made.push_back(a->AddComponent<Enters>(&log, id));
            break;
        case 1:
            made.push_back(a->AddComponent<Stays>(&log, id));
            break;
        case 2:
            made.push_back(a->AddComponent<Exits>(&log, id));
            break;
        default:
            made.push_back(a->AddComponent<Silent>(&log, id));
            break;
        }
    }
    GameObject* b = GameObject::Create("B");
    b->layer = 2;
    b->transform()->SetPosition({0.5f, 0});
    b->AddComponent<CircleCollider2D>()->isTrigger = true;
    EXPECT_EQ(Frame(), (Log{"Enter4", "Enter8", "Enter12"}));
    EXPECT_EQ(Frame(), (Log{"Stay5", "Stay9", "Stay13"}));
    // Slot 5 holds a stay taker within the bits, slot 12 an enter taker past them.
    Destroy(made[5 - 2]);
    Destroy(made[12 - 2]);
    Frame();
    EXPECT_EQ(Frame(), (Log{"Stay9", "Stay13"}));
    a->AddComponent<Stays>(&log, 14);
    EXPECT_EQ(Frame(), (Log{"Stay9", "Stay13", "Stay14"}));
    b->transform()->SetPosition({5, 0});
    EXPECT_EQ(Frame(), (Log{"Exit2", "Exit6", "Exit10"}));
}

TEST_F(Physics2DTest, TwoCollidersOfOneObjectDoNotMeet) {
    GameObject* a = Body("A", 1, {0, 0});
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_EQ(Frame(), Log{});
}

// The order is by object id (creation order of the objects), the same on every run.
Log ScatteredScene() {
    Field field;
    const char* names[] = {"E", "C", "A", "D", "B"};
    const float xs[] = {0.4f, 0.1f, -0.2f, 0.3f, 0.0f};
    for (int i = 0; i < 5; ++i)
        field.Body(names[i], i, {xs[i], 0});
    return field.Frame();
}

TEST(Physics2DOrder, DispatchIsByObjectIdAndTheSameOnEveryRun) {
    const Log first = ScatteredScene();
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first[0], "Enter E<-C");
    EXPECT_EQ(first[1], "Enter C<-E");
    EXPECT_EQ(first[2], "Enter E<-A");
    EXPECT_EQ(first.back(), "Enter B<-D");
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(ScatteredScene(), first);
}

// Colliders enabled out of object order, and one enabled again, still go by object id and, on one
// object, by collider age.
TEST_F(Physics2DTest, DispatchOrderDoesNotDependOnWhenCollidersWereEnabled) {
    GameObject* first = Body("First", 1, {0, 0});
    GameObject* second = Body("Second", 2, {0.5f, 0});
    auto* older = first->GetComponent<CircleCollider2D>();
    auto* younger = first->AddComponent<CircleCollider2D>();
    younger->isTrigger = true;
    older->SetEnabled(false);
    second->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Frame(), Log{});
    second->GetComponent<CircleCollider2D>()->SetEnabled(true);
    older->SetEnabled(true);
    EXPECT_EQ(Frame(),
              (Log{"Enter First<-Second", "Enter Second<-First", "Enter First<-Second", "Enter Second<-First"}));
    ASSERT_EQ(Physics2D::Current().Contacts().size(), 2u);
    EXPECT_EQ(Physics2D::Current().Contacts()[0].first, older);
    EXPECT_EQ(Physics2D::Current().Contacts()[1].first, younger);
}

TEST_F(Physics2DTest, ReceiverSwitchedOffByAnEarlierCallbackHearsNothingMore) {
    // Two shots that end each other: each hides itself on enter, and each still gets its own enter.
    GameObject* shotA = Body("ShotA", 1, {0, 0});
    GameObject* shotB = Body("ShotB", 2, {0.5f, 0});
    shotA->GetComponent<Recorder>()->onEnter = [shotA] { shotA->SetActive(false); };
    shotB->GetComponent<Recorder>()->onEnter = [shotB] { shotB->SetActive(false); };
    EXPECT_EQ(Frame(), (Log{"Enter ShotA<-ShotB", "Enter ShotB<-ShotA"}));

    // A trap that hides itself on its first contact hurts only the first member; the second member
    // still hears its own side of the contact.
    GameObject* trap = Body("Trap", 3, {10, 0});
    Body("Member1", 4, {10.5f, 0});
    Body("Member2", 4, {9.5f, 0});
    trap->GetComponent<Recorder>()->onEnter = [trap] { trap->SetActive(false); };
    EXPECT_EQ(Frame(), (Log{"Enter Trap<-Member1", "Enter Member1<-Trap", "Enter Member2<-Trap"}));
}

// Within one step the calls of different pairs go by object, whatever their kind: here A's
// continuing, ended and new contacts come in the order of the other objects.
TEST_F(Physics2DTest, EntersStaysAndExitsOfOneStepGoInObjectOrder) {
    Body("A", 1, {0, 0});
    Body("B", 2, {0.8f, 0});
    GameObject* c = Body("C", 3, {-0.8f, 0});
    GameObject* d = Body("D", 4, {5, 0});
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A"}));
    c->transform()->SetPosition({-5, 0, 0});
    d->transform()->SetPosition({0, -0.8f, 0});
    EXPECT_EQ(Frame(), (Log{"Stay A<-B", "Stay B<-A", "Exit A<-C", "Exit C<-A", "Enter A<-D", "Enter D<-A"}));
}

// Many colliders leaving and joining in the same steps, out of object order: the contacts stay in
// the order of the objects, whichever of them were listed before.
TEST_F(Physics2DTest, CollidersLeavingAndJoiningInOneStepKeepTheObjectOrder) {
    Collider2D* hub = Body("Hub", 1, {0, 0}, 2.0f)->GetComponent<Collider2D>();
    std::vector<Collider2D*> spokes;
    for (int i = 0; i < 12; ++i)
        spokes.push_back(
            Body("S" + std::to_string(i), 2, {0.1f * static_cast<float>(i), 0})->GetComponent<Collider2D>());
    for (int round = 0; round < 8; ++round) {
        std::vector<std::pair<Collider2D*, Collider2D*>> expected;
        // From the last to the first, so that the list is told of them out of order.
        for (int i = 11; i >= 0; --i)
            spokes[static_cast<size_t>(i)]->SetEnabled((i * 7 + round * 5) % 3 != 0);
        for (Collider2D* spoke : spokes)
            if (spoke->enabled()) expected.emplace_back(hub, spoke);
        Frame();
        EXPECT_EQ(Physics2D::Current().Contacts(), expected) << "round " << round;
    }
}

// Colliders that come and go between steps: what the next steps deliver.
TEST(Physics2D, CollidersComingAndGoingBetweenSteps) {
    struct Case {
        const char* name;
        std::function<void(Field&, GameObject& a, GameObject& b)> between; // after the first frame
        std::vector<Log> frames;                                           // the frames after it
    };
    const Case cases[] = {
        {"switched off and on again before a step",
         [](Field&, GameObject&, GameObject& b) {
             auto* collider = b.GetComponent<Collider2D>();
             collider->SetEnabled(false);
             collider->SetEnabled(true);
             collider->SetEnabled(false);
             collider->SetEnabled(true);
         },
         {{"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"}, {"Stay A<-B", "Stay B<-A"}}},
        {"a new collider that is switched off before any step",
         [](Field& field, GameObject&, GameObject&) {
             field.Body("C", 3, {-0.8f, 0})->GetComponent<Collider2D>()->SetEnabled(false);
         },
         {{"Stay A<-B", "Stay B<-A"}}},
        {"destroyed while touching: no exit",
         [](Field&, GameObject&, GameObject& b) { Destroy(&b); },
         {{"Stay A<-B", "Stay B<-A"}, {}, {}}},
        {"destroyed and another made in its place",
         [](Field& field, GameObject&, GameObject& b) {
             Destroy(&b);
             field.world.Step();
             field.Body("C", 3, {0.5f, 0});
         },
         {{"Enter A<-C", "Enter C<-A"}, {"Stay A<-C", "Stay C<-A"}}},
        {"many made, half switched off, before one step",
         [](Field& field, GameObject&, GameObject&) {
             for (int i = 0; i < 6; ++i) {
                 GameObject* o =
                     field.Body("N" + std::to_string(i), 3 + i % 2, {10.0f + 0.5f * static_cast<float>(i % 2), 0});
                 if (i >= 2) o->GetComponent<Collider2D>()->SetEnabled(false);
             }
         },
         {{"Stay A<-B", "Stay B<-A", "Enter N0<-N1", "Enter N1<-N0"}}},
    };
    for (const Case& c : cases) {
        Field field;
        GameObject* a = field.Body("A", 1, {0, 0});
        GameObject* b = field.Body("B", 2, {0.5f, 0});
        field.Frame();
        c.between(field, *a, *b);
        for (size_t frame = 0; frame < c.frames.size(); ++frame)
            EXPECT_EQ(field.Frame(), c.frames[frame]) << c.name << ", frame " << frame;
    }
}

// Colliders switched on, off or destroyed by a callback: the step's own calls follow the rule of
// the receiver at the moment of each call, and the next step sees the change.
TEST(Physics2D, CollidersChangedDuringACallback) {
    struct Case {
        const char* name;
        std::function<void(GameObject& b, GameObject& c)> onEnterOfA; // on A's first enter
        Log first, second;
    };
    const Case cases[] = {
        {"the other side switched off",
         [](GameObject& b, GameObject&) { b.GetComponent<Collider2D>()->SetEnabled(false); },
         {"Enter A<-B"},
         {"Exit A<-B"}},
        {"the other side switched off and on again",
         [](GameObject& b, GameObject&) {
             b.GetComponent<Collider2D>()->SetEnabled(false);
             b.GetComponent<Collider2D>()->SetEnabled(true);
         },
         {"Enter A<-B", "Enter B<-A"},
         {"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"}},
        {"a third collider switched on, touching A",
         [](GameObject&, GameObject& c) { c.GetComponent<Collider2D>()->SetEnabled(true); },
         {"Enter A<-B", "Enter B<-A"},
         {"Stay A<-B", "Stay B<-A", "Enter A<-C", "Enter C<-A"}},
        {"the other side destroyed", [](GameObject& b, GameObject&) { Destroy(&b); }, {"Enter A<-B", "Enter B<-A"}, {}},
    };
    for (const Case& c : cases) {
        Field field;
        GameObject* a = field.Body("A", 1, {0, 0});
        GameObject* b = field.Body("B", 2, {0.8f, 0});
        GameObject* third = field.Body("C", 3, {-0.8f, 0});
        third->GetComponent<Collider2D>()->SetEnabled(false);
        bool done = false;
        a->GetComponent<Recorder>()->onEnter = [&] {
            if (!std::exchange(done, true)) c.onEnterOfA(*b, *third);
        };
        EXPECT_EQ(field.Frame(), c.first) << c.name;
        EXPECT_EQ(field.Frame(), c.second) << c.name;
    }
}

// Components added or destroyed by a callback (or between steps) change what the step's later calls
// reach exactly as reading the objects at each call would: A touches B and C, and the change is made
// on A's first enter. C starts with no component that takes messages, or with a recorder.
TEST(Physics2D, ComponentsChangedDuringTheStepReachTheLaterCalls) {
    struct Bodies {
        GameObject* a;
        GameObject* b;
        GameObject* c;
        Log* log;
    };
    const auto destroyNow = [](Component* component) { Engine::Current().lifeCycle().DestroyNow(component); };
    struct Case {
        const char* name;
        bool cRecords;     // C starts with a recorder
        bool betweenSteps; // the change is made after the first step, not during it
        std::function<void(Bodies&)> change;
        Log first, second;
    };
    const Case cases[] = {
        {"a recorder added to C, which had none",
         false,
         false,
         [](Bodies& o) { o.c->AddComponent<Recorder>(o.log); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C", "Stay C<-A"}},
        {"a second recorder added to C",
         true,
         false,
         [](Bodies& o) { o.c->AddComponent<Recorder>(o.log, " (new)"); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A", "Enter C<-A (new)"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C", "Stay C<-A", "Stay C<-A (new)"}},
        {"a second recorder added to A, heard from A's next call",
         true,
         false,
         [](Bodies& o) { o.a->AddComponent<Recorder>(o.log); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay A<-B", "Stay B<-A", "Stay A<-C", "Stay A<-C", "Stay C<-A"}},
        {"B's recorder destroyed at once",
         true,
         false,
         [&](Bodies& o) { destroyNow(o.b->GetComponent<Recorder>()); },
         {"Enter A<-B", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay A<-C", "Stay C<-A"}},
        {"C's recorder destroyed at once",
         true,
         false,
         [&](Bodies& o) { destroyNow(o.c->GetComponent<Recorder>()); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C"}},
        {"C's recorder destroyed at the frame's end, heard until then",
         true,
         false,
         [](Bodies& o) { Destroy(o.c->GetComponent<Recorder>()); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C"}},
        {"C's recorder replaced between steps",
         true,
         true,
         [&](Bodies& o) {
             destroyNow(o.c->GetComponent<Recorder>());
             o.c->AddComponent<Recorder>(o.log, " (new)");
         },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C", "Stay C<-A (new)"}},
        {"C's only recorder destroyed between steps",
         true,
         true,
         [&](Bodies& o) { destroyNow(o.c->GetComponent<Recorder>()); },
         {"Enter A<-B", "Enter B<-A", "Enter A<-C", "Enter C<-A"},
         {"Stay A<-B", "Stay B<-A", "Stay A<-C"}},
    };
    for (const Case& c : cases) {
        Field field;
        Bodies bodies{field.Body("A", 1, {0, 0}), field.Body("B", 2, {0.8f, 0}), field.Body("C", 3, {-0.8f, 0}),
                      &field.log};
        if (!c.cRecords) destroyNow(bodies.c->GetComponent<Recorder>());
        bool done = c.betweenSteps;
        bodies.a->GetComponent<Recorder>()->onEnter = [&] {
            if (!std::exchange(done, true)) c.change(bodies);
        };
        EXPECT_EQ(field.Frame(), c.first) << c.name;
        if (c.betweenSteps) c.change(bodies);
        EXPECT_EQ(field.Frame(), c.second) << c.name;
    }
}

// A collider switched off by a callback hears none of the step's later calls, though its contacts
// were found before; its partner still hears its own side.
TEST_F(Physics2DTest, ColliderSwitchedOffByACallbackHearsNoLaterCallOfTheStep) {
    GameObject* a = Body("A", 1, {0, 0});
    Body("B", 2, {0.8f, 0});
    GameObject* c = Body("C", 3, {-0.8f, 0});
    bool done = false;
    a->GetComponent<Recorder>()->onEnter = [&] {
        if (!std::exchange(done, true)) c->GetComponent<Collider2D>()->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A", "Enter A<-C"}));
    EXPECT_EQ(Frame(), (Log{"Stay A<-B", "Stay B<-A", "Exit A<-C"}));
}

TEST_F(Physics2DTest, ThrowingCallbackIsLoggedAndTheRestRuns) {
    class Thrower : public Component {
    public:
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    GameObject* a = Body("A", 1, {0, 0});
    a->AddComponent<Thrower>();
    Body("B", 2, {0.5f, 0});
    Debug::SetEcho(false);
    LogCapture capture;
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A"}));
    Debug::SetEcho(true);
    EXPECT_EQ(capture.Count(LogType::Exception, "boom"), 1);
}

TEST(Physics2D, ShapesFollowScaleTurnAndOffset) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> shape;
        bool touches;
    };
    const Case cases[] = {
        {"circle offset towards the other",
         [](GameObject& o) {
             o.GetComponent<CircleCollider2D>()->offset = {1.6f, 0};
         },
         true},
        {"circle scaled up",
         [](GameObject& o) {
             o.transform()->SetLocalScale({10, 1, 1});
         },
         true},
        {"box along x",
         [](GameObject& o) {
             o.GetComponent<CircleCollider2D>()->SetEnabled(false);
             auto* box = o.AddComponent<BoxCollider2D>();
             box->isTrigger = true;
             box->size = {3.6f, 0.2f};
         },
         true},
        {"box turned upright",
         [](GameObject& o) {
             o.GetComponent<CircleCollider2D>()->SetEnabled(false);
             auto* box = o.AddComponent<BoxCollider2D>();
             box->isTrigger = true;
             box->size = {3.6f, 0.2f};
             o.transform()->SetEulerAngles({0, 0, 90});
         },
         false},
        {"plain small circle", [](GameObject&) {}, false},
    };
    for (const Case& c : cases) {
        Field field;
        GameObject* a = field.Body("A", 1, {0, 0}, 0.2f);
        field.Body("B", 2, {2, 0}, 0.3f);
        c.shape(*a);
        EXPECT_EQ(!field.Frame().empty(), c.touches) << c.name;
    }
}

TEST_F(Physics2DTest, ColliderAtABrokenPositionIsLeftOut) {
    const float broken[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    Body("A", 1, {0, 0});
    Body("B", 2, {0.5f, 0});
    for (float x : broken)
        Body("Broken", 3, {x, 0});
    EXPECT_EQ(Frame(), (Log{"Enter A<-B", "Enter B<-A"}));
}

TEST_F(Physics2DTest, BoundsAndClosestPoint) {
    GameObject* a = Body("A", 1, {1, 2}, 0.5f);
    const Bounds b = a->GetComponent<Collider2D>()->bounds();
    EXPECT_EQ(b.min(), Vector3(0.5f, 1.5f, 0));
    EXPECT_EQ(b.max(), Vector3(1.5f, 2.5f, 0));
    EXPECT_EQ(b.ClosestPoint({5, 2, 0}), Vector3(1.5f, 2, 0));
    EXPECT_EQ(b.ClosestPoint({1, 2, 0}), Vector3(1, 2, 0));
}

TEST_F(Physics2DTest, BodyMovesItsObjectAndFindsItsColliders) {
    GameObject* a = Body("A", 1, {0, 0});
    auto* body = a->AddComponent<Rigidbody2D>();
    GameObject* child = GameObject::Create("Child", a->transform());
    auto* childCollider = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(childCollider->attachedRigidbody(), body);
    body->MovePosition({3, 4});
    EXPECT_EQ(a->transform()->position(), Vector3(3, 4, 0));
}

} // namespace
} // namespace engine::engine_physics_Physics2DTest
