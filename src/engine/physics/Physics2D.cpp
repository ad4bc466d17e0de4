#include "engine/physics/Physics2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <span>
#include <string>
#include <utility>

namespace engine {

namespace {

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < Physics2D::LayerCount) return true;
    Debug::LogError("Physics2D: layer " + std::to_string(layer) + " is not a layer (0 to 31)");
    return false;
}

// A box with a NaN or an infinity (or so far out that its corners add up to one) is left out of
// the step: x - x is 0 exactly for every finite x.
bool Finite(const Aabb& b) {
    const float sum = b.minX + b.minY + b.maxX + b.maxY;
    return sum - sum == 0;
}

// The colliders, their objects and their transforms lie wherever they were made: the lines a step
// reads of them are asked for some colliders ahead, so that the loads of several overlap.
// A game object's state is its last members; its first line (the name) is not read by a step.
void PrefetchObject(const GameObject* object) {
    const char* end = reinterpret_cast<const char*>(object) + sizeof(GameObject);
    __builtin_prefetch(end - 64);
    __builtin_prefetch(end - 1);
}

// What the gather reads of an object: its layer, its active state and its trigger takers, which lie
// together; their first and last bytes give their lines.
void PrefetchObjectState(const GameObject* object) {
    __builtin_prefetch(&object->layer);
    __builtin_prefetch(reinterpret_cast<const char*>(&object->triggerSlots() + 1) - 1);
}

// A transform's second line holds all that a collider's shape reads of it: the cached world
// position and scale with their stale marks, and the parent and local position a refill after a
// move starts from. Its first line (the component part) and its third (the local turn and scale)
// are read only after a turn or a scale changed: asking for them at every step would triple what a
// large field fetches of its transforms.
static_assert(alignof(Transform) == 64 && sizeof(Transform) >= 128);
void PrefetchTransformPlacement(const Transform* transform) {
    __builtin_prefetch(reinterpret_cast<const char*>(transform) + 64);
}

// The slots of an object whose components take an event's message.
std::uint8_t TakerBits(Physics2D::Event event, const GameObject& object) {
    const GameObject::TriggerSlots& slots = object.triggerSlots();
    return event == Physics2D::Event::Enter ? slots.enter : event == Physics2D::Event::Stay ? slots.stay : slots.exit;
}

// Whether a stay can reach the receiver's object at all: it has a stay taker, and the other side's
// object has the tag its takers limit their stays to.
bool StayReaches(const GameObject& object, const GameObject& other) {
    if (!object.takesTriggerStay()) return false;
    const std::string_view* tag = object.triggerStayTag();
    return !tag || other.CompareTag(*tag);
}

// What a call reads of a side before its components: the slot array, or for a stay limited to a tag,
// the other side's tag (its components are read only when that matches).
void PrefetchSlots(Physics2D::Event event, const GameObject& object, const GameObject& other) {
    if (event == Physics2D::Event::Stay) {
        if (!object.takesTriggerStay()) return;
        if (object.triggerStayTag()) {
            __builtin_prefetch(&other.tag);
            return;
        }
    }
    __builtin_prefetch(object.componentSlots().data());
}

// The one component of an object that takes trigger messages, given the bits of the slots whose
// components take one; null when there are none, more, or some past the slots with their own bit.
Component* OneTaker(const GameObject& object, std::uint8_t slots) {
    if (!std::has_single_bit(slots) || slots >= 1u << GameObject::TriggerSlots::Last) return nullptr;
    return object.ComponentAt(std::countr_zero(slots));
}

// How a message with these taker bits reaches an object whose one taker (if any) is `taker`; a stay
// limited to a tag depends on the other side, so it is found by reading both objects.
Physics2D::Reach ReachOf(std::uint8_t bits, const Component* taker, bool limited) {
    using Reach = Physics2D::Reach;
    if (bits == 0) return Reach::None;
    return taker && !limited ? Reach::One : Reach::Full;
}

// The components a call will reach.
void PrefetchReceivers(Physics2D::Event event, const GameObject& object, const GameObject& other) {
    if (event == Physics2D::Event::Stay && !StayReaches(object, other)) return;
    const std::uint8_t bits = TakerBits(event, object);
    const int slots = object.componentSlotCount();
    for (int slot = GameObject::TriggerSlots::Next(bits, 0, slots); slot < slots;
         slot = GameObject::TriggerSlots::Next(bits, slot + 1, slots))
        if (const Component* component = object.ComponentAt(slot)) PrefetchTwoLines(component);
}
} // namespace

