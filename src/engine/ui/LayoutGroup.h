#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active children that do not ignore layout. It asks its own parent for the totals it
// works out from them.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totals[0].min; }
    float preferredWidth() const override { return totals[0].preferred; }
    float flexibleWidth() const override { return totals[0].flexible; }
    float minHeight() const override { return totals[1].min; }
    float preferredHeight() const override { return totals[1].preferred; }
    float flexibleHeight() const override { return totals[1].flexible; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The children it places, gathered into a buffer the group keeps (valid until the next call).
    const std::vector<RectTransform*>& LayoutChildren();
    // The padding and alignment of an axis, with `spacing` between children.
    LayoutAxis Axis(int axis, float spacing) const;
    // Places a child at `position` from the parent's left (or top) edge, with `size` when >= 0.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);

    LayoutSizes totals[2];

private:
    std::vector<RectTransform*> children;
};

} // namespace engine
