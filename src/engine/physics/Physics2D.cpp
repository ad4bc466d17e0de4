#include "engine/physics/Physics2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <iterator>
#include <span>
#include <string>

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

// The colliders, their objects and their transforms lie wherever they were made, so a step over
// many of them would wait on memory at each one in turn: the lines a step reads are asked for some
// colliders ahead, so that the loads of several colliders overlap.
void Prefetch(const void* at) {
    __builtin_prefetch(at);
    __builtin_prefetch(static_cast<const char*>(at) + 64);
}

// A game object's state is its last members; its first line (the name) is not read by a step.
void PrefetchObject(const GameObject* object) {
    const char* end = reinterpret_cast<const char*>(object) + sizeof(GameObject);
    __builtin_prefetch(end - 64);
    __builtin_prefetch(end - 1);
}

// A transform's cached world placement lies at its end, its local placement (read when a move made
// the cache stale) at its start: every line of it.
void PrefetchTransform(const Transform* transform) {
    const char* at = reinterpret_cast<const char*>(transform);
    for (size_t offset = 0; offset < sizeof(Transform); offset += 64)
        __builtin_prefetch(at + offset);
    __builtin_prefetch(at + sizeof(Transform) - 1);
}

// The components a call may reach: not the transform, which takes no trigger messages, and none
// for a stay on an object that takes no stays.
void PrefetchReceivers(Physics2D::Event event, const GameObject& object) {
    if (event == Physics2D::Event::Stay && !object.takesTriggerStay()) return;
    const int slots = object.componentSlotCount();
    for (int slot = 0; slot < slots; ++slot) {
        const Component* component = object.ComponentAt(slot);
        if (component != object.transform()) Prefetch(component);
    }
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
        // Merged into a kept buffer: an in-place merge would allocate one on every step.
        merging.resize(colliders.size() + joining.size());
        std::merge(colliders.begin(), colliders.end(), joining.begin(), joining.end(), merging.begin(), byOrder);
        colliders.swap(merging);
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
        // those of a later candidate are asked for ahead.
        const std::span<const PairGrid::Pair> pairs = candidates.pairs();
        constexpr size_t Ahead = 8;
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
    current.clear();
    for (const uint64_t pair : found) {
        const Entry& a = entries[pair >> 32];
        const Entry& b = entries[pair & 0xffffffffu];
        current.push_back({{a.order, b.order, uint64_t(a.stamp) << 32 | b.stamp},
                           a.collider,
                           b.collider,
                           a.takesStay || b.takesStay});
    }

    // Both lists are in key order: one walk gives the calls in dispatch order.
    calls.clear();
    size_t p = 0, c = 0;
    while (p < previous.size() || c < current.size()) {
        if (c == current.size() || (p < previous.size() && previous[p].key < current[c].key)) {
            calls.push_back({Event::Exit, previous[p].a, previous[p].b, true});
            ++p;
        } else if (p == previous.size() || current[c].key < previous[p].key) {
            calls.push_back({Event::Enter, current[c].a, current[c].b, true});
            ++c;
        } else {
            calls.push_back({Event::Stay, current[c].a, current[c].b, current[c].takesStay});
            ++p;
            ++c;
        }
    }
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
    uint32_t present = 0;
    const size_t count = colliders.size();
    constexpr size_t Ahead = 8;
    for (size_t k = 0; k < count; ++k) {
        if (k + Ahead < count) {
            const Listed& ahead = colliders[k + Ahead];
            Prefetch(ahead.collider);
            PrefetchObject(ahead.object);
            PrefetchTransform(ahead.transform);
        }
        Collider2D* c = colliders[k].collider;
        const GameObject* object = colliders[k].object;
        if (!c->enabled() || !object->activeInHierarchy()) continue;
        const Shape2D shape = c->WorldShape();
        const Aabb box = shape.Bounds();
        if (!Finite(box)) continue;
        const int layer = std::clamp(object->layer, 0, LayerCount - 1);
        const uint32_t stamp = c->generation() << 5 | static_cast<uint32_t>(layer);
        boxes.push_back(box);
        layerBoxes[layer].boxes.push_back(box);
        layerBoxes[layer].entries.push_back(static_cast<uint32_t>(entries.size()));
        present |= 1u << layer;
        entries.push_back({c, colliders[k].order, stamp, layer, c->isTrigger, object->takesTriggerStay(), shape});
    }
    return present;
}

