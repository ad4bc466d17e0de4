#pragma once

namespace engine {

// What a component on a layout child asks of the layout. A negative value has no say; among the
// sources of one object the highest priority that has a say wins, and among equals the largest.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

} // namespace engine
