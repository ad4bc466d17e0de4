#include "engine/physics/PairGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cells per box at most; a sparse field gets larger cells instead of a huge empty grid.
constexpr double MaxCellsPerBox = 4.0;
} // namespace

int PairGrid::CellX(float x) const {
    return std::clamp(static_cast<int>((x - originX) * inverseCell), 0, columns - 1);
}

int PairGrid::CellY(float y) const {
    return std::clamp(static_cast<int>((y - originY) * inverseCell), 0, rows - 1);
}

void PairGrid::FindPairs(std::span<const Aabb> boxes, std::vector<std::pair<int, int>>& pairs) {
    pairs.clear();
    const int count = static_cast<int>(boxes.size());
    if (count < 2) return;

    Aabb world = boxes[0];
    double sizeSum = 0;
    for (const Aabb& b : boxes) {
        world.minX = std::min(world.minX, b.minX);
        world.minY = std::min(world.minY, b.minY);
        world.maxX = std::max(world.maxX, b.maxX);
        world.maxY = std::max(world.maxY, b.maxY);
        sizeSum += std::max(b.maxX - b.minX, b.maxY - b.minY);
    }
    const double width = std::max(double(world.maxX) - world.minX, 1e-6);
    const double height = std::max(double(world.maxY) - world.minY, 1e-6);
    double cell = std::max(sizeSum / count, 1e-6);
    const double cells = std::ceil(width / cell) * std::ceil(height / cell);
    if (cells > MaxCellsPerBox * count) cell *= std::sqrt(cells / (MaxCellsPerBox * count));

    originX = world.minX;
    originY = world.minY;
    inverseCell = static_cast<float>(1.0 / cell);
    columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows = std::max(1, static_cast<int>(std::ceil(height / cell)));

    // Counting sort of the boxes into their cells.
    spans.resize(count);
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Aabb& b = boxes[i];
        Span s{CellX(b.minX), CellY(b.minY), CellX(b.maxX), CellY(b.maxY)};
        spans[i] = s;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) ++cellStart[y * columns + x + 1];
    }
    for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
    cellItems.resize(cellStart.back());
    fillCursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        const Span& s = spans[i];
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) cellItems[fillCursor[y * columns + x]++] = i;
    }

    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const int c = y * columns + x;
            const int begin = cellStart[c], end = cellStart[c + 1];
            for (int p = begin; p < end; ++p) {
                const int a = cellItems[p];
                const Aabb& ba = boxes[a];
                for (int q = p + 1; q < end; ++q) {
                    const int b = cellItems[q];
                    const Aabb& bb = boxes[b];
                    if (!ba.Overlaps(bb)) continue;
                    if (CellX(std::max(ba.minX, bb.minX)) != x || CellY(std::max(ba.minY, bb.minY)) != y) continue;
                    pairs.emplace_back(a, b);
                }
            }
        }
    }
}

} // namespace engine
