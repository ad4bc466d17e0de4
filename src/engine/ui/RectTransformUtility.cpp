/*
 * Projects screen points onto a rectangle's plane, tests hits and measures the bounds of a
 * hierarchy. The hit test relies on the local conversion, which relies on the world one, and a
 * failure travels back as false. With a null camera, screen and world coordinates are taken as the
 * same.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    world = Vector3::zero;
    const Vector3 normal = rect.rotation() * Vector3::forward;
    const Vector3 origin =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3(screen.x, screen.y, 0);
    // A plane seen edge-on never meets a ray along z, and the division below would blow up.
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves for the distance along world z to the plane: an unrotated rectangle at z 5 and an
    // origin at z 0 give 5.
    const float along = Vector3::Dot(rect.position() - origin, normal) / normal.z;
    world = {origin.x, origin.y, origin.z + along};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    local = Vector2::zero;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    // The world point lies in the rectangle's plane, so dropping the local z loses nothing.
    local = rect.InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    const Rect r = rect.rect();
    // Both edges count, so that a point on a shared border hits the front rectangle.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return world;
    return camera->WorldToScreenPoint(world);
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child) {
    constexpr float Big = std::numeric_limits<float>::max();
    // Starts inverted, so the first corner replaces both limits.
    Vector3 low(Big, Big, Big), high(-Big, -Big, -Big);
    bool any = false;
    child.gameObject()->VisitHierarchy(true, [&](GameObject& o) {
        const RectTransform* rect = o.rectTransform();
        if (!rect) return true;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Rotation relative to the root can make any corner the extreme one, so all four are
        // converted.
        for (const Vector3& c : corners) {
            const Vector3 p = root.InverseTransformPoint(c);
            low = Vector3::Min(low, p);
            high = Vector3::Max(high, p);
        }
        any = true;
        return true;
    });
    Bounds bounds;
    // If no rectangle was found the limits are still inverted, so the default bounds are returned
    // instead.
    if (any) bounds.SetMinMax(low, high);
    return bounds;
}

// Measures the hierarchy in its own top object's local space.
Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& transform) {
    return CalculateRelativeRectTransformBounds(transform, transform);
}

} // namespace engine
