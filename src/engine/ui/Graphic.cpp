/*
 * Looks up a graphic's rectangle and canvas through its object, and tests screen points against
 * that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

// An object without a rectangle is never hit. Masks and `raycastTarget` are not considered here.
bool Graphic::Raycast(Vector2 screen, const Camera* camera) const {
    const RectTransform* rect = rectTransform();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, camera);
}

} // namespace engine
