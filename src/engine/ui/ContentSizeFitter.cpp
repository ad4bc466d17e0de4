/*
 * Resizes its object's rectangle, one axis per SetLayout call, to the size LayoutUtility reports;
 * being enabled registers it with the UI system, and being disabled removes it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rect = gameObject()->rectTransform();
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || fit == FitMode::Unconstrained) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    // An axis already at its target size is left unwritten, so repeating the pass on a settled
    // layout changes nothing.
    const float current = axis == 0 ? rect->rect().width : rect->rect().height;
    if (current != size)
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                        size);
}

void ContentSizeFitter::OnEnable() {
    UISystem::Current().Add(*this);
}

void ContentSizeFitter::OnDisable() {
    // Existing can return null, in which case there is no registration to undo.
    if (UISystem* ui = UISystem::Existing()) ui->Remove(*this);
}

} // namespace engine
