#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// The searches of the enemies on the field that aiming and pulling attacks use.
class IEnemySearch {
public:
    virtual ~IEnemySearch() = default;

    // The enemy with the smallest y offset above `pt` within [minDis, maxDis), skipping jumping
    // enemies and the kinds that cannot be aimed at; none when no enemy qualifies.
    virtual engine::Transform* CloseEnemy(engine::Vector3 pt, float maxDis, float minDis) = 0;
    // Pulls the enemies within reach above the point towards it.
    virtual void ComeMagneticEnemy(engine::Vector3 pt) = 0;
};