Physics2D::Physics2D() {
    for (int layer = 0; layer < LayerCount; ++layer)
        meets[layer] = ~(1u << layer);
}

Physics2D& Physics2D::Current() {
    return Engine::Current().Module<Physics2D>();
}

Physics2D* Physics2D::Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<Physics2D>() : nullptr;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& m = Current().meets;
    if (ignore) {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    } else {
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return true;
    return !Current().LayersMeet(layerA, layerB);
}

void Physics2D::PrefetchStepValues(const Collider2D& collider) {
    // The values close the collider, the subclass's size last: their first byte and the collider's
    // last give their lines.
    constexpr size_t Size = std::max(sizeof(CircleCollider2D), sizeof(BoxCollider2D));
    __builtin_prefetch(&collider.kind);
    __builtin_prefetch(reinterpret_cast<const char*>(&collider) + Size - 1);
}

uint64_t Physics2D::DispatchOrder(const Collider2D& collider) {
    return uint64_t(collider.gameObject()->GetInstanceID()) << 32 | static_cast<uint32_t>(collider.serial());
}

void Physics2D::Register(Collider2D& collider) {
    if (collider.listedAs != 0) return;
    const uint64_t order = DispatchOrder(collider);
    collider.listedAs = order;
    const auto at = std::lower_bound(colliders.begin(), colliders.end(), order,
                                     [](const Listed& l, uint64_t o) { return l.order < o; });
    // A collider that left since the last step takes its place back.
    if (at != colliders.end() && at->order == order) {
        at->collider = &collider;
        --holes;
    } else {
        joining.push_back({order, &collider, collider.gameObject(), collider.gameObject()->transform()});
    }
    Note(collider, *collider.gameObject());
}

void Physics2D::Unregister(Collider2D& collider) {
    // By the order it was listed under: a collider going away may have lost its object.
    const uint64_t order = collider.listedAs;
    if (order == 0) return;
    collider.listedAs = 0;
    const auto at = std::lower_bound(colliders.begin(), colliders.end(), order,
                                     [](const Listed& l, uint64_t o) { return l.order < o; });
    if (at != colliders.end() && at->collider == &collider) {
        at->collider = nullptr;
        ++holes;
    } else {
        std::erase_if(joining, [&](const Listed& l) { return l.collider == &collider; });
    }
    ++leaves;
}

void Physics2D::Forget(Collider2D& collider) {
    Unregister(collider);
    forgotten.push_back(&collider);
}

void Physics2D::Tidy() {
    if (holes > 0) std::erase_if(colliders, [](const Listed& l) { return l.collider == nullptr; });
    holes = 0;
    if (!joining.empty()) {
        const auto byOrder = [](const Listed& x, const Listed& y) { return x.order < y.order; };
        std::sort(joining.begin(), joining.end(), byOrder);
        // Merged in place from the back, the later order first: the list is written where it was
        // just read, not into a second buffer as large that a big field would have to fetch again.
        // No joiner has the order of a listed collider (it would have taken that place back).
        size_t listed = colliders.size();
        size_t joined = joining.size();
        colliders.resize(listed + joined);
        for (size_t to = listed + joined; joined > 0;) {
            if (listed > 0 && joining[joined - 1].order < colliders[listed - 1].order)
                colliders[--to] = colliders[--listed];
            else
                colliders[--to] = joining[--joined];
        }
        joining.clear();
    }
    if (!forgotten.empty()) {
        // A new collider may since have been made at a destroyed one's address, but it has no
        // contacts from before its making, so every contact naming the address is the old one's.
        std::sort(forgotten.begin(), forgotten.end());
        const auto gone = [&](const Collider2D* c) {
            return std::binary_search(forgotten.begin(), forgotten.end(), c);
        };
        std::erase_if(previous, [&](const Contact& c) { return gone(c.a) || gone(c.b); });
        forgotten.clear();
    }
}

