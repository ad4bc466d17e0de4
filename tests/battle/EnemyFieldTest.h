#pragma once

#include "BattleTest.h"

#include "battle/attack/IAttackHit.h"
#include "battle/attack/IAttackManager.h"
#include "battle/effect/IDamageText.h"
#include "battle/effect/IEffectManager.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyPool.h"
#include "battle/enemy/Trap.h"
#include "battle/enemy/TrapManager.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageRow.h"
#include "battle/loot/IItemPool.h"
#include "battle/squad/ISquadContact.h"
#include "battle/squad/Player.h"
#include "common/LayerName.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "scenes/InGame/InGameParts.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace battle::test {

// What the recording services below were asked, in order, for tests of the order of a hit's effects.
inline std::vector<std::string> serviceLog;

// Stands in for the squad's attack objects until the attack subsystem provides them: a trigger on
// the squad's layer tagged "Attack" that carries the facts an enemy or a trap reads and records
// what they did to it. It ends (hides) on a hit unless it pierces, and when it is cancelled.
class StandInAttack : public engine::Component, public IAttackHit {
public:
    AttackKind attackKind = AttackKind::Ranged;
    int attackNumber = 1;
    int status = 0;
    float damage = 10.0f;
    float knockBack = 0.0f;
    bool piercingOn = false;
    // What the freezing roll answers.
    bool freezingRoll = false;
    engine::Ref<UnitBase> attackOwner;

    // What the units did to it.
    std::vector<engine::Vector3> hits;
    int effectActions = 0;
    int offSkilles = 0;
    bool reflected = false;

    // A shot at the point, flying up the field.
    static StandInAttack* Fire(engine::Vector3 at, float damage, AttackKind kind = AttackKind::Ranged) {
        engine::GameObject* object = engine::GameObject::Create("StandInAttack");
        object->layer = static_cast<int>(LayerName::Player);
        object->tag = "Attack";
        object->transform()->SetPosition(at);
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        collider->radius = 0.05f;
        auto* attack = object->AddComponent<StandInAttack>();
        attack->damage = damage;
        attack->attackKind = kind;
        return attack;
    }

    AttackKind GetAttackKind() const override { return attackKind; }
    int GetAttackNumber() const override { return attackNumber; }
    int GetStatus() const override { return status; }
    float GetKnockBack() const override { return knockBack; }
    bool GetPiercingOn() const override { return piercingOn; }
    UnitBase* GetAttackOwner() const override { return attackOwner.get(); }
    void SetAttackOwner(UnitBase* owner) override { attackOwner = owner; }
    engine::Vector3 GetUp() const override { return transform()->up(); }
    float GetDamage(engine::Vector3 effectPosition) override {
        hits.push_back(effectPosition);
        if (!piercingOn) gameObject()->SetActive(false);
        return damage;
    }
    bool FreezingStatus() override { return freezingRoll; }
    void EffectAction(int) override {
        ++effectActions;
        gameObject()->SetActive(false);
    }
    void OffSkille() override { ++offSkilles; }
    void ActiveOff(int) override { gameObject()->SetActive(false); }
    void OppositeDir(LayerName layerName) override {
        reflected = true;
        gameObject()->layer = static_cast<int>(layerName);
        transform()->SetUp(-transform()->up());
    }
};

// A squad member that answers a body contact as the test says: a trigger on the squad's layer
// tagged "Player", listed in the squad, that stands still and fires nothing.
class StandInMember : public Player {
public:
    // 1 the member falls, 2 it is invincible, 0 it survives.
    int contactResult = 0;
    std::vector<std::string> touchedBy;

    static StandInMember* Join(engine::Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("StandInMember");
        object->layer = static_cast<int>(LayerName::Player);
        object->tag = "Player";
        object->transform()->SetPosition(at);
        auto* collider = object->AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        collider->radius = 0.3f;
        auto* member = object->AddComponent<StandInMember>();
        member->die = false;
        engine::GameObject* flash = engine::GameObject::Create("KnockBack", object->transform());
        flash->SetActive(false);
        member->knockBackEffect = flash;
        UnitManager::Instance().players.emplace_back(member);
        return member;
    }

    void Update() override {}
    void OnTriggerEnter2D(engine::Collider2D&) override {}
    int SetDamaged(UnitBase& enemy) override {
        touchedBy.push_back(enemy.gameObject()->name);
        return contactResult;
    }
    using Player::SetDamaged;
};

