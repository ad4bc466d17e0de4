#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::ShapeOn(const Transform& own) const {
    const Transform* t = &own;
    // Most circles sit on their object's origin: its position needs no turn or scale.
    const Vector3 center = offset.x == 0 && offset.y == 0 ? t->position() : t->TransformPoint(Vector3(offset));
    const Vector3 scale = t->lossyScale();
    return Shape2D::Circle(center.x, center.y, radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

} // namespace engine
