// The step's pair search by layer: only the pairs of layers that the matrix lets meet are searched,
// each layer in its own grid. It must find exactly the contacts that testing every pair finds, while
// objects move between cells and layers, colliders are switched off and on and the matrix changes.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine::engine_physics_LayerPairSearchTest {
namespace {

using Contacts = std::vector<std::pair<Collider2D*, Collider2D*>>;

// Writes "Enter Receiver<-Other" for every trigger message.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("Enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }

private:
    void Write(const char* what, Collider2D& other) {
        log->push_back(std::string(what) + " " + gameObject()->name + "<-" + other.gameObject()->name);
    }
    std::vector<std::string>* log;
};

// A battle-like field: small shots, larger enemies and two tall walls on a few layers, half of
// them triggers, with boxes (some turned) among the circles. The bodies take their layers in turn
// from `mix`. More bodies than the 300 of a battle spread over a field as much larger.
class Battlefield {
public:
    static constexpr int Layers[] = {0, 6, 7, 8};
    static constexpr int BattleBodies = 300;

    Battlefield(unsigned seed, std::vector<int> mix, int bodies = BattleBodies)
        : random(seed), mix(std::move(mix)), spread(std::sqrt(static_cast<float>(bodies) / BattleBodies)) {
        std::uniform_real_distribution<float> size(0.05f, 0.6f);
        for (int i = 0; i < bodies; ++i) {
            GameObject* object = GameObject::Create("Body" + std::to_string(i));
            object->layer = this->mix[static_cast<size_t>(i) % this->mix.size()];
            object->transform()->SetPosition(Place());
            Collider2D* collider = nullptr;
            if (i % 5 == 0) {
                auto* box = object->AddComponent<BoxCollider2D>();
                box->size = {size(random), size(random)};
                object->transform()->SetEulerAngles({0, 0, 30.0f * static_cast<float>(i % 3)});
                collider = box;
            } else {
                auto* circle = object->AddComponent<CircleCollider2D>();
                circle->radius = size(random) / 2;
                collider = circle;
            }
            collider->isTrigger = i % 2 == 0;
            objects.push_back(object);
        }
        for (const float x : {-4.2f, 4.2f}) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->SetPosition({x, 0, 0});
            wall->AddComponent<BoxCollider2D>()->size = {0.5f, 30};
            objects.push_back(wall);
        }
    }

    // One frame's changes: a third take a step, some jump across the field, change layer, are
    // switched off or on.
    void Change(int frame) {
        std::uniform_real_distribution<float> step(-0.3f, 0.3f);
        std::uniform_int_distribution<int> pick(0, 19);
        for (size_t i = static_cast<size_t>(frame) % 3; i < objects.size(); i += 3) {
            GameObject* object = objects[i];
            Transform* t = object->transform();
            switch (pick(random)) {
            case 0:
                t->SetPosition(Place());
                break;
            case 1:
                object->layer = mix[static_cast<size_t>(pick(random)) % mix.size()];
                break;
            case 2:
                object->SetActive(!object->activeSelf());
                break;
            case 3: {
                Collider2D* collider = object->GetComponent<Collider2D>();
                collider->SetEnabled(!collider->enabled());
                break;
            }
            default: {
                const Vector3 p = t->position();
                t->SetPosition({p.x + step(random), p.y + step(random), 0});
            }
            }
        }
    }

    Vector3 Place() {
        std::uniform_real_distribution<float> x(-4 * spread, 4 * spread), y(-14 * spread, 14 * spread);
        return {x(random), y(random), 0};
    }

    test::TestWorld world;
    std::mt19937 random;
    std::vector<int> mix;
    float spread;
    std::vector<GameObject*> objects;
};

// On both fields and under every matrix: one where most pairs of bodies meet (searched in one
// grid) and one where most bodies are on one layer, as a squad's shots are (searched by layers).
TEST(LayerPairSearch, FindsWhatTestingEveryPairFinds) {
    const std::vector<int> mixes[] = {{0, 6, 7, 8}, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 8, 0}};
    struct Case {
        const char* name;
        std::function<void(int frame)> matrix; // run before each frame
    };
    const Case cases[] = {
        {"default matrix", [](int) {}},
        {"shots meet their own layer",
         [](int frame) {
             if (frame == 0) Physics2D::IgnoreLayerCollision(6, 6, false);
         }},
        {"every layer meets every layer",
         [](int frame) {
             if (frame != 0) return;
             for (const int a : Battlefield::Layers)
                 for (const int b : Battlefield::Layers)
                     Physics2D::IgnoreLayerCollision(a, b, false);
         }},
        {"the matrix changes between frames",
         [](int frame) {
             Physics2D::IgnoreLayerCollision(6, 7, frame % 4 == 1);
             Physics2D::IgnoreLayerCollision(0, 8, frame % 3 == 0);
             Physics2D::IgnoreLayerCollision(8, 8, frame % 5 != 2);
         }},
    };
    for (const std::vector<int>& mix : mixes) {
        for (const Case& c : cases) {
            Battlefield field(11, mix);
            Physics2D& physics = Physics2D::Current();
            size_t contacts = 0;
            for (int frame = 0; frame < 30; ++frame) {
                const std::string where = std::string(c.name) + ", " + std::to_string(mix.size()) +
                                          " layers in turn, frame " + std::to_string(frame);
                c.matrix(frame);
                field.Change(frame);
                // Every pair tested first; the grid's search after it must then find the same
                // contacts, each continuing.
                physics.FindContacts(true);
                const Contacts expected = physics.Contacts();
                const std::vector<Physics2D::Call>& calls = physics.FindContacts(false);
                ASSERT_EQ(calls.size(), expected.size()) << where;
                for (const Physics2D::Call& call : calls)
                    ASSERT_EQ(call.event, Physics2D::Event::Stay) << where;
                ASSERT_EQ(physics.Contacts(), expected) << where;
                contacts += expected.size();
            }
            EXPECT_GT(contacts, 100u) << c.name << ": the field makes contacts";
        }
    }
}

