/*
 * Writes one stored starting value to its target object, with Type choosing the property and how
 * Value is read. Positions, rotation and scale go to the transform; size, colour, alpha and text
 * go to a component and are skipped when the object has none. A target that is gone, or a type
 * without a case, changes nothing.
 */
#include "Runtime/Tween/InitialInformation.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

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
        if (engine::RectTransform* rect = GetObject<engine::RectTransform>()) {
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
        // Value.x serves as a flag: 1 activates the object, 0 or a negative number deactivates it.
        target->SetActive(Value.x > 0);
        break;
    case InitialType::UIColor:
        if (engine::Graphic* graphic = GetObject<engine::Graphic>()) {
            graphic->color = {Value.x, Value.y, Value.z, Value.w};
        }
        break;
    case InitialType::UIAlpha:
        if (engine::Graphic* graphic = GetObject<engine::Graphic>()) {
            // The alpha is read from x, not from w as for UIColor, and the graphic's red, green
            // and blue stay as they are.
            graphic->color.a = Value.x;
        }
        break;
    case InitialType::UIText:
        if (engine::Text* text = GetObject<engine::Text>()) {
            text->text = StringValue;
        }
        break;
    default:
        break;
    }
}

} // namespace KesUtil::Tween
