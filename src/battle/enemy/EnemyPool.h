#pragma once

#include "battle/attack/IAttackManager.h"
#include "battle/effect/IEffectManager.h"
#include "battle/enemy/EnemyState.h"
#include "battle/loot/IItemPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <list>
#include <memory>

class Enemy;
class Trap;

// The enemies, traps and boss health bars of a battle, each kept in a ring: only the front is
// looked at; when it is free it is handed out, otherwise a new one is made, and what is handed out
// moves to the back. Enemies and traps are children of the pool's object; the bars live under the
// bar canvas. The pool also makes the enemy states that all its enemies share.
class EnemyPool : public engine::Component {
public:
    // Made of each when the battle scene loads.
    static constexpr int StartCount = 10;

    std::list<engine::Ref<Enemy>> enemyCase;
    engine::Template enemy;
    std::list<engine::Ref<Trap>> trapCase;
    engine::Template trap;
    // Handed to every enemy and trap; found in the scene when not wired.
    engine::Ref<IAttackManager> attackManager;
    engine::Ref<IEffectManager> effectManager;
    engine::Template obj_EnemyHp;
    // The parent of the bars.
    engine::Ref<engine::Transform> canvas;
    std::list<engine::Ref<engine::Transform>> enemyHp_Case;
    // Handed to every enemy; found in the scene when not wired.
    engine::Ref<IItemPool> itemPool;
    std::shared_ptr<EnemyState> enemyState;

    void Awake() override;

    // A free enemy (inactive and dead); a new one when the front of the ring is in use.
    Enemy* Pop_Enemy();
    // A free trap (inactive); a new one when the front of the ring is in use.
    Trap* Pop_Trap();
    // A hidden bar; a new one when the front of the ring is shown.
    engine::Transform* Pop_HPBar();
    // The stage's end: every active enemy and trap is hidden.
    void CheckEnemy();

private:
    Enemy* CreateEnemy();
    Trap* CreateTrap();
    engine::Transform* CreateHpBar();
};
