#pragma once

#include "common/FormationType.h"
#include "engine/core/Vector3.h"

#include <vector>

// The spawn positions of one group of enemies in a shape: lines, arcs and curves around a centre,
// a grid, or random points across the top of the field. All arithmetic is single precision.
class EnemyFormation {
public:
    EnemyFormation() = delete;

    // `count` positions (none for a count of 0 or less); a shape outside Line..Rand gives `count`
    // points at the origin.
    static std::vector<engine::Vector3> GetFormationPositions(FormationType type, engine::Vector3 center, int count,
                                                              float spacing);
};
