/*
 * Reads a unit's position from its transform, so no copy is kept.
 */
#include "battle/UnitBase.h"

#include "engine/core/Transform.h"

engine::Vector3 UnitBase::MyPosition() const {
    return transform()->position();
}
