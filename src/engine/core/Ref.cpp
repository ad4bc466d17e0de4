#include "engine/core/Ref.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace detail {
thread_local const CloneMap* activeCloneMap = nullptr;
} // namespace detail

GameObject* RefBase::object() const {
    if (id == 0) return nullptr;
    Engine* engine = Engine::CurrentOrNull();
    ObjectRegistry* registry = engine ? engine->objectsOrNull() : nullptr;
    return registry ? registry->Resolve(slot, id) : nullptr;
}

Component* RefBase::component() const {
    GameObject* o = object();
    return o ? o->ComponentAt(componentSlot) : nullptr;
}

void RefBase::BindObject(const GameObject* target) {
    if (!target || target->GetInstanceID() == 0) return;
    slot = target->slot_;
    id = target->GetInstanceID();
    componentSlot = -1;
}

void RefBase::BindComponent(const Component* target) {
    if (!target || !target->gameObject()) return;
    BindObject(target->gameObject());
    componentSlot = target->slot();
}

void RefBase::Remap() {
    auto it = detail::activeCloneMap->find(id);
    if (it == detail::activeCloneMap->end()) return;
    slot = it->second->slot_;
    id = it->second->GetInstanceID();
}

} // namespace engine
