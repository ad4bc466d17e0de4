#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// An axis-aligned box in world units, the broad-phase shape of a collider.
struct Aabb {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool Overlaps(const Aabb& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

// Uniform-grid pair search. The grid spans the boxes of this call; its cell is about the mean box
// size, grown when the field is sparse so the cell count stays linear in the number of boxes. A box
// goes into every cell it touches, and a pair is reported only by the cell that holds the lower
// corner of the two boxes' intersection, so each overlapping pair comes out exactly once.
class PairGrid {
public:
    // Replaces `pairs` with every (i, j), i < j, whose boxes overlap (touching counts), in no fixed order.
    void FindPairs(std::span<const Aabb> boxes, std::vector<std::pair<int, int>>& pairs);

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    int CellX(float x) const;
    int CellY(float y) const;

    float originX = 0, originY = 0, inverseCell = 1;
    int columns = 1, rows = 1;
    std::vector<Span> spans;
    std::vector<int> cellStart;
    std::vector<int> cellItems;
    std::vector<int> fillCursor;
};

} // namespace engine
