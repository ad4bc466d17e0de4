#pragma once

#include "engine/physics/Aabb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Uniform-grid overlap search over one set of boxes. The grid spans the boxes it is built over; its
// cell fits the largest box that is not an outlier (at most four times the mean size), grown when
// the field is sparse so the cell count stays linear in the number of boxes.
// Each box no larger than a cell is filed under the cell of its lower corner. Two searches:
// - the pairs within the set: two filed boxes can only overlap when their cells are neighbours, so
//   each is tested against its own cell and the four neighbours ahead of it, and every pair comes
//   out once;
// - the boxes of the set that overlap a box from elsewhere: a filed box that overlaps it starts at
//   most one cell to the left of and below its lower corner, so only that range of cells is tested.
// The few boxes larger than a cell are tested against all.
// Every search appends to a PairList; once the lists and the grid have grown to a field, a search
// allocates nothing.
class PairGrid {
public:
    using Pair = std::pair<uint32_t, uint32_t>;

    // Pairs appended by searches, in no fixed order and each in no fixed order of its two ids. The
    // buffer is written ahead of the count of pairs kept, and only grows.
    class PairList {
    public:
        void Clear() { count = 0; }
        size_t size() const { return count; }
        std::span<const Pair> pairs() const { return {buffer.data(), count}; }

    private:
        friend class PairGrid;
        // Where `room` more pairs can be written.
        Pair* Room(size_t room) {
            if (count + room > buffer.size()) buffer.resize(std::max(buffer.size() * 2, count + room + 1024));
            return buffer.data();
        }
        std::vector<Pair> buffer;
        size_t count = 0;
    };

    // Files the boxes; each is named in the pairs by its id (by its index when no ids are given).
    void Build(std::span<const Aabb> boxes, std::span<const uint32_t> ids = {});
    // Every pair of the filed boxes that overlap (touching counts), once.
    void FindPairs(PairList& out) const;
    // (id, filed box's id) for every filed box that overlaps `box` (touching counts).
    void FindOverlaps(const Aabb& box, uint32_t id, PairList& out) const;

private:
    // A box is tested against a run of the sorted boxes a fixed number at a time, so the loops
    // seldom branch on the few boxes a cell holds: about one box per cell, so two for the rest of
    // its own cell and the next, four for the three cells of the next row or a row of a range.
    static constexpr int OwnRowLanes = 2;
    static constexpr int NextRowLanes = 4;
    static constexpr int Padding = NextRowLanes; // after the sorted boxes, for the last round

    void Layout(std::span<const Aabb> boxes);
    void Sort(std::span<const Aabb> boxes, std::span<const uint32_t> ids);
    // The column and row of a coordinate, clamped to the grid before the conversion, so that a
    // box reaching far out still gives a cell.
    int Column(float x) const {
        return static_cast<int>(std::clamp((x - originX) * inverseCell, 0.0f, static_cast<float>(columns - 1)));
    }
    int Row(float y) const {
        return static_cast<int>(std::clamp((y - originY) * inverseCell, 0.0f, static_cast<float>(rows - 1)));
    }
    // The lowest coordinate at which a filed box that reaches `low` can begin: a cell size lower,
    // and a few units in the last place more for the rounding of the sizes and of this sum. The
    // cell of a coordinate only grows with it, so no cell of such a box is missed.
    float Reach(float low) const {
        const float from = low - cellSize;
        return from - (std::fabs(from) + cellSize) * 0x1p-21f;
    }
    // Tests `box` against the sorted boxes [begin, end).
    template <int Width>
    static void Scan(const Aabb& box, uint32_t id, const Aabb* sorted, const uint32_t* sortedId, int begin, int end,
                     PairList& out);

    Aabb world;
    float originX = 0, originY = 0, inverseCell = 1, cellSize = 1;
    int columns = 1, rows = 1;
    std::vector<int> cellOf;    // per box: its cell, or -1 when it is larger than a cell
    std::vector<int> cellStart; // per cell: where its boxes begin in the sorted order
    // The small boxes in cell order (padded by a round of lanes), with their ids.
    std::vector<Aabb> sorted;
    std::vector<uint32_t> sortedId;
    // The boxes larger than a cell, with their ids.
    std::vector<Aabb> large;
    std::vector<uint32_t> largeId;
};

} // namespace engine
