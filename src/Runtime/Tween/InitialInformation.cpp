#include "Runtime/Tween/InitialInformation.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace KesUtil::Tween {

void InitialInformation::Apply() {
    engine::GameObject* target = TargetObject.get();
    if (target == nullptr) {
        return;
    }
    engine::Transform& transform = *target->transform();
    const engine::Vector3 xyz{Value.x, Value.y, Value.z};
    switch (Type) {
    case InitialType::Position:
        transform.SetPosition(xyz);
        break;
    case InitialType::LocalPosition:
        transform.SetLocalPosition(xyz);
        break;
    case InitialType::Size:
        if (engine::RectTransform* rect = target->rectTransform()) {
            rect->SetSizeDelta({Value.x, Value.y});
        }
        break;
    case InitialType::Rotate:
        transform.SetEulerAngles(xyz);
        break;
    case InitialType::Scale:
        transform.SetLocalScale(xyz);
        break;
    case InitialType::Enable:
        target->SetActive(Value.x > 0);
        break;
    default:
        break;
    }
}

} // namespace KesUtil::Tween
