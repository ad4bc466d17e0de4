#pragma once

namespace engine {

// A component that sizes or places rectangles in the layout pass. The pass runs per axis
// (horizontal, then vertical): inputs from the deepest controllers up, then placement from the
// top down, where a controller that sizes its own object goes before one that places children.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    // Sizes its own object (a content size fitter) rather than its children.
    virtual bool controlsSelf() const { return false; }
};

} // namespace engine
