#pragma once

#include "battle/BattleTest.h"

#include "battle/attack/Attack.h"
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/BuffSystem.h"
#include "battle/attack/CircleAttackManager.h"
#include "battle/attack/EmberAttackManager.h"
#include "battle/attack/IAttackEffects.h"
#include "battle/attack/MultiAttackManager.h"
#include "battle/effect/IEffectMotion.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/Trap.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitBase.h"
#include "battle/unit/UnitManager.h"
#include "common/EnemyData.h"
#include "common/MyTime.h"
#include "common/SkillData.h"
#include "common/TrapData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace attack::test {

using engine::GameObject;
using engine::Vector3;

// The unit's last attack that is not a salvo shot or a skill shot.
inline Attack* LastAttack(const UnitBase& unit) {
    return dynamic_cast<Attack*>(unit.lastAttack.get());
}

// The effect manager's stand-in: every effect asked for, as text.
class RecordingEffects : public engine::Component, public IAttackEffects {
public:
    std::vector<std::string> shown;
    std::vector<Vector3> at;

    void EffectDamage(UnitBase*, Vector3 pt, float damage, float, int damageImageNum, int addvalue) override {
        Record("damage " + std::to_string(damageImageNum) + " x" + std::to_string(addvalue) + " " +
                   std::to_string(static_cast<int>(damage)),
               pt);
    }
    void EffectDestroy(Vector3 pt, int destroyNum) override { Record("destroy " + std::to_string(destroyNum), pt); }
    void ArrowEffect(std::shared_ptr<engine::Sprite>, Vector3 pt) override { Record("splinter", pt); }
    void EffectETC(engine::Transform&, Vector3 pt, int etcNum) override { Record("etc " + std::to_string(etcNum), pt); }

private:
    void Record(std::string what, Vector3 pt) {
        shown.push_back(std::move(what));
        at.push_back(pt);
    }
};

// An area hit whose motion waits to be switched on, as the effect manager's embers do.
class FakeEmber : public Attack, public IEffectMotion {
public:
    bool attackFuncOn = false;
    void SetAttackFuncOn(bool on) override { attackFuncOn = on; }
    void Update() override {
        if (attackFuncOn) Attack::Update();
    }
};

// A shot template: a trigger circle tagged "Attack" with a sprite and the nine children the motions
// use (7 and 8 with particles).
inline engine::Template ShotTemplate(const std::string& name) {
    return [name](engine::Transform* parent) {
        GameObject* shot = GameObject::Create(name, parent);
        shot->tag = "Attack";
        shot->AddComponent<engine::SpriteRenderer>();
        shot->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        shot->AddComponent<Attack>();
        for (int i = 0; i < 9; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i), shot->transform());
            if (i >= 7) part->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
            part->SetActive(false);
        }
        return shot;
    };
}

// A battle with the attack pool (three squad images unless a test asks for more, two enemy images), the attack manager
// with its groups, the effects recorded, the squad buffs at rest, a squad manager that is never woken (so no squad
// spawns: it only answers its timed power and range and sorts the squad list) and the field scrolling at 2 units a
// second.
class AttackTest : public battle::test::BattleTest {
protected:
    static constexpr float Frame = engine::test::TestWorld::FrameStep;

