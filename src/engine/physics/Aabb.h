#pragma once

namespace engine {

// An axis-aligned box in world units, the broad-phase shape of a collider.
struct Aabb {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Without short cuts: the four tests cost less than the branches between them.
    bool Overlaps(const Aabb& o) const {
        return (minX <= o.maxX) & (o.minX <= maxX) & (minY <= o.maxY) & (o.minY <= maxY);
    }
};

} // namespace engine
