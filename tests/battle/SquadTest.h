#pragma once

#include "BattleTest.h"
#include "ResultStandIns.h"

#include "battle/attack/IAttackHit.h"
#include "battle/attack/IAttackManager.h"
#include "battle/attack/IAttackPool.h"
#include "battle/attack/IBuffSystem.h"
#include "battle/core/GameTime.h"
#include "battle/effect/IEffectManager.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/input/AutoModeController.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/loot/IRescueManager.h"
#include "battle/squad/PlayerManager.h"
#include "battle/squad/PlayerPool.h"
#include "battle/unit/UnitSynergy.h"
#include "common/BaseSave.h"
#include "common/Item.h"
#include "common/SaveXML.h"
#include "common/Unit.h"
#include "engine/core/IRandomSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "scenes/InGame/InGameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace battle::test {

// The squad's weapon until the attack service lands: it records every attack the squad asks for and,
// with `hits` set, lands each unit attack at once on the nearest living enemy ahead of the unit in
// its lane (within the unit's range), for the unit's damage stat. An enemy at 0 health dies and
// leaves the field. It also plays the attack pool: the enemy shots a test places for auto play.
class StandInWeapon : public engine::Component, public IAttackManager, public IAttackPool {
public:
    struct Shot {
        int playerIndex;
        AttackType type;
        bool isSkille;
        int frame;
    };
    std::vector<Shot> shots;
    std::set<int> onceTypes;
    std::vector<std::pair<engine::Vector3, float>> systemShots;
    bool hits = false;
    float lane = 1.2f;
    std::vector<std::pair<engine::Ref<engine::Transform>, float>> enemyShots;
    int offAttacks = 0;

    void SetAttack(AttackType attackType, UnitBase& unit, bool, bool isSkille) override {
        shots.push_back({unit.GetIndex(), attackType, isSkille, engine::Time::frameCount()});
        if (hits) Hit(unit);
    }
    bool CheckOnceAttack(int attackType) const override { return onceTypes.count(attackType) > 0; }
    void CreateSystemAttack(AttackType, int, engine::Vector3 position, engine::Vector3, float damage, float, float,
                            float, int, int) override {
        systemShots.emplace_back(position, damage);
    }
    void OffAttack() override { ++offAttacks; }
    void VisitEnemyAttacks(engine::FunctionRef<void(const engine::Transform&, float)> visit) override {
        for (const auto& [shot, speed] : enemyShots)
            if (shot && shot->gameObject()->activeInHierarchy()) visit(*shot, speed);
    }
    int ShotsOf(int playerIndex, bool isSkille) const {
        return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const Shot& s) {
            return s.playerIndex == playerIndex && s.isSkille == isSkille;
        }));
    }

private:
    void Hit(UnitBase& unit) {
        const engine::Vector3 from = unit.MyPosition();
        float damage = 0.0f;
        unit.GetDataValue(0, damage);
        float range = 0.0f;
        unit.GetDataValue(1, range);
        Enemy* target = nullptr;
        for (const engine::Ref<Enemy>& entry : UnitManager::Instance().enemys) {
            Enemy* enemy = entry.get();
            if (!enemy || enemy->die) continue;
            const engine::Vector3 at = enemy->MyPosition();
            if (at.y < from.y || at.y - from.y > range * 0.01f || std::abs(at.x - from.x) > lane) continue;
            if (!target || at.y < target->MyPosition().y) target = enemy;
        }
        if (!target) return;
        target->hp -= damage;
        if (target->myHpBar) target->myHpBar->SetFillAmount(target->hp / target->maxHp);
        if (target->hp > 0.0f) return;
        target->die = true;
        UnitManager::Instance().RemoveEnemy(*target);
        target->gameObject()->SetActive(false);
    }
};

// Records the effects the squad asks for: the marks on a unit and the area hits.
class SquadEffects : public engine::Component, public IEffectManager {
public:
    std::vector<int> etcs;
    std::vector<std::pair<engine::Vector3, float>> areaHits;