const std::vector<Physics2D::Call>& Physics2D::FindContacts(bool allPairs) {
    Tidy();
    const uint32_t present = Gather();

    found.clear();
    if (allPairs) {
        const auto count = static_cast<uint32_t>(entries.size());
        for (uint32_t i = 0; i < count; ++i) {
            const Entry& a = entries[i];
            for (uint32_t j = i + 1; j < count; ++j)
                if (Touching(a, entries[j])) found.push_back(uint64_t(i) << 32 | j);
        }
    } else {
        FindCandidates(present);
        // Each candidate is written, the lower index first, and kept only when it touches: a
        // branch here would be a coin toss. A candidate's entries lie anywhere in the list, so
        // those of a later candidate are asked for ahead: far ahead, as a test takes only a few
        // instructions and a field too large for the nearest caches waits on the shared one.
        const std::span<const PairGrid::Pair> pairs = candidates.pairs();
        constexpr size_t Ahead = 32;
        found.resize(pairs.size());
        size_t kept = 0;
        for (size_t k = 0; k < pairs.size(); ++k) {
            if (k + Ahead < pairs.size()) {
                __builtin_prefetch(&entries[pairs[k + Ahead].first]);
                __builtin_prefetch(&entries[pairs[k + Ahead].second]);
            }
            const auto [i, j] = pairs[k];
            const uint32_t first = std::min(i, j), second = std::max(i, j);
            found[kept] = uint64_t(first) << 32 | second;
            kept += Touching(entries[first], entries[second]);
        }
        found.resize(kept);
    }
    // The entries are in dispatch order, so the order of index pairs is the order of contacts.
    SortFound();
    // The contacts in key order, as was the last step's list: one walk beside it gives the calls in
    // dispatch order, an ended contact's exit coming before the contacts that sort after it.
    current.clear();
    calls.clear();
    size_t p = 0;
    // An exit's sides are found by reading them: its colliders may have gone since.
    const auto end = [&](const Contact& ended) {
        calls.push_back(
            {.event = Event::Exit, .a = ended.a, .b = ended.b, .objectA = ended.objectA, .objectB = ended.objectB});
    };
    // The pairs go by their first entry, which skips ahead, and the second lies anywhere: both
    // entries, then the takers noted on both colliders, are asked for some pairs ahead.
    constexpr size_t Ahead = 8;
    for (size_t k = 0; k < found.size(); ++k) {
        if (k + 2 * Ahead < found.size()) {
            __builtin_prefetch(&entries[found[k + 2 * Ahead] >> 32]);
            __builtin_prefetch(&entries[found[k + 2 * Ahead] & 0xffffffffu]);
        }
        if (k + Ahead < found.size()) {
            const uint64_t ahead = found[k + Ahead];
            __builtin_prefetch(&entries[ahead >> 32].collider->noted);
            __builtin_prefetch(&entries[ahead & 0xffffffffu].collider->noted);
        }
        const uint64_t pair = found[k];
        const uint32_t i = pair >> 32, j = pair & 0xffffffffu;
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        const Contact& contact = current.emplace_back(Contact{{a.order, b.order, uint64_t(a.stamp) << 32 | b.stamp},
                                                              a.collider,
                                                              b.collider,
                                                              a.object,
                                                              b.object,
                                                              a.takesStay || b.takesStay});
        const Collider2D::NotedTakers& notedA = a.collider->noted;
        const Collider2D::NotedTakers& notedB = b.collider->noted;
        for (; p < previous.size() && previous[p].key < contact.key; ++p)
            end(previous[p]);
        const bool begins = p == previous.size() || contact.key < previous[p].key;
        p += !begins;
        calls.push_back({.event = begins ? Event::Enter : Event::Stay,
                         .reachA = static_cast<Reach>(begins ? notedA.enter : notedA.stay),
                         .reachB = static_cast<Reach>(begins ? notedB.enter : notedB.stay),
                         .wanted = begins || contact.takesStay,
                         .a = a.collider,
                         .b = b.collider,
                         .objectA = a.object,
                         .objectB = b.object,
                         .takerA = notedA.taker,
                         .takerB = notedB.taker});
    }
    for (; p < previous.size(); ++p)
        end(previous[p]);
    previous.swap(current);
    return calls;
}

