#include "engine/physics/Physics2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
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

void Physics2D::Register(Collider2D& collider) {
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    std::erase(colliders, &collider);
}

void Physics2D::Forget(Collider2D& collider) {
    Unregister(collider);
    std::erase_if(previous, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
}

void Physics2D::Consider(const Entry& x, const Entry& y) {
    if (x.object == y.object || !(x.trigger || y.trigger) || !LayersMeet(x.layer, y.layer)) return;
    if (!x.shape.Overlaps(y.shape)) return;
    const bool xFirst = std::pair(x.object, x.serial) < std::pair(y.object, y.serial);
    const Entry& a = xFirst ? x : y;
    const Entry& b = xFirst ? y : x;
    current.push_back(
        {{uint64_t(a.object) << 32 | b.object, uint64_t(a.serial) << 32 | b.serial, uint64_t(a.stamp) << 32 | b.stamp},
         a.collider,
         b.collider});
}

const std::vector<Physics2D::Call>& Physics2D::FindContacts(bool allPairs) {
    entries.clear();
    boxes.clear();
    for (Collider2D* c : colliders) {
        GameObject* object = c->gameObject();
        if (!c->enabled() || !object->activeInHierarchy()) continue;
        const Shape2D shape = c->WorldShape();
        const Aabb box = shape.Bounds();
        if (!Finite(box)) continue;
        const int layer = std::clamp(object->layer, 0, LayerCount - 1);
        const uint32_t stamp = c->generation() << 5 | static_cast<uint32_t>(layer);
        entries.push_back(
            {c, object->GetInstanceID(), static_cast<uint32_t>(c->serial()), stamp, layer, c->isTrigger, shape});
        boxes.push_back(box);
    }

    current.clear();
    if (allPairs) {
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j)
                Consider(entries[i], entries[j]);
    } else {
        grid.FindPairs(boxes, candidates);
        for (const auto& [i, j] : candidates)
            Consider(entries[i], entries[j]);
    }
    std::sort(current.begin(), current.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // Both lists are in key order: one walk gives the calls in dispatch order.
    calls.clear();
    size_t p = 0, c = 0;
    while (p < previous.size() || c < current.size()) {
        if (c == current.size() || (p < previous.size() && previous[p].key < current[c].key)) {
            calls.push_back({Event::Exit, previous[p].a, previous[p].b});
            ++p;
        } else if (p == previous.size() || current[c].key < previous[p].key) {
            calls.push_back({Event::Enter, current[c].a, current[c].b});
            ++c;
        } else {
            calls.push_back({Event::Stay, current[c].a, current[c].b});
            ++p;
            ++c;
        }
    }
    previous.swap(current);
    return calls;
}

std::vector<std::pair<Collider2D*, Collider2D*>> Physics2D::Contacts() const {
    std::vector<std::pair<Collider2D*, Collider2D*>> pairs;
    for (const Contact& c : previous)
        pairs.emplace_back(c.a, c.b);
    return pairs;
}

void Physics2D::Step(bool allPairs) {
    // Calls are copied: a callback may enable colliders or destroy objects, which edits the lists.
    dispatching = FindContacts(allPairs);
    for (const Call& call : dispatching)
        Dispatch(call);
}

void Physics2D::Dispatch(const Call& call) {
    static constexpr void (Component::*Hooks[])(Collider2D&) = {
        &Component::OnTriggerEnter2D, &Component::OnTriggerStay2D, &Component::OnTriggerExit2D};
    const auto hook = Hooks[static_cast<int>(call.event)];
    const std::pair<Collider2D*, Collider2D*> sides[] = {{call.a, call.b}, {call.b, call.a}};
    for (const auto& [receiver, other] : sides) {
        GameObject* object = receiver->gameObject();
        // By slot, so that a component added by a callback is not called in this step.
        const int slots = object->componentSlotCount();
        for (int slot = 0; slot < slots; ++slot) {
            Component* component = object->ComponentAt(slot);
            if (!receiver->enabled() || !object->activeInHierarchy()) break;
            if (!component || component == object->transform()) continue;
            try {
                (component->*hook)(*other);
            } catch (const std::exception& e) {
                Debug::LogException(e, "trigger callback on '" + object->name + "'");
            }
        }
    }
}

} // namespace engine
