#include "battle/attack/AttackPool.h"

#include "battle/attack/Attack.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

void AttackPool::Awake() {
    enemyAttackList.clear();
    playerLength = static_cast<int>(playerAttack.size());
    enemyLength = static_cast<int>(enemyAttack.size());
    for (int i = 0; i < playerLength; ++i) {
        attackCase[i];
        CreatePlayerAttack(i);
    }
    for (int i = 0; i < enemyLength; ++i) {
        attackCase[playerLength + i];
        CreateEnemyAttack(i);
    }
}

Attack* AttackPool::Create(const engine::Template& builder, int key) {
    engine::GameObject* object = engine::Instantiate(builder, transform());
    auto* attack = object ? object->GetComponent<Attack>() : nullptr;
    if (!attack) {
        engine::Debug::LogError("Attack pool: the template of key " + std::to_string(key) + " carries no Attack");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    attack->effectManager = effectManager;
    object->SetActive(false);
    attackCase[key].emplace_front(attack);
    return attack;
}

Attack* AttackPool::CreatePlayerAttack(int index) {
    return Create(playerAttack[index], index);
}

Attack* AttackPool::CreateEnemyAttack(int index) {
    return Create(enemyAttack[index], playerLength + index);
}

Attack* AttackPool::Pop_Attack(int index, bool isEnemy) {
    if (index < 0 || index >= (isEnemy ? enemyLength : playerLength)) {
        engine::Debug::LogError("Attack pool: no " + std::string(isEnemy ? "enemy" : "squad") + " attack image " +
                                std::to_string(index));
        return nullptr;
    }
    const int key = isEnemy ? playerLength + index : index;
    AttackList& list = attackCase[key];
    // The oldest object that is not in flight; objects hidden while in flight are passed over.
    auto free = std::find_if(list.begin(), list.end(), [](const engine::Ref<Attack>& a) { return a && !a->use; });
    if (free == list.end()) {
        if (!(isEnemy ? CreateEnemyAttack(index) : CreatePlayerAttack(index))) return nullptr;
        free = list.begin();
    }
    Attack* attack = free->get();
    list.splice(list.end(), list, free);
    attack->transform()->SetParent(transform());
    if (isEnemy) {
        attack->SetAttackPool(*this);
        enemyAttackList.emplace_back(attack);
    }
    return attack;
}

void AttackPool::DelAttack(const Attack& attack) {
    const auto found = std::find(enemyAttackList.begin(), enemyAttackList.end(), &attack);
    if (found != enemyAttackList.end()) enemyAttackList.erase(found);
}

void AttackPool::VisitEnemyAttacks(engine::FunctionRef<void(const engine::Transform& shot, float moveSpeed)> visit) {
    for (const engine::Ref<Attack>& attack : enemyAttackList)
        if (attack && attack->gameObject()->activeInHierarchy()) visit(*attack->transform(), attack->moveSpeed);
}

void AttackPool::OffAttack() {
    for (int key = 0; key < playerLength; ++key)
        for (const engine::Ref<Attack>& attack : attackCase[key])
            if (attack && attack->gameObject()->activeSelf()) attack->gameObject()->SetActive(false);
}