// Records what the enemies and traps ask of the attack, effect, number and pickup services.
class RecordingAttacks : public engine::Component, public IAttackManager {
public:
    std::vector<std::pair<AttackType, std::string>> fired;
    void SetAttack(AttackType attackType, UnitBase& unit, bool isEnemy, bool) override {
        if (isEnemy) fired.emplace_back(attackType, unit.gameObject()->name);
    }
    bool CheckOnceAttack(int) const override { return false; }
    void CreateSystemAttack(AttackType, int, engine::Vector3, engine::Vector3, float, float, float, float, int,
                            int) override {}
};

class RecordingEffects : public engine::Component, public IEffectManager {
public:
    std::vector<int> etc;
    int goods = 0;
    void EffectETC(engine::Transform&, engine::Vector3, int etcNum) override {
        etc.push_back(etcNum);
        serviceLog.push_back("effect " + std::to_string(etcNum));
    }
    void GoodsEffect(int, int, engine::Vector3, float) override {
        ++goods;
        serviceLog.push_back("budget effect");
    }
    void EffectDamage(UnitBase*, engine::Vector3, float, float, int, int) override {}
};

class RecordingDamageText : public engine::Component, public IDamageText {
public:
    std::vector<float> shown;
    void ShowDamage(float d, engine::Vector3) override {
        shown.push_back(d);
        serviceLog.push_back("number " + std::to_string(static_cast<int>(d)));
    }
};

// A dropped pickup: its reward and launch.
class RecordingItem : public IInGameItem {
public:
    int itemType = 0, itemKind = 0, value = 0;
    engine::Vector3 from, dir;
    void SetPosition(engine::Vector3 pt, engine::Vector3 _dir) override {
        from = pt;
        dir = _dir;
    }
};

// Splits money into the coins 1, 5, 10, 50 and 100 (kinds 0 to 4), largest first, and hands out
// recorded pickups while it has any left.
class RecordingItemPool : public engine::Component, public IItemPool {
public:
    static constexpr int GoldValue[5] = {1, 5, 10, 50, 100};
    std::vector<std::shared_ptr<RecordingItem>> dropped;
    int capacity = 1000;

    void SetReward(std::vector<GoldInfo>& reward_Case, int reward) override {
        for (int i = 0; i < 5 && i < static_cast<int>(reward_Case.size()); ++i) {
            reward_Case[static_cast<std::size_t>(i)] = GoldInfo(4 - i, reward / GoldValue[4 - i]);
            reward %= GoldValue[4 - i];
        }
    }
    IInGameItem* Pop_Item(int itemType, int itemKind, int value) override {
        if (static_cast<int>(dropped.size()) >= capacity) return nullptr;
        auto item = std::make_shared<RecordingItem>();
        item->itemType = itemType;
        item->itemKind = itemKind;
        item->value = value;
        serviceLog.push_back("drop " + std::to_string(itemType) + " " + std::to_string(itemKind) + " " +
                             std::to_string(value));
        dropped.push_back(std::move(item));
        return dropped.back().get();
    }
    std::vector<std::tuple<int, int, int>> Drops() const {
        std::vector<std::tuple<int, int, int>> drops;
        for (const auto& item : dropped)
            drops.emplace_back(item->itemType, item->itemKind, item->value);
        return drops;
    }
};

// A battle field of the enemy area alone: the run state, the enemy pool, the spawner, the trap
// placer and the walls as the battle scene builds them, the attack, effect, number and pickup
// services recorded, and tables of enemy kinds and traps that each test fills. Nothing spawns
// until the test starts the game (GameStatic::isPlayGame).
class EnemyFieldTest : public BattleTest {
protected:
    static constexpr const char* Scene = "EnemyFieldTestScene";

    EnemyFieldTest() {
        DataManager::Instance().enemyData.emplace();
        auto& traps = DataManager::Instance().trapData.emplace();
        for (int t = 0; t < 3; ++t) {
            auto row = std::make_shared<TrapData>();
            row->trapindex = 10 + t;
            row->summontype = t % 2;
            row->attack = -1;
            row->attackDelay = 120.0f;
            traps[t] = row;
        }
        MyTime::SetTimeReset();
        serviceLog.clear();
        GameStatic::exp = 0.0f;
        GameStatic::effectSoundNames[EffectSoundTypes::EnemyDamaged] = {"enemy_hit0", "enemy_hit1", "enemy_hit2"};
    }
    ~EnemyFieldTest() override { engine::Random::ResetSource(); }

    // No test logs an error it does not expect, nor lets an exception escape a hook.
    void TearDown() override {
        EXPECT_EQ(log.Count(engine::LogType::Error), expectedErrors);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    }