void Physics2D::FindCandidates(uint32_t present) {
    candidates.Clear();
    // The pairs of boxes on layers that meet, against all pairs.
    double meeting = 0;
    for (uint32_t left = present; left != 0; left &= left - 1) {
        const int a = std::countr_zero(left);
        const auto count = static_cast<double>(layerBoxes[a].boxes.size());
        for (uint32_t partners = meets[a] & present & ~((1u << a) - 1); partners != 0; partners &= partners - 1) {
            const int b = std::countr_zero(partners);
            meeting += a == b ? count * (count - 1) / 2 : count * static_cast<double>(layerBoxes[b].boxes.size());
        }
    }
    const auto all = static_cast<double>(boxes.size());
    if (meeting > all * (all - 1) / 4) {
        wholeGrid.Build(boxes);
        wholeGrid.FindPairs(candidates);
        return;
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
            const bool aSmaller = layerBoxes[a].boxes.size() <= layerBoxes[b].boxes.size();
            const LayerBoxes& query = layerBoxes[aSmaller ? a : b];
            const PairGrid& grid = Grid(layerBoxes[aSmaller ? b : a]);
            for (size_t k = 0; k < query.boxes.size(); ++k)
                grid.FindOverlaps(query.boxes[k], query.entries[k], candidates);
        }
    }
}

PairGrid& Physics2D::Grid(LayerBoxes& layer) {
    if (!layer.built) layer.grid.Build(layer.boxes, layer.entries);
    layer.built = true;
    return layer.grid;
}

void Physics2D::SortFound() {
    // Two stable counting passes, by j and then by i: a comparison sort of pairs in no order
    // spends most of its time in branches it cannot predict.
    sorting.resize(found.size());
    auto pass = [&](const std::vector<uint64_t>& from, std::vector<uint64_t>& to, int shift) {
        buckets.assign(entries.size() + 1, 0);
        for (const uint64_t pair : from)
            ++buckets[(pair >> shift & 0xffffffffu) + 1];
        for (size_t k = 1; k < buckets.size(); ++k)
            buckets[k] += buckets[k - 1];
        for (const uint64_t pair : from)
            to[buckets[pair >> shift & 0xffffffffu]++] = pair;
    };
    pass(found, sorting, 0);
    pass(sorting, found, 32);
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
    // Calls are copied: a callback may enable colliders or destroy objects, which edits the lists.
    const std::vector<Call>& calls = FindContacts(allPairs);
    dispatching.clear();
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(dispatching), [](const Call& c) { return c.wanted; });
    // A call reads each side's collider, then its object, then the object's components, all lying
    // wherever they were made: they are asked for in that order, a few calls further ahead each.
    constexpr size_t Ahead = 4;
    const size_t count = dispatching.size();
    for (size_t k = 0; k < count; ++k) {
        if (k + 3 * Ahead < count) {
            Prefetch(dispatching[k + 3 * Ahead].a);
            Prefetch(dispatching[k + 3 * Ahead].b);
        }
        if (k + 2 * Ahead < count) {
            PrefetchObject(dispatching[k + 2 * Ahead].a->gameObject());
            PrefetchObject(dispatching[k + 2 * Ahead].b->gameObject());
        }
        if (k + Ahead < count) {
            PrefetchReceivers(dispatching[k + Ahead].event, *dispatching[k + Ahead].a->gameObject());
            PrefetchReceivers(dispatching[k + Ahead].event, *dispatching[k + Ahead].b->gameObject());
        }
        Dispatch(dispatching[k]);
    }
}

void Physics2D::Dispatch(const Call& call) {
    // Each event's hook, and whether a component's class declares it: the others are not called.
    struct EventHook {
        void (Component::*hook)(Collider2D&);
        bool Component::DeclaredHooks::*declared;
    };
    static constexpr EventHook Hooks[] = {{&Component::OnTriggerEnter2D, &Component::DeclaredHooks::triggerEnter},
                                          {&Component::OnTriggerStay2D, &Component::DeclaredHooks::triggerStay},
                                          {&Component::OnTriggerExit2D, &Component::DeclaredHooks::triggerExit}};
    const auto [hook, declared] = Hooks[static_cast<int>(call.event)];
    const std::pair<Collider2D*, Collider2D*> sides[] = {{call.a, call.b}, {call.b, call.a}};
    for (const auto& [receiver, other] : sides) {
        GameObject* object = receiver->gameObject();
        // A stay reaches only an object that was ever given a component declaring it.
        if (call.event == Event::Stay && !object->takesTriggerStay()) continue;
        // No transform class declares trigger messages, so the transform is passed by without
        // reading it.
        const Transform* transform = object->transform();
        // By slot, so that a component added by a callback is not called in this step. Only a
        // callback can switch the receiver off, so its state is read again after each.
        const int slots = object->componentSlotCount();
        bool live = receiver->enabled() && object->activeInHierarchy();
        for (int slot = 0; slot < slots && live; ++slot) {
            Component* component = object->ComponentAt(slot);
            if (!component || component == transform || !(component->declaredHooks().*declared)) continue;
            try {
                (component->*hook)(*other);
            } catch (const std::exception& e) {
                Debug::LogException(e, "trigger callback on '" + object->name + "'");
            }
            live = receiver->enabled() && object->activeInHierarchy();
        }
    }
}

} // namespace engine
