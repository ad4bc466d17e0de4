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
    using Pair = std::pair<uint32_t, uint32_t>;

    // Every (i, j), i < j, whose boxes overlap (touching counts), in no fixed order; valid until
    // the next call.
    std::span<const Pair> FindPairs(std::span<const Aabb> boxes);

private:
    // A box is tested against a run of the sorted boxes a fixed number at a time, so the loops
    // seldom branch on the few boxes a cell holds: about one box per cell, so two for the rest of
    // its own cell and the next, four for the three cells of the next row.
    static constexpr int OwnRowLanes = 2;
    static constexpr int NextRowLanes = 4;
    static constexpr int Padding = NextRowLanes; // after the sorted boxes, for the last round

    void Layout(std::span<const Aabb> boxes);
    void Sort(std::span<const Aabb> boxes);
    // Tests the box at sorted position p against the sorted boxes [begin, end).
    template <int Width>
    void Scan(int p, int begin, int end);

    float originX = 0, originY = 0, inverseCell = 1, cellSize = 1;
    int columns = 1, rows = 1;
    std::vector<int> cellOf; // per box: its cell, or -1 when it is larger than a cell
    std::vector<std::pair<int, int>> columnRowOf;
    std::vector<int> cellStart; // per cell: where its boxes begin in the sorted order
    std::vector<int> cursor;
    // The small boxes in cell order (padded by a round of lanes), with their indices and cells.
    std::vector<Aabb> sorted;
    std::vector<uint32_t> sortedIndex;
    std::vector<std::pair<int, int>> sortedCell;
    std::vector<int> large;
    std::vector<Pair> pairs; // written ahead of the count of pairs kept
    size_t found = 0;
};

} // namespace engine
