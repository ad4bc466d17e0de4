/*
 * Collects embers, then launches them together: each one still alive gets its target before its
 * motion and collider go on.
 */
#include "battle/attack/EmberAttackManager.h"

#include "battle/attack/Attack.h"
#include "battle/effect/IEffectMotion.h"

void EmberAttackManager::AddEmberBoom(Attack& ember) {
    emberList.emplace_back(&ember);
}

void EmberAttackManager::EmberBulletsOn(engine::Transform* target) {
    for (const engine::Ref<Attack>& ember : emberList) {
        if (!ember) continue;
        ember->SetTarget(target);
        if (auto* motion = dynamic_cast<IEffectMotion*>(ember.get())) motion->SetAttackFuncOn(true);
        if (ember->_collider2D) ember->_collider2D->SetEnabled(true);
    }
    // Without this, the next launch would aim the same embers again.
    emberList.clear();
}
