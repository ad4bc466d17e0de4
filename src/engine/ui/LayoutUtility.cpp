#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutSource.h"

#include <algorithm>

namespace engine {

namespace {

using Property = float (LayoutSource::*)() const;

constexpr Property Properties[2][3] = {
    {&LayoutSource::minWidth, &LayoutSource::preferredWidth, &LayoutSource::flexibleWidth},
    {&LayoutSource::minHeight, &LayoutSource::preferredHeight, &LayoutSource::flexibleHeight},
};

float Get(const RectTransform& rect, int axis, int kind) {
    float result = 0;
    int best = -1000000;
    const GameObject& object = *rect.gameObject();
    // The object's components slot by slot, in the order they were added, without collecting them.
    for (int slot = 0; slot < object.componentSlotCount(); ++slot) {
        const Component* component = object.ComponentAt(slot);
        const auto* source = dynamic_cast<const LayoutSource*>(component);
        if (!source || !component->isActiveAndEnabled()) continue;
        const int priority = source->layoutPriority();
        if (priority < best) continue;
        const float value = (source->*Properties[axis][kind])();
        if (value < 0) continue;
        if (priority > best) {
            best = priority;
            result = value;
        } else {
            result = std::max(result, value);
        }
    }
    return result;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(GetMinSize(rect, axis), Get(rect, axis, 1));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, 2);
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    return {GetMinSize(rect, axis), GetPreferredSize(rect, axis), GetFlexibleSize(rect, axis)};
}

} // namespace engine
