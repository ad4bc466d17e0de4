#pragma once

namespace Orin::VestaPatch {

// The adaptive number of parallel bundle downloads: 4 at first, between 2 and 8, judged on at least
// 10 results at a time.
class ParallelWidth {
public:
    static constexpr int Start = 4;
    static constexpr int Min = 2;
    static constexpr int Max = 8;
    static constexpr int ResultsPerEvaluation = 10;

    // The width after `failures` of `failures + successes` results (single precision): one narrower
    // above a failure ratio of 0.3, else one wider below 0.1, within the bounds.
    static int Next(int width, int failures, int successes);
};

} // namespace Orin::VestaPatch
