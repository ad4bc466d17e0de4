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
    // A slot whose id matches holds its live object (a freed slot's id is 0, which no handle holds),
    // so only the component's slot is left to check; -1 (a handle to an object) reads as past the end.
    GameObject* o = object();
    if (!o) return nullptr;
    const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(componentSlot));
    return at < o->components_.size() ? o->components_[at].get() : nullptr;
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