uint32_t Physics2D::Gather() {
    entries.clear();
    for (LayerBoxes& layer : layerBoxes) {
        layer.boxes.clear();
        layer.entries.clear();
        layer.built = false;
    }
    boxes.clear();
    layerSizes.fill(0);
    // Only the boxes of the search the last step chose: the choice seldom changes, and both find
    // the same contacts.
    const bool byLayer = searchedByLayer;
    const uint64_t changes = Engine::Current().lifeCycle().componentChanges();
    const bool recheck = changes != notedChanges;
    notedChanges = changes;
    uint32_t present = 0;
    const size_t count = colliders.size();
    constexpr size_t Ahead = 8;
    for (size_t k = 0; k < count; ++k) {
        if (k + Ahead < count) {
            const Listed& ahead = colliders[k + Ahead];
            PrefetchStepValues(*ahead.collider);
            PrefetchObjectState(ahead.object);
            PrefetchTransformPlacement(ahead.transform);
        }
        const Listed& listed = colliders[k];
        Collider2D* c = listed.collider;
        GameObject* object = listed.object;
        // What the calls of its contacts will reach, checked against the object's bits (on the line
        // read here anyway) only once a component was added or went since the last step.
        if (recheck) Note(*c, *object);
        // A listed collider is enabled: switched off, it leaves the list in its OnDisable. So only
        // its own values are read, not its component part.
        if (!object->activeInHierarchy()) continue;
        // Circles, nearly every collider, take their shape inline; the rest by their kind.
        const Shape2D shape = c->kind == Shape2D::Kind::Circle
                                  ? static_cast<const CircleCollider2D*>(c)->ShapeOn(*listed.transform)
                                  : c->WorldShapeOn(*listed.transform);
        const Aabb box = shape.Bounds();
        if (!Finite(box)) continue;
        const int layer = std::clamp(object->layer, 0, LayerCount - 1);
        const uint32_t stamp = c->generation() << 5 | static_cast<uint32_t>(layer);
        if (byLayer) {
            layerBoxes[layer].boxes.push_back(box);
            layerBoxes[layer].entries.push_back(static_cast<uint32_t>(entries.size()));
        } else {
            boxes.push_back(box);
        }
        ++layerSizes[layer];
        present |= 1u << layer;
        entries.push_back({c, object, listed.order, stamp, c->isTrigger, object->takesTriggerStay(), shape});
    }
    return present;
}

void Physics2D::FindCandidates(uint32_t present) {
    candidates.Clear();
    // The pairs of boxes on layers that meet, against all pairs.
    double meeting = 0;
    for (uint32_t left = present; left != 0; left &= left - 1) {
        const int a = std::countr_zero(left);
        const auto count = static_cast<double>(layerSizes[a]);
        for (uint32_t partners = meets[a] & present & ~((1u << a) - 1); partners != 0; partners &= partners - 1) {
            const int b = std::countr_zero(partners);
            meeting += a == b ? count * (count - 1) / 2 : count * static_cast<double>(layerSizes[b]);
        }
    }
    const auto all = static_cast<double>(entries.size());
    const bool gatheredByLayer = searchedByLayer;
    searchedByLayer = meeting <= all * (all - 1) / 4;
    if (!searchedByLayer) {
        if (gatheredByLayer) {
            for (const Entry& e : entries)
                boxes.push_back(e.shape.Bounds());
        }
        wholeGrid.Build(boxes);
        wholeGrid.FindPairs(candidates);
        return;
    }
    if (!gatheredByLayer) {
        for (uint32_t i = 0; i < entries.size(); ++i) {
            LayerBoxes& layer = layerBoxes[entries[i].layer()];
            layer.boxes.push_back(boxes[i]);
            layer.entries.push_back(i);
        }
    }
    for (uint32_t left = present; left != 0; left &= left - 1) {
        const int a = std::countr_zero(left);
        // The layers from a on that are on the field and meet a, so each pair of layers once.
        for (uint32_t partners = meets[a] & present & ~((1u << a) - 1); partners != 0; partners &= partners - 1) {
            const int b = std::countr_zero(partners);
            if (a == b) {
                Grid(layerBoxes[a]).FindPairs(candidates);
                continue;
            }
            const bool aSmaller = layerSizes[a] <= layerSizes[b];
            const LayerBoxes& query = layerBoxes[aSmaller ? a : b];
            const PairGrid& grid = Grid(layerBoxes[aSmaller ? b : a]);
            for (size_t k = 0; k < query.boxes.size(); ++k)
                grid.FindOverlaps(query.boxes[k], query.entries[k], candidates);
        }
    }
}

void Physics2D::Note(Collider2D& collider, const GameObject& object) {
    const GameObject::TriggerSlots& slots = object.triggerSlots();
    const uint32_t key = uint32_t(slots.enter) | uint32_t(slots.stay) << 8 | uint32_t(slots.exit) << 16;
    if (key != collider.noted.slots) NoteTakers(collider, object, key);
}