    // An enemy kind of the table: a plain walker with one straight attack, unless the test changes it.
    EnemyData& Kind(int kind, int ratio = 1, bool boss = false) {
        auto row = std::make_shared<EnemyData>();
        row->enemyIndex = kind;
        row->ratio = ratio;
        row->bossCheck = boss;
        row->hp = 100.0f;
        row->colSize = boss ? 3 : 1;
        row->forwardSpeed = 0.5f;
        row->sideSpeed = 0.5f;
        row->sideRange = 150.0f;
        row->moveType = MoveType::Straight;
        row->attackDelay = 6000.0f;
        row->bulletLength = 700.0f;
        row->reward = 25;
        *row->attackType = {static_cast<int>(AttackType::Straight)};
        *row->attackPercentage = {1.0f};
        *row->attackFrame = {0.4f};
        *row->frameTime = {1.0f};
        (*DataManager::Instance().enemyData)[kind] = row;
        return *row;
    }
    // The monster list of the row every kind plays.
    void Monsters(StageType type, std::vector<int> kinds) { *Row(type).monsterIndexs = std::move(kinds); }

    // Loads the field of that stage kind and runs its first frame; the game is not started.
    void Begin(StageType type) {
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(Scene, [](engine::Scene& scene) {
            auto* data = engine::GameObject::Create("InGameData")->AddComponent<InGameData>();
            data->SetStageData(*StageRow::Chosen());
            InGameParts parts{scene};
            BuildInGameEnemies(parts);
            engine::GameObject* stand = engine::GameObject::Create("Services");
            stand->AddComponent<RecordingAttacks>();
            stand->AddComponent<RecordingEffects>();
            stand->AddComponent<RecordingDamageText>();
            stand->AddComponent<RecordingItemPool>();
            stand->AddComponent<FakeCards>();
        });
        engine::SceneManager::LoadScene(Scene);
        world.Step();
        data = engine::FindObjectOfType<InGameData>();
        spawner = engine::FindObjectOfType<EnemyManager>();
        pool = engine::FindObjectOfType<EnemyPool>();
        traps = engine::FindObjectOfType<TrapManager>();
        attacks = engine::FindObjectOfType<RecordingAttacks>();
        effects = engine::FindObjectOfType<RecordingEffects>();
        numbers = engine::FindObjectOfType<RecordingDamageText>();
        items = engine::FindObjectOfType<RecordingItemPool>();
        cards = engine::FindObjectOfType<FakeCards>();
    }

    // A campaign stage of that number (the rows before it copies of row 0).
    void BeginCampaign(int stage) {
        auto& rows = (*DataManager::Instance().stageInfos)[0];
        while (static_cast<int>(rows.size()) <= stage)
            rows.push_back(std::make_shared<StageInfo>(*rows[0]));
        UserData::Instance().choiceStage = stage;
        Begin(StageType::CampaignStage);
    }

    // Places one enemy of the kind at the point, as the stage flow does.
    Enemy* Spawn(int kind, engine::Vector3 at) {
        spawner->SpawnEnemy(kind, at);
        return Living().empty() ? nullptr : Living().back();
    }
    static std::vector<Enemy*> Living() {
        std::vector<Enemy*> living;
        for (const auto& enemy : UnitManager::Instance().enemys)
            if (enemy) living.push_back(enemy.get());
        return living;
    }
    static int CountKind(int kind) {
        int count = 0;
        for (const Enemy* enemy : Living())
            count += enemy->enemyData.enemyIndex == kind;
        return count;
    }
    // Draws come from this list from now on, in order.
    static engine::ScriptedRandomSource& Script(std::vector<double> values) {
        auto source = std::make_unique<engine::ScriptedRandomSource>(std::move(values));
        engine::ScriptedRandomSource& script = *source;
        engine::Random::SetSource(std::move(source));
        return script;
    }
    int Frames(float seconds) const { return static_cast<int>(seconds / engine::test::TestWorld::FrameStep + 0.5f); }

    engine::LogCapture log;
    int expectedErrors = 0;
    InGameData* data = nullptr;
    EnemyManager* spawner = nullptr;
    EnemyPool* pool = nullptr;
    TrapManager* traps = nullptr;
    RecordingAttacks* attacks = nullptr;
    RecordingEffects* effects = nullptr;
    RecordingDamageText* numbers = nullptr;
    RecordingItemPool* items = nullptr;
    FakeCards* cards = nullptr;
};

} // namespace battle::test
