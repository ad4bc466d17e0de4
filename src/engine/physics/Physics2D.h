#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PairGrid.h"
#include "engine/physics/Shape2D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class GameObject;
class LifeCycle;
class Transform;

// The trigger contacts of one engine, found in the frame's physics step.
// - The overlapping pairs of enabled colliders on active objects are found with uniform grids,
//   searched only for the pairs of layers that the layer matrix lets meet (by default different
//   layers meet and a layer does not meet itself): each layer gets its own grid, the smaller
//   layer's boxes are looked up in the larger layer's grid, and a layer that meets itself is
//   searched within its grid. When most pairs of boxes are on layers that meet, one grid over all
//   of them is searched instead, which then costs less. A pair is kept when either side is a
//   trigger, the sides are on different objects, their layers meet and their shapes overlap.
// - A contact is one enabling of each collider on one layer each: it is new again after a
//   collider is enabled again, its object activated again or moved to another layer.
// - Against the previous step: a new contact sends OnTriggerEnter2D, a continuing one
//   OnTriggerStay2D, an ended one OnTriggerExit2D, to every component of each side's object whose
//   class declares trigger messages (as messages are, disabled components included). Contacts go in a fixed order: by
//   side A's object id and collider age, then side B's, where A is the side that sorts first (the lower object id; for
//   two colliders of one object, the older). A is called before B.
// - A stay reaches an object whose stay takers all limit their stays to one tag
//   (GameObject::triggerStayTag) only while the other side's object has that tag.
// - Each call happens only while its own receiver is active and its collider enabled at that
//   moment, so a side that an earlier call of the step switched off hears nothing more, while the
//   other side of the same contact still hears its own.
// - A destroyed collider's contacts are dropped without an exit.
class Physics2D : public EngineModule {
public:
    static constexpr int LayerCount = 32;

    Physics2D();

    static Physics2D& Current();
    // The current engine's, when it has one (for colliders going away).
    static Physics2D* Existing();
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    void OnPhysics() override { Step(false); }
    // One step: contacts found (by the grid, or by testing every pair) and their calls dispatched.
    void Step(bool allPairs);

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Forget(Collider2D& collider);

    // The contacts of the last step, for tests and tools: pairs (A, B) in dispatch order.
    std::vector<std::pair<Collider2D*, Collider2D*>> Contacts() const;

    // Work of one step without the callbacks: the pair search, the comparison with the previous
    // step, and the list of calls. Split out so a benchmark can measure it against all pairs.
    enum class Event { Enter, Stay, Exit };
    // What a side's components taking the call's message were when the step gathered its colliders:
    // none, one (the side's taker), or more (or past the slots the object keeps bits for, or stays
    // limited to a tag), which a call finds by reading the object.
    enum class Reach : std::uint8_t { None, One, Full };
    struct Call {
        Event event;
        Reach reachA = Reach::Full;
        Reach reachB = Reach::Full;
        // False for a stay that no component on either side's object declares OnTriggerStay2D:
        // dispatching it would call nothing, so a step leaves it out.
        bool wanted = true;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        GameObject* objectA = nullptr; // a's object, so a call finds it without reading the collider
        GameObject* objectB = nullptr;
        Component* takerA = nullptr; // a's one taker, for Reach::One
        Component* takerB = nullptr;
    };
    const std::vector<Call>& FindContacts(bool allPairs = false);

private:
    // Each side as its object id and its collider's creation number (the dispatch order), then
    // each side's enabling and layer: compared as three words.
    struct Key {
        uint64_t a;
        uint64_t b;
        uint64_t stamps;
        auto operator<=>(const Key&) const = default;
    };
    struct Contact {
        Key key;
        Collider2D* a;
        Collider2D* b;
        GameObject* objectA;
        GameObject* objectB;
        bool takesStay; // either side's object has a component that declares OnTriggerStay2D
    };
    // One cache line each, so testing a pair reads two lines.
    struct alignas(64) Entry {
        Collider2D* collider;
        GameObject* object;
        uint64_t order; // object id (high word) and creation number (low word)
        uint32_t stamp; // the enabling count (27 bits) and the layer (5 bits)
        bool trigger;
        bool takesStay;
        Shape2D shape;