void Physics2D::NoteTakers(Collider2D& collider, const GameObject& object, uint32_t key) {
    const GameObject::TriggerSlots& slots = object.triggerSlots();
    Component* taker = OneTaker(object, static_cast<std::uint8_t>(slots.enter | slots.stay | slots.exit));
    collider.noted = {taker, key, static_cast<std::uint8_t>(ReachOf(slots.enter, taker, false)),
                      static_cast<std::uint8_t>(ReachOf(slots.stay, taker, object.triggerStayTag() != nullptr))};
}

PairGrid& Physics2D::Grid(LayerBoxes& layer) {
    if (!layer.built) layer.grid.Build(layer.boxes, layer.entries);
    layer.built = true;
    return layer.grid;
}

void Physics2D::SortFound() {
    // Stable counting passes over the two indices packed into one key (the first above the second),
    // a digit of at most 11 bits a pass from the lowest: a comparison sort of pairs in no order
    // spends most of its time in branches it cannot predict, and passes by whole indices would clear
    // and sum bucket arrays as long as the entries, however few the contacts. The buckets of a pass
    // stay in the nearest cache: a field of 2,000 colliders takes two passes of 11 bits, one of
    // 20,000 three of 10. Fewer pairs than an eighth of a pass's buckets, as a battle's few dozen
    // are, cost less to compare than the buckets cost to clear and sum.
    if (found.empty()) return;
    const int indexBits = std::max(1, static_cast<int>(std::bit_width(entries.size() - 1)));
    constexpr int MostDigitBits = 11;
    const int passes = (2 * indexBits + MostDigitBits - 1) / MostDigitBits;
    const int digitBits = (2 * indexBits + passes - 1) / passes;
    if (found.size() < (size_t(1) << digitBits) / 8) {
        std::sort(found.begin(), found.end());
        return;
    }
    const uint64_t second = (uint64_t(1) << indexBits) - 1;
    for (uint64_t& pair : found)
        pair = (pair >> 32) << indexBits | (pair & 0xffffffffu);
    const uint64_t digit = (uint64_t(1) << digitBits) - 1;
    sorting.resize(found.size());
    for (int shift = 0; shift < 2 * indexBits; shift += digitBits) {
        buckets.assign(size_t(1) << digitBits, 0);
        for (const uint64_t key : found)
            ++buckets[key >> shift & digit];
        uint32_t start = 0;
        for (uint32_t& bucket : buckets)
            start += std::exchange(bucket, start);
        for (const uint64_t key : found)
            sorting[buckets[key >> shift & digit]++] = key;
        found.swap(sorting);
    }
    for (uint64_t& key : found)
        key = (key >> indexBits) << 32 | (key & second);
}

std::vector<std::pair<Collider2D*, Collider2D*>> Physics2D::Contacts() const {
    const auto gone = [&](const Collider2D* c) {
        return std::find(forgotten.begin(), forgotten.end(), c) != forgotten.end();
    };
    std::vector<std::pair<Collider2D*, Collider2D*>> pairs;
    for (const Contact& c : previous)
        if (!gone(c.a) && !gone(c.b)) pairs.emplace_back(c.a, c.b);
    return pairs;
}

void Physics2D::Step(bool allPairs) {
    const LifeCycle& life = Engine::Current().lifeCycle();
    const uint64_t changesAtStart = life.componentChanges();
    // The calls are taken out of the list the search fills, so a callback that searches again
    // leaves them as they are; the list gets the buffer of the last step's calls in exchange.
    FindContacts(allPairs);
    dispatching.swap(calls);
    std::erase_if(dispatching, [](const Call& c) { return !c.wanted; });
    // A call whose sides' takers were noted reads only those components. Any other reads each side's
    // object, then the object's slots and the components in them, all lying wherever they were made:
    // they are asked for in that order, a few calls further ahead each. An exit's colliders may have
    // been switched off, so they are read too.
    const uint64_t leavesAtStart = leaves;
    constexpr size_t Ahead = 4;
    const size_t count = dispatching.size();
    for (size_t k = 0; k < count; ++k) {
        if (k + 3 * Ahead < count) {
            const Call& ahead = dispatching[k + 3 * Ahead];
            if (ahead.reachA == Reach::Full) PrefetchObject(ahead.objectA);
            if (ahead.reachB == Reach::Full) PrefetchObject(ahead.objectB);
            if (ahead.event == Event::Exit) {
                PrefetchTwoLines(ahead.a);
                PrefetchTwoLines(ahead.b);
            }
        }
        if (k + 2 * Ahead < count) {
            const Call& ahead = dispatching[k + 2 * Ahead];
            if (ahead.reachA == Reach::Full) PrefetchSlots(ahead.event, *ahead.objectA, *ahead.objectB);
            if (ahead.reachB == Reach::Full) PrefetchSlots(ahead.event, *ahead.objectB, *ahead.objectA);
            if (ahead.reachA == Reach::One) PrefetchTwoLines(ahead.takerA);
            if (ahead.reachB == Reach::One) PrefetchTwoLines(ahead.takerB);
        }
        if (k + Ahead < count) {
            const Call& ahead = dispatching[k + Ahead];
            if (ahead.reachA == Reach::Full) PrefetchReceivers(ahead.event, *ahead.objectA, *ahead.objectB);
            if (ahead.reachB == Reach::Full) PrefetchReceivers(ahead.event, *ahead.objectB, *ahead.objectA);
        }
        const Call& call = dispatching[k];
        // The colliders of an enter or a stay were enabled when the step began, and one switched
        // off since has left the list.
        const bool trusted = call.event != Event::Exit && leaves == leavesAtStart;
        Dispatch(call, trusted, trusted && life.componentChanges() == changesAtStart, life);
    }
}

