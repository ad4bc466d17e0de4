/*
 * Fills handles with a target's table slot and instance id, and redirects them to the copies while
 * objects are being cloned.
 */
#include "engine/core/Ref.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace detail {
thread_local const CloneMap* activeCloneMap = nullptr;
const ObjectTable noObjects;
// Starts at the empty table rather than null, so a look-up needs no null check.
std::atomic<const ObjectTable*> liveObjects{&noObjects};
} // namespace detail

void RefBase::BindObject(const GameObject* target) {
    if (!target || target->GetInstanceID() == 0) return;
    slot = target->slot_;
    id = target->GetInstanceID();
    componentSlot = -1;
}

void RefBase::BindComponent(const Component* target) {
    if (!target || !target->gameObject()) return;
    BindObject(target->gameObject());
    // Must follow BindObject, which resets the component slot to -1.
    componentSlot = target->slot();
}

void RefBase::Remap() {
    auto it = detail::activeCloneMap->find(id);
    // A target outside the copied objects is not in the map, so the handle keeps pointing at the
    // original.
    if (it == detail::activeCloneMap->end()) return;
    slot = it->second->slot_;
    id = it->second->GetInstanceID();
}

} // namespace engine