// Steps the field `frames` times while bodies move, switch off and on, are destroyed and made, and
// checks the order of the contacts after each step.
void ContactsStayInDispatchOrder(Battlefield& field, int frames) {
    const auto order = [](const Collider2D* c) { return std::pair{c->gameObject()->GetInstanceID(), c->serial()}; };
    size_t contacts = 0;
    for (int frame = 0; frame < frames; ++frame) {
        field.Change(frame);
        const size_t gone = static_cast<size_t>(frame * 7) % field.objects.size();
        Destroy(field.objects[gone]);
        field.objects.erase(field.objects.begin() + static_cast<std::ptrdiff_t>(gone));
        GameObject* made = GameObject::Create("Made" + std::to_string(frame));
        made->layer = Battlefield::Layers[frame % 4];
        made->transform()->SetPosition(field.Place());
        auto* circle = made->AddComponent<CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;
        field.objects.push_back(made);
        field.world.Step();

        const Contacts found = Physics2D::Current().Contacts();
        for (size_t k = 0; k < found.size(); ++k) {
            ASSERT_LT(order(found[k].first), order(found[k].second)) << "frame " << frame;
            if (k > 0) {
                ASSERT_LT(std::pair(order(found[k - 1].first), order(found[k - 1].second)),
                          std::pair(order(found[k].first), order(found[k].second)))
                    << "frame " << frame;
            }
        }
        contacts += found.size();
    }
    EXPECT_GT(contacts, 100u) << "the field makes contacts";
}

// While bodies move, switch off and on, are destroyed and made every frame, the contacts stay in
// dispatch order: by side A's object id and collider age, then side B's, A the side that sorts
// first, each pair once. On a battle's field and on one with thousands of colliders, whose indices
// take more bits than the sort of the contacts takes in one pass.
TEST(LayerPairSearch, ContactsStayInDispatchOrderAsCollidersComeAndGo) {
    struct Case {
        int bodies;
        int frames;
    };
    for (const Case& c : {Case{Battlefield::BattleBodies, 40}, Case{6000, 6}}) {
        SCOPED_TRACE(std::to_string(c.bodies) + " bodies");
        Battlefield field(5, {0, 6, 7, 8}, c.bodies);
        ContactsStayInDispatchOrder(field, c.frames);
    }
}

// A contact lives while its two layers meet: a matrix change or a move into a layer that does not
// meet the other side ends it, a move back or a change back starts it again.
TEST(LayerPairSearch, ContactFollowsTheLayersAndTheMatrix) {
    struct Case {
        const char* name;
        std::function<void(GameObject&a)> first, second; // each followed by a frame
        std::vector<std::string> afterFirst, afterSecond;
    };
    const std::vector<std::string> exit{"Exit A<-B", "Exit B<-A"}, enter{"Enter A<-B", "Enter B<-A"},
        stay{"Stay A<-B", "Stay B<-A"};
    const Case cases[] = {
        {"ignored by the matrix, then met again", [](GameObject&) { Physics2D::IgnoreLayerCollision(1, 2); },
         [](GameObject&) { Physics2D::IgnoreLayerCollision(1, 2, false); }, exit, enter},
        {"moved into the other side's layer, then back", [](GameObject& a) { a.layer = 2; },
         [](GameObject& a) { a.layer = 1; }, exit, enter},
        {"into the other side's layer once that layer meets itself",
         [](GameObject&) { Physics2D::IgnoreLayerCollision(2, 2, false); }, [](GameObject& a) { a.layer = 2; }, stay,
         (std::vector<std::string>{"Exit A<-B", "Exit B<-A", "Enter A<-B", "Enter B<-A"})},
        {"moved to a layer the matrix keeps apart from the other's",
         [](GameObject&) { Physics2D::IgnoreLayerCollision(3, 2); }, [](GameObject& a) { a.layer = 3; }, stay, exit},
        {"collider switched off, then on",
         [](GameObject& a) { a.GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject& a) { a.GetComponent<Collider2D>()->SetEnabled(true); },
         {"Exit B<-A"},
         enter},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        std::vector<std::string> log;
        const auto body = [&](const char* name, int layer, float x) {
            GameObject* object = GameObject::Create(name);
            object->layer = layer;
            object->transform()->SetPosition({x, 0, 0});
            object->AddComponent<CircleCollider2D>()->isTrigger = true;
            object->AddComponent<Recorder>(&log);
            return object;
        };
        GameObject* a = body("A", 1, 0);
        body("B", 2, 0.5f);
        const auto frame = [&] {
            log.clear();
            world.Step();
            return log;
        };
        ASSERT_EQ(frame(), enter) << c.name;
        c.first(*a);
        EXPECT_EQ(frame(), c.afterFirst) << c.name;
        c.second(*a);
        EXPECT_EQ(frame(), c.afterSecond) << c.name;
    }
}

} // namespace
} // namespace engine::engine_physics_LayerPairSearchTest