void Physics2D::Dispatch(const Call& call, bool trusted, bool noted, const LifeCycle& life) {
    // Each event's hook, and whether a component's class declares it: the others are not called.
    struct EventHook {
        void (Component::*hook)(Collider2D&);
        bool Component::DeclaredHooks::*declared;
    };
    static constexpr EventHook Hooks[] = {{&Component::OnTriggerEnter2D, &Component::DeclaredHooks::triggerEnter},
                                          {&Component::OnTriggerStay2D, &Component::DeclaredHooks::triggerStay},
                                          {&Component::OnTriggerExit2D, &Component::DeclaredHooks::triggerExit}};
    const auto [hook, declared] = Hooks[static_cast<int>(call.event)];
    // A callback that switches a collider off takes it off the list, which ends the trust; one that
    // adds or destroys a component ends what was noted.
    const uint64_t leavesAtCall = leaves;
    const uint64_t changesAtCall = life.componentChanges();
    const auto invoke = [&](Component& component, const GameObject& object, Collider2D& other) {
        try {
            (component.*hook)(other);
        } catch (const std::exception& e) {
            Debug::LogException(e, "trigger callback on '" + object.name + "'");
        }
        trusted = trusted && leaves == leavesAtCall;
        noted = noted && trusted && life.componentChanges() == changesAtCall;
    };
    struct Side {
        Collider2D* receiver;
        GameObject* object;
        Collider2D* other;
        GameObject* otherObject;
        Reach reach;
        Component* taker;
    };
    const Side sides[] = {{call.a, call.objectA, call.b, call.objectB, call.reachA, call.takerA},
                          {call.b, call.objectB, call.a, call.objectA, call.reachB, call.takerB}};
    for (const auto& [receiver, object, other, otherObject, reach, taker] : sides) {
        // What was noted is what reading the object would find: the receiver is live (it is still
        // listed, so enabled on an active object), and its takers are the noted ones.
        if (noted && reach != Reach::Full) {
            if (reach == Reach::One) invoke(*taker, *object, *other);
            continue;
        }
        // A stay limited to a tag does nothing for another object: checked before the side's calls,
        // so a side that nothing would reach reads no component.
        if (call.event == Event::Stay && !StayReaches(*object, *otherObject)) continue;
        // By slot, so that a component added by a callback is not called in this step; only the
        // slots whose components take the message. Only a callback can switch the receiver off, so
        // its state is read again after each.
        const std::uint8_t bits = TakerBits(call.event, *object);
        const int slots = object->componentSlotCount();
        bool live = (trusted || receiver->enabled()) && object->activeInHierarchy();
        for (int slot = GameObject::TriggerSlots::Next(bits, 0, slots); slot < slots && live;
             slot = GameObject::TriggerSlots::Next(bits, slot + 1, slots)) {
            Component* component = object->ComponentAt(slot);
            // The last bit stands for every later slot, whose components are asked one by one.
            if (!component || (slot >= GameObject::TriggerSlots::Last && !(component->declaredHooks().*declared)))
                continue;
            invoke(*component, *object, *other);
            live = (trusted || receiver->enabled()) && object->activeInHierarchy();
        }
    }
}

} // namespace engine
