#pragma once

#include "battle/attack/AttackHandOut.h"
#include "battle/attack/IAttackEffects.h"
#include "battle/attack/IAttackPool.h"
#include "engine/core/Component.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>
#include <map>
#include <vector>

class Attack;

// The reusable attack objects of a battle scene, one list per attack image: the squad's images i
// under key i, the enemies' and traps' images j under key playerLength + j. A list hands out its
// oldest free object and moves it to the back, and grows by one object only when every object of
// it is in flight; nothing is destroyed before the scene. The oldest free object is found through
// each list's hand-out order, without a walk past the objects in flight. It also keeps the enemy and trap shots in
// flight, which auto play dodges.
class AttackPool : public engine::Component, public IAttackPool {
public:
    using AttackList = std::list<engine::Ref<Attack>>;

    std::map<int, AttackList> attackCase;
    // The attack templates by image number; set in the scene. Each builds an active object that
    // carries an Attack.
    std::vector<engine::Template> playerAttack;
    std::vector<engine::Template> enemyAttack;
    // Handed to every attack made.
    engine::Ref<IAttackEffects> effectManager;
    int playerLength = 0;
    int enemyLength = 0;
    // Enemy and trap shots handed out and not yet ended.
    std::vector<engine::Ref<Attack>> enemyAttackList;

    // One list per image with one object made ahead, squad images first.
    void Awake() override;

    Attack* CreatePlayerAttack(int index);
    Attack* CreateEnemyAttack(int index);
    // An object of the image for that side; none (logged) for an image without a template.
    Attack* Pop_Attack(int index, bool isEnemy);
    void DelAttack(const Attack& attack);
    // Follows a change of the attack's `use` in its list's hand-out order; the attack calls it.
    void MarkUse(const Attack& attack);
    // Hides every shown squad object without ending it: it stays in flight and is not handed out
    // again (the lobby preview resets).
    void OffAttack() override;

    const std::vector<engine::Ref<Attack>>& EnemyAttackList() const { return enemyAttackList; }
    // Every enemy shot in flight that is shown: its object (position, and its up axis, the flight
    // direction) and its speed. Auto play dodges them.
    void VisitEnemyAttacks(engine::FunctionRef<void(const engine::Transform& shot, float moveSpeed)> visit) override;

private:
    Attack* Create(const engine::Template& builder, int key);

    // The hand-out order of each list, by key.
    std::vector<AttackHandOut> handOuts;
};
