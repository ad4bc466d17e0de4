#include "engine/physics/PairGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cells per box at most; a sparse field gets larger cells instead of a huge empty grid.
constexpr double MaxCellsPerBox = 4.0;
constexpr double OutlierPerMeanBox = 4.0;
} // namespace

int PairGrid::CellX(float x) const {
    return std::clamp(static_cast<int>((x - originX) * inverseCell), 0, columns - 1);
}

int PairGrid::CellY(float y) const {
    return std::clamp(static_cast<int>((y - originY) * inverseCell), 0, rows - 1);
}

void PairGrid::FindPairs(std::span<const Aabb> boxes, std::vector<std::pair<int, int>>& pairs) {
    const int count = static_cast<int>(boxes.size());
    if (count < 2) {
        pairs.clear();
        return;
    }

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
    columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows = std::max(1, static_cast<int>(std::ceil(height / cell)));
    const float cellSize = static_cast<float>(cell);

    // Counting sort of the small boxes by the cell of their lower corner.
    cellOf.assign(count, -1);
    columnOf.resize(count);
    rowOf.resize(count);
    large.clear();
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Aabb& b = boxes[i];
        if (b.maxX - b.minX > cellSize || b.maxY - b.minY > cellSize) {
            large.push_back(i);
            continue;
        }
        columnOf[i] = CellX(b.minX);
        rowOf[i] = CellY(b.minY);
        cellOf[i] = rowOf[i] * columns + columnOf[i];
        ++cellStart[cellOf[i] + 1];
    }
    for (size_t c = 1; c < cellStart.size(); ++c)
        cellStart[c] += cellStart[c - 1];
    cellItems.resize(cellStart.back());
    cursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (int i = 0; i < count; ++i)
        if (cellOf[i] >= 0) cellItems[cursor[cellOf[i]]++] = i;
    // The boxes and their cells in cell order, so the tests below read memory in sequence.
    sorted.resize(cellItems.size());
    sortedCell.resize(cellItems.size());
    for (size_t k = 0; k < cellItems.size(); ++k) {
        sorted[k] = boxes[cellItems[k]];
        sortedCell[k] = {columnOf[cellItems[k]], rowOf[cellItems[k]]};
    }

    // Every tested pair is written and kept only when it overlaps: no branch to mispredict.
    size_t found = 0;
    if (pairs.size() < static_cast<size_t>(count) * 4) pairs.resize(static_cast<size_t>(count) * 4);
    auto reserve = [&](size_t more) {
        if (found + more > pairs.size()) pairs.resize(std::max(pairs.size() * 2, found + more));
    };
    auto emit = [&](int a, int b, bool keep) {
        pairs[found] = {std::min(a, b), std::max(a, b)};
        found += keep;
    };
    // The cells ahead of a box's cell are two runs of the sorted boxes: the rest of its own cell
    // with the cell to its right, and the three cells of the next row from left to right.
    for (int p = 0; p < static_cast<int>(sorted.size()); ++p) {
        const int self = cellItems[p];
        const auto [x, y] = sortedCell[p];
        const Aabb box = sorted[p];
        const int rowEnd = cellStart[y * columns + std::min(x + 2, columns)];
        reserve(static_cast<size_t>(rowEnd - p));
        for (int q = p + 1; q < rowEnd; ++q)
            emit(self, cellItems[q], box.Overlaps(sorted[q]));
        if (y + 1 >= rows) continue;
        const int above = (y + 1) * columns;
        const int begin = cellStart[above + std::max(x - 1, 0)], end = cellStart[above + std::min(x + 2, columns)];
        reserve(static_cast<size_t>(end - begin));
        for (int q = begin; q < end; ++q)
            emit(self, cellItems[q], box.Overlaps(sorted[q]));
    }
    for (size_t l = 0; l < large.size(); ++l) {
        reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (i == large[l] || (cellOf[i] < 0 && i < large[l])) continue;
            emit(large[l], i, boxes[large[l]].Overlaps(boxes[i]));
        }
    }
    pairs.resize(found);
}

} // namespace engine