    void EffectETC(engine::Transform&, engine::Vector3, int etcNum) override { etcs.push_back(etcNum); }
    void GoodsEffect(int, int, engine::Vector3, float) override {}
    void EffectDamage(UnitBase*, engine::Vector3 pt, float damage, float, int, int) override {
        areaHits.emplace_back(pt, damage);
    }
};

class StandInBuffs : public engine::Component, public IBuffSystem {
public:
    std::vector<std::pair<AttackType, float>> values;
    int effectsShown = 0;

    void BuffValue(AttackType attackType, float d) override { values.emplace_back(attackType, d); }
    void SetBuffEffect(Player&) override { ++effectsShown; }
    float BuffSpeed() const override { return 100.0f; }
    float BuffDamage() const override { return 100.0f; }
    float BuffRange() const override { return 0.0f; }
};

class FakeRescue : public engine::Component, public IRescueManager {
public:
    std::vector<engine::Ref<engine::Transform>> units;

    void VisitFieldRescueUnits(engine::FunctionRef<void(const engine::Transform&)> visit) override {
        for (const engine::Ref<engine::Transform>& unit : units)
            if (unit) visit(*unit);
    }
};

// An attack that touches a squad member: a trigger on the enemy side's layer tagged "Attack",
// recording what the member does to it.
class FakeShot : public engine::Component, public IAttackHit {
public:
    AttackKind kind = AttackKind::Ranged;
    engine::Ref<UnitBase> owner;
    int damageCalls = 0;
    int effectActions = 0;
    int endings = 0;

    AttackKind GetAttackKind() const override { return kind; }
    int GetAttackNumber() const override { return 0; }
    int GetStatus() const override { return 0; }
    float GetKnockBack() const override { return 0.0f; }
    bool GetPiercingOn() const override { return false; }
    UnitBase* GetAttackOwner() const override { return owner.get(); }
    void SetAttackOwner(UnitBase* unit) override { owner = unit; }
    engine::Vector3 GetUp() const override { return engine::Vector3::up; }
    float GetDamage(engine::Vector3) override {
        ++damageCalls;
        return 1.0f;
    }
    bool FreezingStatus() override { return false; }
    void EffectAction(int) override { ++effectActions; }
    void OffSkille() override {}
    void OppositeDir(LayerName) override {}
    void ActiveOff(int) override { ++endings; }

    static FakeShot* Place(engine::Vector3 at, AttackKind kind) {
        engine::GameObject* object = engine::GameObject::Create("Shot");
        object->layer = static_cast<int>(LayerName::Enemy);
        object->tag = "Attack";
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        collider->radius = 0.2f;
        auto* shot = object->AddComponent<FakeShot>();
        shot->kind = kind;
        object->transform()->SetPosition(at);
        return shot;
    }
};

// The spawner's stand-in for whole runs: the stage's boss with a chosen health where the stage flow
// places it, and every `every` seconds of game time a suicide-bomber (kind 3) falling at the scroll
// speed from a random x (engine random source), which downs the squad member it touches.
class FieldEnemies : public engine::Component, public IEnemyManager {
public:
    float bossHp = 5000.0f;
    float every = 1.2f;
    float since = 0.0f;
    int bombers = 0;

    class Bomber : public Enemy {
    public:
        void Update() override {
            if (die) return;
            transform()->SetPosition(MyPosition() + engine::Vector3{0.0f, -2.0f * GameDeltaTime(), 0.0f});
            if (MyPosition().y < -14.0f) Leave();
        }
        void OnTriggerEnter2D(engine::Collider2D& other) override {
            if (die || !other.gameObject()->CompareTag("Player")) return;
            if (auto* member = other.gameObject()->GetComponent<Player>()) member->SetDamaged(*this);
            Leave();
        }
        void Leave() {
            die = true;
            UnitManager::Instance().RemoveEnemy(*this);
            gameObject()->SetActive(false);
        }
    };

