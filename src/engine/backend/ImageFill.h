#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"

#include <vector>

namespace engine {

// The part of an image's rectangle that a fill shows, as triangles in the rectangle's unit square
// ((0, 0) bottom left, (1, 1) top right), three points each.
// - Horizontal: origin 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1
//   from the top.
// - Radial fills sweep about a centre (Radial360: the middle; Radial180: the middle of the origin's
//   edge, origins bottom, left, top, right; Radial90: the origin's corner, origins bottom left, top
//   left, top right, bottom right), starting from the origin's side, clockwise unless told not to.
//   Angles are measured in the unit square, so a quarter of a Radial360 fill ends at a corner.
class ImageFill {
public:
    static std::vector<Vector2> Triangles(FillMethod method, int origin, bool clockwise, float amount);
    // The whole square.
    static const std::vector<Vector2>& Whole();
};

} // namespace engine
