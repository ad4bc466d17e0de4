/*
 * Makes enemies, traps and bars from their templates, inactive, and hands them out through one
 * shared ring routine. Awake resolves the managers and creates the shared states first, because
 * the Create functions copy those fields into what they make. The Pop functions differ only in
 * their test for a free element and in how a new one is made. They return the element still
 * inactive, so the caller has to show it, and nothing here shrinks a ring.
 */
#include "battle/enemy/EnemyPool.h"

#include "battle/core/SceneLink.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/Trap.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace {

// The ring's rule: the front when it is free, otherwise a new element made at the front; the
// element handed out moves to the back.
template <class T, class Free, class Make> T* PopFront(std::list<engine::Ref<T>>& ring, Free isFree, Make make) {
    // A busy front keeps its place. With A and B in the ring and A in use, a new C enters at the
    // front and goes straight to the back, giving A, B, C, and the next call tests A again.
    if (ring.empty() || !ring.front() || !isFree(*ring.front())) {
        T* made = make();
        // When nothing can be made the ring stays as it was and the caller gets null.
        if (!made) return nullptr;
        ring.emplace_front(made);
    }
    ring.splice(ring.end(), ring, ring.begin());
    return ring.back().get();
}

template <class T> T* Made(const engine::Template& source, engine::Transform* parent) {
    engine::GameObject* object = source ? engine::Instantiate(source, parent) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

void EnemyPool::Awake() {
    if (!attackManager) attackManager = SceneLink<IAttackManager>::Find();
    if (!effectManager) effectManager = SceneLink<IEffectManager>::Find();
    if (!itemPool) itemPool = SceneLink<IItemPool>::Find();
    enemyState = std::make_shared<EnemyState>();
    for (int i = 0; i < StartCount; ++i) {
        if (Enemy* made = CreateEnemy()) enemyCase.emplace_front(made);
        if (Trap* made = CreateTrap()) trapCase.emplace_front(made);
    }
    for (int i = 0; i < StartCount; ++i)
        if (engine::Transform* bar = CreateHpBar()) enemyHp_Case.emplace_front(bar);
}

Enemy* EnemyPool::CreateEnemy() {
    Enemy* made = Made<Enemy>(enemy, transform());
    if (!made) return nullptr;
    made->enemyState = enemyState;
    made->itemPool = itemPool;
    made->attackManager = attackManager;
    made->effectManager = effectManager;
    made->gameObject()->SetActive(false);
    return made;
}

Trap* EnemyPool::CreateTrap() {
    Trap* made = Made<Trap>(trap, transform());
    if (!made) return nullptr;
    made->attackManager = attackManager;
    made->effectManager = effectManager;
    made->gameObject()->SetActive(false);
    return made;
}

engine::Transform* EnemyPool::CreateHpBar() {
    engine::GameObject* bar = obj_EnemyHp ? engine::Instantiate(obj_EnemyHp, canvas.get()) : nullptr;
    if (!bar) return nullptr;
    bar->SetActive(false);
    return bar->transform();
}

Enemy* EnemyPool::Pop_Enemy() {
    // Both conditions count: a hidden enemy whose die flag is still false is treated as in use.
    return PopFront(
        enemyCase, [](const Enemy& e) { return !e.gameObject()->activeSelf() && e.die; },
        [this] { return CreateEnemy(); });
}

Trap* EnemyPool::Pop_Trap() {
    return PopFront(
        trapCase, [](const Trap& t) { return !t.gameObject()->activeSelf() && t.die; },
        [this] { return CreateTrap(); });
}

engine::Transform* EnemyPool::Pop_HPBar() {
    return PopFront(
        enemyHp_Case, [](const engine::Transform& bar) { return !bar.gameObject()->activeSelf(); },
        [this] { return CreateHpBar(); });
}

void EnemyPool::CheckEnemy() {
    // Collected before the first one is hidden, so that whatever deactivation sets off cannot
    // disturb the walk over the children.
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf()) shown.push_back(child->gameObject());
    for (engine::GameObject* object : shown)
        object->SetActive(false);
}