    // The boss comes down to y 4 and holds there.
    class Boss : public Enemy {
    public:
        void Update() override {
            const engine::Vector3 at = MyPosition();
            if (!die && at.y > 4.0f) transform()->SetPosition({at.x, at.y - GameDeltaTime(), at.z});
        }
    };

    void FindBossAndCreate(int) override {}
    void SpawnEnemy(int num, engine::Vector3 pt) override {
        Enemy* boss = Place<Boss>(num, pt);
        boss->enemyData.bossCheck = true;
        boss->hp = boss->maxHp = bossHp;
        boss->myHpBar = engine::GameObject::CreateRect("HpBar", boss->transform())->AddComponent<engine::Image>();
    }
    void SetLimitRatio(float) override {}
    void GameOver(bool) override {}
    void CheckEnemy() override {}
    void SetMonsterSetting(bool) override {}

    void Update() override {
        if (!GameStatic::isPlayGame) return;
        since += GameDeltaTime();
        if (since < every) return;
        since = 0.0f;
        Place<Bomber>(3, {engine::Random::Range(-4.0f, 4.0f), 10.0f, 0.0f});
        ++bombers;
    }

    template <class Kind = Enemy> static Enemy* Place(int kind, engine::Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("Enemy" + std::to_string(kind));
        object->layer = static_cast<int>(LayerName::Enemy);
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        collider->radius = 0.3f;
        Enemy* enemy = object->AddComponent<Kind>();
        enemy->enemyData.enemyIndex = kind;
        enemy->die = false;
        enemy->hp = enemy->maxHp = 30.0f;
        object->transform()->SetPosition(at);
        UnitManager::Instance().enemys.emplace_back(enemy);
        return enemy;
    }
};

// A random source whose whole-number draws all give one roll, and whose other draws give the low end.
class RollSource : public engine::IRandomSource {
public:
    explicit RollSource(int roll) : roll(roll) {}
    float Value() override { return 0.0f; }
    float Range(float a, float) override { return a; }
    int Range(int, int) override { return roll; }

private:
    int roll;
};

// The battle scene with the real squad (pool, manager, controls, auto play) from the shipped player
// and skill tables; the attacks, effects and buffs played by the stand-ins above, the enemies,
// loot, cards and result by those of BattleTest.h (or FieldEnemies for whole runs).
class SquadTest : public BattleTest {
protected:
    static constexpr const char* Scene = "SquadTestScene";

    SquadTest() {
        engine::GameObject::Create("Tables")->AddComponent<SaveXML>(
            std::vector<XMLDATANUMBER>{XMLDATANUMBER::Player, XMLDATANUMBER::Skille}, SaveLocateType::Resources);
        GameStatic::isAutoMode = false;
        GameStatic::InGameSpeed = 1.0f;
        GameStatic::isQuality = false;
    }
    ~SquadTest() override {
        GameStatic::isAutoMode = false;
        GameStatic::InGameSpeed = 1.0f;
        GameStatic::isQuality = false;
    }

    // An owned hero of the party, with its level and tier.
    std::shared_ptr<Unit> Hero(int index, int tier, int level = 1) {
        auto hero = std::make_shared<Unit>(UnitType::Hero, index, level, tier, 0, true);
        UserData::Instance().heroList.push_back(hero);
        UserData::Instance().enterUnits.push_back(hero);
        return hero;
    }
    // An owned copy of a normal unit of the party.
    std::shared_ptr<Item> Normal(int index, int tier, int level = 1) {
        auto unit = std::make_shared<Item>(index, 0, 0, level, tier, CommonStatusInfo::NoSlots);
        UserData::Instance().ownItemList[ItemType::Unit][index].push_back(unit);
        UserData::Instance().enterUnits.push_back(unit);
        return unit;
    }
    // An equipment piece of that index worn by the hero.
    std::shared_ptr<Item> Wear(int heroIndex, int equipmentIndex, int tier, int level) {
        auto piece = std::make_shared<Item>(ItemType::Equipment, equipmentIndex < 3 ? 0 : 1, equipmentIndex, 0, 0,
                                            level, tier, heroIndex);
        UserData::Instance().ownItemList[ItemType::Equipment][equipmentIndex].push_back(piece);
        return piece;
    }

