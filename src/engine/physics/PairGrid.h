#pragma once

#include "engine/physics/Aabb.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Uniform-grid pair search. The grid spans the boxes of this call; its cell fits the largest box
// that is not an outlier (at most four times the mean size), grown when the field is sparse so the
// cell count stays linear in the number of boxes.
// Each box no larger than a cell is filed under the cell of its lower corner: two such boxes can
// only overlap when their cells are neighbours, so each is tested against its own cell and the
// four neighbours ahead of it, and every pair comes out once. The few larger boxes are tested
// against all.
class PairGrid {
public:
    // Replaces `pairs` with every (i, j), i < j, whose boxes overlap (touching counts), in no fixed order.
    void FindPairs(std::span<const Aabb> boxes, std::vector<std::pair<int, int>>& pairs);

private:
    int CellX(float x) const;
    int CellY(float y) const;

    float originX = 0, originY = 0, inverseCell = 1;
    int columns = 1, rows = 1;
    std::vector<int> cellOf;
    std::vector<int> columnOf;
    std::vector<int> rowOf;
    std::vector<int> cellStart;
    std::vector<int> cellItems;
    std::vector<int> cursor;
    std::vector<Aabb> sorted;
    std::vector<std::pair<int, int>> sortedCell;
    std::vector<int> large;
};

} // namespace engine
