#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

// Screen points and rectangles. `camera` is the canvas's camera, none for an overlay canvas (whose
// world units are screen pixels).
class RectTransformUtility {
public:
    // The screen point on the plane of `rect`, in world space; false and zero when the plane is
    // seen edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // The same in `rect`'s local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // The box around `child` and every rectangle under it, in `root`'s local space.
    static Bounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child);
    static Bounds CalculateRelativeRectTransformBounds(const Transform& transform);
};

} // namespace engine