    explicit AttackTest(int squadImages = 3) {
        data = GameObject::Create("InGameData")->AddComponent<InGameData>();
        data->scrollSpeed = 2.0f;
        effects = GameObject::Create("Effects")->AddComponent<RecordingEffects>();
        buffs = GameObject::Create("Buffs")->AddComponent<BuffSystem>();
        GameObject* squadObject = GameObject::Create("PlayerManager");
        squadObject->SetActive(false);
        squad = squadObject->AddComponent<PlayerManager>();
        GameObject* poolObject = GameObject::Create("AttackPool");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<AttackPool>();
        for (int i = 0; i < squadImages; ++i)
            pool->playerAttack.push_back(ShotTemplate("Shot" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            pool->enemyAttack.push_back(ShotTemplate("EnemyShot" + std::to_string(i)));
        pool->effectManager = effects;
        poolObject->SetActive(true);
        GameObject* managerObject = GameObject::Create("AttackManager");
        manager = managerObject->AddComponent<AttackManager>();
        manager->attackPool = pool;
        manager->emberAttackManager = managerObject->AddComponent<EmberAttackManager>();
        manager->multiAttackManager = managerObject->AddComponent<MultiAttackManager>();
        circle = managerObject->AddComponent<CircleAttackManager>();
        circle->circleCenterObject = GameObject::Create("CircleCenter")->transform();
        manager->circleAttackManager = circle;
        world.Step();
    }

    // A squad member (a normal unit, so no voice lines) at the point with an attack point (its child 1), the squad's
    // buffs and manager, the effects of the three buffs (hidden), and its stats: damage 10, range 500, delay 60,
    // knock-back 2, bullet speed 10. Its row: a ranged kind, bullet speed 2.35, damage effect 3, destroy effect 2,
    // picture 0. It fires only when a test asks the manager.
    Player* Member(Vector3 at = {0.0f, -5.0f, 0.0f}) {
        GameObject* object = GameObject::Create("Member" + std::to_string(++made));
        auto* member = object->AddComponent<Player>();
        GameObject::Create("Body", object->transform());
        GameObject::Create("AttackPoint", object->transform())->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            GameObject* effect = GameObject::Create("BuffEffect" + std::to_string(i + 1), object->transform());
            effect->SetActive(false);
            member->buffEffects.emplace_back(effect);
        }
        member->die = false;
        member->applyStats = {10.0f, 500.0f, 60.0f, 2.0f, 10.0f};
        member->playerData.playerIndex = Player::HeroIndexLimit;
        member->playerData.attackKind = AttackKind::Ranged;
        member->playerData.bulletSpeed = 2.35f;
        member->playerData.bulletEffectImageDamage = 3;
        member->playerData.bulletEffectImageDestroy = 2;
        member->buffSystem = buffs;
        member->playerManager = squad;
        object->transform()->SetPosition(at);
        UnitManager::Instance().players.emplace_back(member);
        return member;
    }
    // A hero with a skill row whose factors are all 1.
    Player* Hero() {
        Player* hero = Member();
        hero->playerData.playerIndex = 0;
        hero->skillData = std::make_shared<SkillData>();
        hero->skillData->attackDamage = hero->skillData->knockBack = 1.0f;
        hero->skillData->bulletSpeed = hero->skillData->bulletLength = 1.0f;
        return hero;
    }
    // An enemy at the point that shoots down the field from its row (a physical kind, bullet speed 5, length 700,
    // picture 0) and stays where it is put. No attack aims at it.
    Enemy* Shooter(Vector3 at = {0.0f, 8.0f, 0.0f}) {
        GameObject* object = GameObject::Create("Shooter" + std::to_string(++made));
        GameObject::Create("Body", object->transform());
        auto* shooter = object->AddComponent<Enemy>();
        shooter->SetEnabled(false);
        shooter->die = false;
        shooter->commonState = CommonState::Attack;
        shooter->enemyData.attackKind = AttackKind::Physical;
        shooter->enemyData.bulletSpeed = 5.0f;
        shooter->enemyData.bulletLength = 700.0f;
        object->transform()->SetPosition(at);
        return shooter;
    }
    // An enemy on the field at the point, which the aiming attacks find; it stays where it is put.
    engine::Transform* Foe(Vector3 at) {
        Enemy* foe = Shooter(at);
        UnitManager::Instance().enemys.emplace_back(foe);
        return foe->transform();
    }
    // A trap at the point with its own row (a ranged kind, bullet speed 4, length 500, picture 1); it stays where it
    // is put and fires only when a test asks the manager.
    Trap* TrapAt(Vector3 at) {
        GameObject* object = GameObject::Create("Trap" + std::to_string(++made));
        GameObject::Create("Body", object->transform());
        auto* trap = object->AddComponent<Trap>();
        trap->SetEnabled(false);
        auto row = std::make_shared<TrapData>();
        row->attackKind = AttackKind::Ranged;
        row->bulletSpeed = 4.0f;
        row->bulletLength = 500.0f;
        row->bulletImageType = 1;
        trap->trapData = row;
        object->transform()->SetPosition(at);
        return trap;
    }
    // No enemy on the field any more.
    static void NoFoes() { UnitManager::Instance().enemys.clear(); }
    static bool Shown(const UnitBase& unit) { return unit.gameObject()->activeSelf(); }

    // The attacks in flight, oldest object first.
    std::vector<Attack*> Flying() const {
        std::vector<Attack*> flying;
        for (auto& [key, list] : pool->attackCase)
            for (const engine::Ref<Attack>& attack : list)
                if (attack && attack->use && attack->gameObject()->activeSelf()) flying.push_back(attack.get());
        return flying;
    }
    // A still attack of that kind on that layer at the point, in flight.
    Attack* Still(AttackKind kind, LayerName layer, Vector3 at, bool isEnemy = false) {
        Attack* attack = pool->Pop_Attack(0, isEnemy);
        attack->gameObject()->layer = static_cast<int>(layer);
        attack->attackKind = kind;
        attack->SetAttackInfo(at, 10.0f, 1.0f, 10.0f, 0.0f, 1, 2, 1, 0);
        attack->gameObject()->SetActive(true);
        return attack;
    }
    bool Flies(const Attack& attack) const { return attack.use && attack.gameObject()->activeSelf(); }
    void Seconds(float seconds) { world.Step(static_cast<int>(seconds / Frame + 0.5f)); }

    InGameData* data = nullptr;
    RecordingEffects* effects = nullptr;
    BuffSystem* buffs = nullptr;
    PlayerManager* squad = nullptr;
    AttackPool* pool = nullptr;
    AttackManager* manager = nullptr;
    CircleAttackManager* circle = nullptr;

private:
    int made = 0;
};

} // namespace attack::test
