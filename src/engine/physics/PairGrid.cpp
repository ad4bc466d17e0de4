#include "engine/physics/PairGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cells per box at most; a sparse field gets larger cells instead of a huge empty grid.
constexpr double MaxCellsPerBox = 4.0;
constexpr double OutlierPerMeanBox = 4.0;
} // namespace

std::span<const PairGrid::Pair> PairGrid::FindPairs(std::span<const Aabb> boxes) {
    found = 0;
    if (boxes.size() < 2) return {};
    Layout(boxes);
    Sort(boxes);

    // The cells ahead of a box's cell are two runs of the sorted boxes: the rest of its own cell
    // with the cell to its right, and the three cells of the next row from left to right.
    const int small = static_cast<int>(sortedCell.size());
    for (int p = 0; p < small; ++p) {
        const auto [x, y] = sortedCell[p];
        const int rowEnd = cellStart[y * columns + std::min(x + 2, columns)];
        int begin = 0, end = 0;
        if (y + 1 < rows) {
            const int above = (y + 1) * columns;
            begin = cellStart[above + std::max(x - 1, 0)];
            end = cellStart[above + std::min(x + 2, columns)];
        }
        // Room for both runs, rounded up to whole rounds.
        const size_t room = static_cast<size_t>(rowEnd - p + end - begin + OwnRowLanes + NextRowLanes);
        if (found + room > pairs.size()) pairs.resize(std::max(pairs.size() * 2, found + room + 1024));
        Scan<OwnRowLanes>(p, p + 1, rowEnd);
        Scan<NextRowLanes>(p, begin, end);
    }
    const auto count = static_cast<uint32_t>(boxes.size());
    for (const int l : large) {
        pairs.resize(std::max(pairs.size(), found + count));
        for (uint32_t i = 0; i < count; ++i) {
            if (i == static_cast<uint32_t>(l) || (cellOf[i] < 0 && i < static_cast<uint32_t>(l))) continue;
            pairs[found] = {static_cast<uint32_t>(l), i};
            found += boxes[l].Overlaps(boxes[i]);
        }
    }
    // The lower index first, by a mask: a compare and branch here would be a coin toss.
    for (size_t k = 0; k < found; ++k) {
        auto& [i, j] = pairs[k];
        const uint32_t swap = (i ^ j) & (0u - static_cast<uint32_t>(j < i));
        i ^= swap;
        j ^= swap;
    }
    return {pairs.data(), found};
}

void PairGrid::Layout(std::span<const Aabb> boxes) {
    const auto count = static_cast<double>(boxes.size());
    Aabb world = boxes[0];
    double sizeSum = 0;
    float biggest = 0;
    for (const Aabb& b : boxes) {
        world.minX = std::min(world.minX, b.minX);
        world.minY = std::min(world.minY, b.minY);
        world.maxX = std::max(world.maxX, b.maxX);
        world.maxY = std::max(world.maxY, b.maxY);
        const float size = std::max(b.maxX - b.minX, b.maxY - b.minY);
        sizeSum += size;
        biggest = std::max(biggest, size);
    }
    // The cell fits the largest box that is not an outlier (up to a few times the mean size).
    const double outlier = OutlierPerMeanBox * sizeSum / count;
    double largest = biggest;
    if (largest > outlier) {
        largest = 0;
        for (const Aabb& b : boxes) {
            const double size = std::max(b.maxX - b.minX, b.maxY - b.minY);
            if (size <= outlier) largest = std::max(largest, size);
        }
    }
    const double width = std::max(double(world.maxX) - world.minX, 1e-6);
    const double height = std::max(double(world.maxY) - world.minY, 1e-6);
    double cell = std::max(largest, 1e-6);
    const double cells = std::ceil(width / cell) * std::ceil(height / cell);
    if (cells > MaxCellsPerBox * count) cell *= std::sqrt(cells / (MaxCellsPerBox * count));

    originX = world.minX;
    originY = world.minY;
    inverseCell = static_cast<float>(1.0 / cell);
    cellSize = static_cast<float>(cell);
    columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows = std::max(1, static_cast<int>(std::ceil(height / cell)));
}

void PairGrid::Sort(std::span<const Aabb> boxes) {
    // Counting sort of the small boxes by the cell of their lower corner.
    const int count = static_cast<int>(boxes.size());
    cellOf.resize(count);
    columnRowOf.resize(count);
    large.clear();
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Aabb& b = boxes[i];
        if (b.maxX - b.minX > cellSize || b.maxY - b.minY > cellSize) {
            cellOf[i] = -1;
            large.push_back(i);
            continue;
        }
        const int x = std::clamp(static_cast<int>((b.minX - originX) * inverseCell), 0, columns - 1);
        const int y = std::clamp(static_cast<int>((b.minY - originY) * inverseCell), 0, rows - 1);
        columnRowOf[i] = {x, y};
        cellOf[i] = y * columns + x;
        ++cellStart[cellOf[i] + 1];
    }
    for (size_t c = 1; c < cellStart.size(); ++c)
        cellStart[c] += cellStart[c - 1];

    // The boxes, their indices and cells in cell order, so the tests read memory in sequence. The
    // padding past the end is never kept: every lane checks its position against its run's end.
    const int small = cellStart.back();
    sorted.resize(small + Padding);
    sortedIndex.resize(small + Padding);
    sortedCell.resize(small);
    cursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        if (cellOf[i] < 0) continue;
        const int k = cursor[cellOf[i]]++;
        sorted[k] = boxes[i];
        sortedIndex[k] = static_cast<uint32_t>(i);
        sortedCell[k] = columnRowOf[i];
    }
}

template <int Width>
void PairGrid::Scan(int p, int begin, int end) {
    // Every lane's pair is written and kept only when it is in the run and overlaps.
    const Aabb box = sorted[p];
    const uint32_t self = sortedIndex[p];
    const Aabb* boxes = sorted.data();
    const uint32_t* index = sortedIndex.data();
    Pair* out = pairs.data();
    size_t kept = found;
    int q = begin;
    do {
        for (int lane = 0; lane < Width; ++lane) {
            const int k = q + lane;
            out[kept] = {self, index[k]};
            kept += (k < end) & box.Overlaps(boxes[k]);
        }
        q += Width;
    } while (q < end);
    found = kept;
}

} // namespace engine
