#pragma once

namespace engine {

class RectTransform;

// Rebuilds the layouts in and under a rectangle at once, instead of in the frame's layout step.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

} // namespace engine
