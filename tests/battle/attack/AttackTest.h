#pragma once

#include "battle/BattleTest.h"

#include "battle/InGameData.h"
#include "battle/Player.h"
#include "battle/UnitBase.h"
#include "battle/UnitManager.h"
#include "battle/attack/Attack.h"
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/attack/CircleAttackManager.h"
#include "battle/attack/EmberAttackManager.h"
#include "battle/attack/IAttackEffects.h"
#include "battle/attack/IAttackSquad.h"
#include "battle/attack/IAttackUnit.h"
#include "battle/attack/IEffectMotion.h"
#include "battle/attack/IEnemySearch.h"
#include "battle/attack/ISquadAttackUnit.h"
#include "battle/attack/MultiAttackManager.h"
#include "common/EnemyData.h"
#include "common/MyTime.h"
#include "common/SkillData.h"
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

// A unit that fires through IAttackUnit with an enemy's row: its picture, its aim and what the
// attacks marked on it.
class FakeShooter : public UnitBase, public IAttackUnit {
public:
    EnemyData row;
    int image = 0;
    bool onceAttack = false;
    engine::Ref<Attack> lastAttack;
    int shown = 0;
    int hidden = 0;

    int GetAttackImage(bool) override { return image; }
    float GetApplyStats(int) const override { return 0.0f; }
    void GetDataValue(int, float&) override {}
    void GetBuffValue(int, float&) override {}
    void GetStats(int&) override {}
    void ActiveOnElement(bool isActive) override { ++(isActive ? shown : hidden); }
    const UnitBaseData& UnitRow() const override { return row; }
    Vector3 ShootTarget() const override { return shootTarget; }
    void SetOnceAttack(bool value) override { onceAttack = value; }
    void SetLastAttack(Attack& attack) override { lastAttack = &attack; }
};

// A squad member that fires: its applied stats, rows, squad parts and the buff effects it showed.
class FakeMember : public Player, public IAttackUnit, public ISquadAttackUnit {
public:
    // Damage, range, delay, knock-back, bullet speed.
    std::array<float, 5> stats{10.0f, 500.0f, 60.0f, 2.0f, 10.0f};
    std::shared_ptr<SkillData> skill;
    int image = 0;
    bool onceAttack = false;
    engine::Ref<Attack> lastAttack;
    int lastAttacks = 0;
    float dataRange = 0.0f;
    float buffRange = 1.0f;
    float buffDamage = 1.0f;
    int skillShots = 0;
    int skilleCount = 0;
    bool isUsingSkill = false;
    bool shownNow = true;
    // Buff effect switches in order, as num * 10 + on.
    std::vector<int> buffEffects;

    int GetAttackImage(bool) override { return image; }
    float GetApplyStats(int index) const override { return stats[index]; }
    void GetDataValue(int index, float& value) override {
        if (index == 1) value += dataRange;
    }
    void GetBuffValue(int index, float& value) override {
        if (index == 1) value += buffRange - 1.0f;
    }
    void GetStats(int& value) override { value = skillShots; }
    void ActiveOnElement(bool isActive) override { shownNow = isActive; }
    const UnitBaseData& UnitRow() const override { return playerData; }
    Vector3 ShootTarget() const override { return shootTarget; }
    void SetOnceAttack(bool value) override { onceAttack = value; }
    void SetLastAttack(Attack& attack) override {
        lastAttack = &attack;
        ++lastAttacks;
    }

    const SkillData* SkillRow() const override { return skill.get(); }
    int SkilleCount() const override { return skilleCount; }
    void SetSkilleCount(int count) override { skilleCount = count; }
    void SetUsingSkill(bool value) override { isUsingSkill = value; }
    float BuffDamage() const override { return buffDamage; }
    float BuffRange() const override { return buffRange; }
    void BuffEffect(int num, bool on) override { buffEffects.push_back(num * 10 + (on ? 1 : 0)); }
};

class FakeSquadManager : public engine::Component, public IAttackSquad {
public:
    float power = 1.0f;
    float range = 1.0f;
    int bubbleSorts = 0;
    int activeSorts = 0;

    float GetPowerValue() const override { return power; }
    float GetRangeValue() const override { return range; }
    void BubbleSort() override { ++bubbleSorts; }
    void ActiveSort() override { ++activeSorts; }
};

// The nearest enemy is whichever the test names; pulls are recorded.
class FakeEnemySearch : public engine::Component, public IEnemySearch {
public:
    engine::Ref<engine::Transform> closest;
    std::vector<Vector3> pulls;

    engine::Transform* CloseEnemy(Vector3, float, float) override { return closest.get(); }
    void ComeMagneticEnemy(Vector3 pt) override { pulls.push_back(pt); }
};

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
// with its groups, the effects recorded, the squad manager and the enemy search stood in, and the field scrolling at 2
// units a second.
class AttackTest : public battle::test::BattleTest {
protected:
    static constexpr float Frame = engine::test::TestWorld::FrameStep;

    explicit AttackTest(int squadImages = 3) {
        data = GameObject::Create("InGameData")->AddComponent<InGameData>();
        data->scrollSpeed = 2.0f;
        GameObject* services = GameObject::Create("Services");
        effects = services->AddComponent<RecordingEffects>();
        squadManager = services->AddComponent<FakeSquadManager>();
        enemies = services->AddComponent<FakeEnemySearch>();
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

    // A squad member at the point with an attack point (its child 1) and the usual row.
    FakeMember* Member(Vector3 at = {0.0f, -5.0f, 0.0f}) {
        GameObject* object = GameObject::Create("Member" + std::to_string(++made));
        auto* member = object->AddComponent<FakeMember>();
        GameObject::Create("Body", object->transform());
        GameObject::Create("AttackPoint", object->transform())->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        member->die = false;
        member->playerData.attackKind = AttackKind::Ranged;
        member->playerData.bulletSpeed = 2.35f;
        member->playerData.bulletEffectImageDamage = 3;
        member->playerData.bulletEffectImageDestroy = 2;
        object->transform()->SetPosition(at);
        UnitManager::Instance().players.emplace_back(member);
        return member;
    }
    // An enemy at the point that shoots down the field.
    FakeShooter* Shooter(Vector3 at = {0.0f, 8.0f, 0.0f}) {
        GameObject* object = GameObject::Create("Shooter" + std::to_string(++made));
        auto* shooter = object->AddComponent<FakeShooter>();
        shooter->die = false;
        shooter->fieldType = FieldType::Enemy;
        shooter->commonState = CommonState::Attack;
        shooter->row.attackKind = AttackKind::Physical;
        shooter->row.bulletSpeed = 5.0f;
        shooter->row.bulletLength = 700.0f;
        object->transform()->SetPosition(at);
        return shooter;
    }
    // A bare enemy position to aim at.
    engine::Transform* Target(Vector3 at) {
        engine::Transform* target = GameObject::Create("Target" + std::to_string(++made))->transform();
        target->SetPosition(at);
        return target;
    }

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
    FakeSquadManager* squadManager = nullptr;
    FakeEnemySearch* enemies = nullptr;
    AttackPool* pool = nullptr;
    AttackManager* manager = nullptr;
    CircleAttackManager* circle = nullptr;

private:
    int made = 0;
};

} // namespace attack::test
