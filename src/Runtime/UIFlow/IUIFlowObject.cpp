/*
 * Finds a screen's scene object by casting the screen across to the engine component it also is.
 */
#include "Runtime/UIFlow/IUIFlowObject.h"

#include "engine/core/Component.h"

namespace KesUtil::UIFlow {

engine::GameObject* IUIFlowObject::SceneObject() const {
    const auto* component = dynamic_cast<const engine::Component*>(this);
    return component ? component->gameObject() : nullptr;
}

} // namespace KesUtil::UIFlow
