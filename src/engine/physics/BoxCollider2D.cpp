/*
 * Places a box collider in the world from its offset, size and transform.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

Shape2D BoxCollider2D::ShapeOn(const Transform& own) const {
    const Transform* t = &own;
    const Vector3 center = t->TransformPoint(Vector3(offset));
    const Vector3 scale = t->lossyScale();
    // Shape2D::Box gets half sizes: size 2 at world scale 3 passes 3.
    return Shape2D::Box(center.x, center.y, size.x * scale.x / 2, size.y * scale.y / 2,
                        t->eulerAngles().z * Mathf::Deg2Rad);
}

} // namespace engine