        int layer() const { return static_cast<int>(stamp & 31u); }
    };

    // A registered collider with its dispatch order, so the list is searched without visiting the
    // colliders, and with its object and transform, so a step can ask for all three ahead of use;
    // the collider is null once it has left, until the list is next tidied.
    struct Listed {
        uint64_t order;
        Collider2D* collider;
        GameObject* object;
        const Transform* transform;
    };

    bool LayersMeet(int a, int b) const { return (meets[a] >> b) & 1u; }
    // Takes the colliders that joined or left since the last step into the list, and drops the
    // contacts of destroyed ones.
    void Tidy();
    // Fills the entries and the boxes (of each layer, or of all, as the last step searched) from the
    // listed colliders; returns the layers present.
    uint32_t Gather();
    // Notes on a collider what its calls reach, when its object's trigger slot bits are not the ones
    // last noted (a slot's bits are never set again once its component went, and a stay taker's tag
    // limit changes only when one joins, in a new slot, so the same bits mean the same takers).
    static void Note(Collider2D& collider, const GameObject& object);
    static void NoteTakers(Collider2D& collider, const GameObject& object, uint32_t slots);
    static uint64_t DispatchOrder(const Collider2D& collider);
    // Asks for the values the gather reads of a collider.
    static void PrefetchStepValues(const Collider2D& collider);
    // Whether two entries make a contact.
    bool Touching(const Entry& a, const Entry& b) const {
        return a.order >> 32 != b.order >> 32 && (a.trigger || b.trigger) && LayersMeet(a.layer(), b.layer()) &&
               a.shape.Overlaps(b.shape);
    }
    // The boxes of one layer's entries in entry order, with the entry indices; the grid over them
    // is built when a search first needs it in a step.
    struct LayerBoxes {
        std::vector<Aabb> boxes;
        std::vector<uint32_t> entries;
        PairGrid grid;
        bool built = false;
    };
    // The candidate pairs (boxes that overlap) of the layers in `present` that meet.
    void FindCandidates(uint32_t present);
    PairGrid& Grid(LayerBoxes& layer);
    // Puts the found pairs in the order of their indices.
    void SortFound();
    // `trusted`: the call's colliders were listed when the step began and none has left the list
    // since, so they are still enabled; `noted`: besides, no component was added or went since, so
    // the reach noted in the call holds.
    void Dispatch(const Call& call, bool trusted, bool noted, const LifeCycle& life);

    std::array<uint32_t, LayerCount> meets;
    std::vector<Listed> colliders; // in dispatch order, so the entries of a step are too
    std::vector<Listed> joining;   // registered since the last step, in no order
    size_t holes = 0;              // colliders that left since the last step
    uint64_t leaves = 0;           // colliders that have left the list, ever
    // The life cycle's count of components added and gone when the colliders were last gathered:
    // while it stays, every listed collider's takers are as noted (a joiner's when it joined).
    uint64_t notedChanges = ~uint64_t(0);
    std::vector<Collider2D*> forgotten; // destroyed since the last step, their contacts not yet dropped
    std::vector<Entry> entries;
    std::array<LayerBoxes, LayerCount> layerBoxes;
    std::vector<Aabb> boxes; // every entry's, for the search over all of them
    std::array<uint32_t, LayerCount> layerSizes{};
    bool searchedByLayer = true; // the search the last step chose
    PairGrid wholeGrid;
    PairGrid::PairList candidates;
    std::vector<uint64_t> found; // contacts as entry indices, i << 32 | j
    std::vector<uint64_t> sorting;
    std::vector<uint32_t> buckets;
    std::vector<Contact> previous, current;
    std::vector<Call> calls;
    std::vector<Call> dispatching;
};

} // namespace engine
