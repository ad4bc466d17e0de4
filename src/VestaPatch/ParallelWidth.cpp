/*
 * Moves the download width by at most one step per look; 1 to 3 failures in 10 results leave it as
 * it is.
 */
#include "VestaPatch/ParallelWidth.h"

namespace Orin::VestaPatch {

int ParallelWidth::Next(int width, int failures, int successes) {
    const int results = failures + successes;
    if (results <= 0) return width;
    const float ratio = static_cast<float>(failures) / static_cast<float>(results);
    if (ratio > 0.3f && width > Min) return width - 1;
    if (ratio < 0.1f && width < Max) return width + 1;
    return width;
}

} // namespace Orin::VestaPatch
