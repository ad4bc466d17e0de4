/*
 * Registers a group with the UI system while it is enabled and supplies the steps derived groups
 * share. LayoutChildren picks the children, Axis turns padding and alignment into a LayoutAxis,
 * and PlaceChild writes the computed slots back.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
    UISystem::Current().Add(*this);
}

void LayoutGroup::OnDisable() {
    // With no existing UI system there is nothing to leave, and none is requested here.
    if (UISystem* ui = UISystem::Existing()) ui->Remove(*this);
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    children.clear();
    for (Transform* t : transform()->children()) {
        GameObject* child = t->gameObject();
        RectTransform* rect = child->rectTransform();
        if (!rect || !child->activeInHierarchy()) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        // Only an enabled LayoutElement can opt its object out.
        if (element && element->isActiveAndEnabled() && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

LayoutAxis LayoutGroup::Axis(int axis, float spacing) const {
    if (axis == 0)
        return {static_cast<float>(padding.left), static_cast<float>(padding.right), spacing,
                HorizontalFraction(childAlignment)};
    return {static_cast<float>(padding.top), static_cast<float>(padding.bottom), spacing,
            VerticalFraction(childAlignment)};
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    Vector2 sizeDelta = child.sizeDelta(), anchored = child.anchoredPosition();
    // Anchored to the left edge horizontally and to the top edge vertically.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (size >= 0) sizeDelta[axis] = size;
    const float pivot = child.pivot()[axis];
    // The anchored position locates the pivot. For position 20, size 100 and pivot 0.5 it is 70
    // horizontally and -70 vertically, as y grows upwards from the top edge.
    anchored[axis] = axis == 0 ? position + sizeDelta[axis] * pivot : -position - sizeDelta[axis] * (1 - pivot);
    // Each setter runs only on a change, so a settled layout writes nothing.
    if (child.anchorMin() != anchorMin) child.SetAnchorMin(anchorMin);
    if (child.anchorMax() != anchorMax) child.SetAnchorMax(anchorMax);
    if (child.sizeDelta() != sizeDelta) child.SetSizeDelta(sizeDelta);
    if (child.anchoredPosition() != anchored) child.SetAnchoredPosition(anchored);
}

} // namespace engine