    // Loads the battle of that kind (the party joins at its start) and runs its first frames, the
    // squad's first update among them.
    template <class Enemies = FakeEnemies> void Begin(StageType type, int frames = 3) {
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(Scene, [](engine::Scene& scene) {
            BuildInGameScene(scene);
            // The stand-ins below take the place of the scene's own attack services and squad buffs.
            GiveWay<IAttackManager>();
            GiveWay<IAttackPool>();
            GiveWay<IBuffSystem>();
            // The stand-in enemies take the place of the scene's spawner and traps.
            for (const char* name : {"EnemyManager", "TrapManager"})
                if (engine::GameObject* own = engine::GameObject::Find(name)) own->SetActive(false);
            // So do its effects, loot, rescues, cards, tips and result.
            ResultsGiveWay();
            engine::GameObject* stand = engine::GameObject::Create("StandIns");
            stand->AddComponent<Enemies>();
            stand->AddComponent<FakeLoot>();
            stand->AddComponent<FakeCards>();
            stand->AddComponent<FakeResult>();
            stand->AddComponent<StandInWeapon>();
            stand->AddComponent<SquadEffects>();
            stand->AddComponent<StandInBuffs>();
            stand->AddComponent<FakeRescue>();
        });
        engine::SceneManager::LoadScene(Scene);
        world.Step(frames);
        manager = engine::FindObjectOfType<PlayerManager>();
        pool = engine::FindObjectOfType<PlayerPool>();
        data = engine::FindObjectOfType<InGameData>();
        input = engine::FindObjectOfType<InputManager>();
        touch = engine::FindObjectOfType<InputTouch>();
        autoMode = engine::FindObjectOfType<AutoModeController>();
        stage = engine::FindObjectOfType<StageManager>();
        weapon = engine::FindObjectOfType<StandInWeapon>();
        effects = engine::FindObjectOfType<SquadEffects>();
        buffs = engine::FindObjectOfType<StandInBuffs>();
        rescue = engine::FindObjectOfType<FakeRescue>();
        result = engine::FindObjectOfType<FakeResult>();
        ASSERT_NE(manager, nullptr);
    }

    // The scene's own service of that kind is hidden, so that the battle finds the stand-in.
    template <class Service> static void GiveWay() {
        if (auto* own = dynamic_cast<engine::Component*>(engine::FindObjectOfType<Service>()))
            own->gameObject()->SetActive(false);
    }

    std::vector<engine::Ref<Player>>& Squad() { return UnitManager::Instance().players; }
    Player& At(int position) { return *Squad().at(static_cast<std::size_t>(position)); }
    // A unit joins by kind, as the endless squad and the lending card join.
    Player* Join(UnitType type, int index, int tier, engine::Vector3 at = PlayerManager::SpawnPoint) {
        return manager->PlayerActive(PlayerManager::UnitInfo{type, index, tier}, at, false);
    }
    // Past the protection after joining, and without the free revival of the stage start.
    static void Exposed(Player& unit) {
        unit.isInvincibility = false;
        unit.SetResurrection(false);
    }
    int Frames(float seconds) const { return static_cast<int>(seconds / engine::test::TestWorld::FrameStep + 0.5f); }

    PlayerManager* manager = nullptr;
    PlayerPool* pool = nullptr;
    InGameData* data = nullptr;
    InputManager* input = nullptr;
    InputTouch* touch = nullptr;
    AutoModeController* autoMode = nullptr;
    StageManager* stage = nullptr;
    StandInWeapon* weapon = nullptr;
    SquadEffects* effects = nullptr;
    StandInBuffs* buffs = nullptr;
    FakeRescue* rescue = nullptr;
    FakeResult* result = nullptr;
};

} // namespace battle::test
