/*
 * Stores the animation set and hands it to the animator on the same object, if it has one.
 */
#include "popups/unit/UIUnit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

void UIUnit::SetUnit(std::shared_ptr<const engine::AnimatorController> controller) {
    animatorController = std::move(controller);
    if (auto* animator = gameObject()->GetComponent<engine::Animator>())
        animator->SetRuntimeAnimatorController(animatorController);
}
