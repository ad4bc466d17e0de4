#include "engine/physics/PairGrid.h"

#include <cmath>

namespace engine {

namespace {
// Cells per box at most; a sparse field gets larger cells instead of a huge empty grid.
constexpr double MaxCellsPerBox = 4.0;
constexpr double OutlierPerMeanBox = 4.0;
} // namespace

void PairGrid::Build(std::span<const Aabb> boxes, std::span<const uint32_t> ids) {
    Layout(boxes);
    Sort(boxes, ids);
}

void PairGrid::FindPairs(PairList& out) const {
    // The cells ahead of a box's cell are two runs of the sorted boxes: the rest of its own cell
    // with the cell to its right, and the three cells of the next row from left to right. The
    // cells are walked in order, so each box's cell is known without storing it.
    if (cellStart.empty()) return; // never built
    const int small = cellStart.back();
    for (int y = 0; y < rows; ++y) {
        const int row = y * columns;
        const int above = row + columns;
        for (int x = 0; x < columns; ++x) {
            const int end = cellStart[row + x + 1];
            if (cellStart[row + x] == end) continue;
            const int rowEnd = cellStart[row + std::min(x + 2, columns)];
            for (int p = cellStart[row + x]; p < end; ++p) {
                Scan<OwnRowLanes>(sorted[p], sortedId[p], sorted.data(), sortedId.data(), p + 1, rowEnd, out);
                if (y + 1 < rows) {
                    Scan<NextRowLanes>(sorted[p], sortedId[p], sorted.data(), sortedId.data(),
                                       cellStart[above + std::max(x - 1, 0)],
                                       cellStart[above + std::min(x + 2, columns)], out);
                }
            }
        }
    }
    // Each large box against every small one and the large ones after it.
    const int count = static_cast<int>(large.size());
    for (int l = 0; l < count; ++l) {
        Scan<NextRowLanes>(large[l], largeId[l], sorted.data(), sortedId.data(), 0, small, out);
        Scan<1>(large[l], largeId[l], large.data(), largeId.data(), l + 1, count, out);
    }
}

void PairGrid::FindOverlaps(const Aabb& box, uint32_t id, PairList& out) const {
    if (!world.Overlaps(box)) return;
    Scan<1>(box, id, large.data(), largeId.data(), 0, static_cast<int>(large.size()), out);
    if (cellStart.empty() || cellStart.back() == 0) return;
    const int fromX = Column(Reach(box.minX)), toX = Column(box.maxX);
    const int fromY = Row(Reach(box.minY)), toY = Row(box.maxY);
    for (int y = fromY; y <= toY; ++y) {
        const int row = y * columns;
        Scan<NextRowLanes>(box, id, sorted.data(), sortedId.data(), cellStart[row + fromX], cellStart[row + toX + 1],
                           out);
    }
}

void PairGrid::Layout(std::span<const Aabb> boxes) {
    world = boxes.empty() ? Aabb{} : boxes[0];
    const auto count = static_cast<double>(std::max<size_t>(boxes.size(), 1));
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

void PairGrid::Sort(std::span<const Aabb> boxes, std::span<const uint32_t> ids) {
    // Counting sort of the small boxes by the cell of their lower corner.
    const int count = static_cast<int>(boxes.size());
    const auto idOf = [&](int i) { return ids.empty() ? static_cast<uint32_t>(i) : ids[i]; };
    cellOf.resize(count);
    large.clear();
    largeId.clear();
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Aabb& b = boxes[i];
        if (b.maxX - b.minX > cellSize || b.maxY - b.minY > cellSize) {
            cellOf[i] = -1;
            large.push_back(b);
            largeId.push_back(idOf(i));
            continue;
        }
        cellOf[i] = Row(b.minY) * columns + Column(b.minX);
        ++cellStart[cellOf[i]];
    }
    // Each cell's count becomes where its boxes end (the entry past the cells is the total).
    for (size_t c = 1; c < cellStart.size(); ++c)
        cellStart[c] += cellStart[c - 1];

    // The boxes and their ids in cell order, so the tests read memory in sequence. Placed from the
    // last, each at its cell's end counted down, so that a cell keeps its boxes in their order and
    // its entry ends where they begin. The padding past the end is never kept: every lane checks
    // its position against its run's end.
    const int small = cellStart.back();
    sorted.resize(small + Padding);
    sortedId.resize(small + Padding);
    for (int i = count - 1; i >= 0; --i) {
        if (cellOf[i] < 0) continue;
        const int k = --cellStart[cellOf[i]];
        sorted[k] = boxes[i];
        sortedId[k] = idOf(i);
    }
}

template <int Width>
void PairGrid::Scan(const Aabb& box, uint32_t id, const Aabb* boxes, const uint32_t* boxId, int begin, int end,
                    PairList& out) {
    // Every lane's pair is written and kept only when it is in the run and overlaps.
    if (Width == 1 && begin >= end) return;
    Pair* pairs = out.Room(static_cast<size_t>(std::max(end - begin, 0)) + Width);
    size_t kept = out.count;
    int q = begin;
    do {
        for (int lane = 0; lane < Width; ++lane) {
            const int k = q + lane;
            pairs[kept] = {id, boxId[k]};
            kept += (k < end) & box.Overlaps(boxes[k]);
        }
        q += Width;
    } while (q < end);
    out.count = kept;
}

} // namespace engine
