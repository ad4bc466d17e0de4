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

// The say of one kind of size: the value of the highest priority so far, the largest among equals.
struct Say {
    float value = 0;
    int priority = -1000000;
};

// Every kind along the axis in one walk over the object's components, slot by slot in the order
// they were added, without collecting them; a source is asked only while its priority can still
// win.
LayoutSizes Gather(const RectTransform& rect, int axis) {
    Say says[3];
    const GameObject& object = *rect.gameObject();
    for (int slot = 0; slot < object.componentSlotCount(); ++slot) {
        const Component* component = object.ComponentAt(slot);
        const auto* source = dynamic_cast<const LayoutSource*>(component);
        if (!source || !component->isActiveAndEnabled()) continue;
        const int priority = source->layoutPriority();
        for (int kind = 0; kind < 3; ++kind) {
            Say& say = says[kind];
            if (priority < say.priority) continue;
            const float value = (source->*Properties[axis][kind])();
            if (value < 0) continue;
            say.value = priority > say.priority ? value : std::max(say.value, value);
            say.priority = priority;
        }
    }
    return {says[0].value, std::max(says[0].value, says[1].value), says[2].value};
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Gather(rect, axis).min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return Gather(rect, axis).preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Gather(rect, axis).flexible;
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    return Gather(rect, axis);
}

} // namespace engine
