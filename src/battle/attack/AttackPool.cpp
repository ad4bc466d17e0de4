/*
 * Keeps attack objects for reuse instead of building one for each shot. Awake sizes the tables and
 * makes an object per template; Pop_Attack then draws a free object from the image's list, and
 * MarkUse feeds changes of an attack's `use` back into the order it draws from. Enemy and trap
 * shots are also listed from hand-out until DelAttack, which is the list VisitEnemyAttacks reads.
 * Awake has to run first, because the key ranges rest on the lengths it sets.
 */
#include "battle/attack/AttackPool.h"

#include "battle/attack/Attack.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <optional>
#include <string>

void AttackPool::Awake() {
    enemyAttackList.clear();
    // Both lengths and the hand-out orders must be set before the first Create, which indexes
    // `handOuts` by key. With 5 squad and 3 enemy templates, keys 0 to 4 are squad images and 5 to
    // 7 enemy ones.
    playerLength = static_cast<int>(playerAttack.size());
    enemyLength = static_cast<int>(enemyAttack.size());
    handOuts.assign(static_cast<std::size_t>(playerLength + enemyLength), AttackHandOut{});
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
    AttackList& list = attackCase[key];
    // The order keeps this iterator; std::list leaves it valid while other nodes are added or
    // moved.
    list.emplace_front(attack);
    attack->homePool = this;
    attack->homeKey = key;
    handOuts[static_cast<std::size_t>(key)].AddFront(list.begin());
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
    AttackHandOut& order = handOuts[static_cast<std::size_t>(key)];
    // The oldest object that is not in flight; objects hidden while in flight are passed over. A new
    // object, made at the head, is that one when every other is in flight.
    std::optional<AttackList::iterator> free = order.TakeOldestFree();
    if (!free) {
        if (!(isEnemy ? CreateEnemyAttack(index) : CreatePlayerAttack(index))) return nullptr;
        free = order.TakeOldestFree();
        if (!free) return nullptr;
    }
    Attack* attack = (*free)->get();
    // Splicing relinks the node without copying it, so `*free` still points at this attack and can
    // go to the back of the order too.
    list.splice(list.end(), list, *free);
    order.AddBack(*free);
    // The last flight may have left the object under another parent, as the ChildOfUnit detail
    // does.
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

void AttackPool::MarkUse(const Attack& attack) {
    // An attack whose key lies outside the table is ignored.
    if (attack.homeKey >= 0 && attack.homeKey < static_cast<int>(handOuts.size()))
        handOuts[static_cast<std::size_t>(attack.homeKey)].Mark(attack, !attack.use);
}

void AttackPool::VisitEnemyAttacks(engine::FunctionRef<void(const engine::Transform& shot, float moveSpeed)> visit) {
    // `visit` must not add or remove enemy shots: that would invalidate this loop's iterators.
    for (const engine::Ref<Attack>& attack : enemyAttackList)
        if (attack && attack->gameObject()->activeInHierarchy()) visit(*attack->transform(), attack->moveSpeed);
}

void AttackPool::OffAttack() {
    for (int key = 0; key < playerLength; ++key)
        for (const engine::Ref<Attack>& attack : attackCase[key])
            if (attack && attack->gameObject()->activeSelf()) attack->gameObject()->SetActive(false);
}
