/*
 * Stretches this element along the direction of its parent's layout group to take the room its
 * siblings leave. Update calls Fill while the transform is flagged as changed. Fill gets the
 * direction from Setup, keeps both rects for later calls, adds up the siblings' sizes and writes
 * the remainder into the element's size.
 */
#include "Runtime/UI/LayoutElementAutoFill.h"

#include "Runtime/Extensions/KesUtilExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace KesUtil::UI {

void LayoutElementAutoFill::Update() {
    // The changed flag is left set: clearing it belongs to whoever else watches the transform.
    if (transform()->hasChanged) Fill();
}

bool LayoutElementAutoFill::Setup() {
    engine::Transform* parent = transform()->parent();
    engine::GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    if (parentObject && parentObject->GetComponent<engine::VerticalLayoutGroup>()) {
        isVertical = true;
    } else if (parentObject && parentObject->GetComponent<engine::HorizontalLayoutGroup>()) {
        isVertical = false;
    } else {
        engine::Debug::LogWarning("Not Found layoutgroup");
        // isSetup stays false here, so the next Fill searches again and logs the warning again.
        return false;
    }
    isSetup = true;
    return true;
}

void LayoutElementAutoFill::Fill() {
    if (!isSetup && !Setup()) return;
    engine::Transform* parent = transform()->parent();
    if (!parentRectTrasnform && parent) parentRectTrasnform = parent->gameObject()->rectTransform();
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    engine::RectTransform* parentRect = parentRectTrasnform.get();
    engine::RectTransform* own = rectTransform.get();
    if (!parentRect || !own) return;

    const auto extent = [this](const engine::RectTransform& rect) {
        const engine::Vector2 size = KesUtilExtensions::CalculateSize(rect);
        return isVertical ? size.y : size.x;
    };
    float siblings = 0;
    for (int i = 0; i < parentRect->childCount(); ++i) {
        const engine::GameObject* child = parentRect->GetChild(i)->gameObject();
        const engine::RectTransform* childRect = child->rectTransform();
        // The element's own extent is left out because it is the value being computed; counting it
        // would make each result depend on the last one.
        if (childRect && childRect != own) siblings += extent(*childRect);
    }
    // In a vertical group 500 high with siblings of 120 and 80 the fill is 300; siblings adding up
    // to 600 give 0 and not -100.
    const float fill = std::max(0.0f, extent(*parentRect) - siblings);
    const engine::Vector2 size = own->sizeDelta();
    own->SetSizeDelta(isVertical ? engine::Vector2{size.x, fill} : engine::Vector2{fill, size.y});
}

} // namespace KesUtil::UI
