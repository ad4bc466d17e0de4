#pragma once

#include "battle/enemy/IEnemyManager.h"
#include "battle/enemy/UnitRatioInfo.h"
#include "common/FormationType.h"
#include "common/SingletonOBJ.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class Enemy;
class EnemyPool;

// Fills the battle field with enemies. It keeps the stage's enemy kinds sorted by their cost and,
// at the stage's interval, spends the run's threat budget on a formation wave or a single enemy or
// boss drawn among the kinds the budget affords; it grows the budget every 5 s, refunds the cost of
// enemies that walk off the field, sends the zombie waves, keeps at most four bosses with a 30 s
// cool-down per boss kind, and runs the tutorial's spawns. Kills feed the budget, so the pace
// follows the squad's killing speed.
//
// The budget and the intervals run on game time; the wait after a pass that could afford nothing
// runs on the engine's frame time.
class EnemyManager : public SingletonOBJ<EnemyManager>, public IEnemyManager {
public:
    static constexpr int BossMaxCount = 4;
    static constexpr float BossCoolTime = 30.0f;
    static constexpr float RatioGrowthTime = 5.0f;
    static constexpr float WaitTime = 2.0f;
    static constexpr int ZombieWaveStep = 10;
    static constexpr float XPosLimit = 4.0f;
    // Enemies below this height have left the field.
    static constexpr float CullYpos = -14.0f;

    engine::Ref<EnemyPool> enemyPool;
    // The stage's kinds, cheapest first; bossRatios holds the boss entries on the field or cooling
    // down (the same entries).
    std::vector<std::shared_ptr<UnitRatioInfo>> ratioInfo;
    std::vector<std::shared_ptr<UnitRatioInfo>> bossRatios;
    int maxEnemyIndex = 0;
    int bossCount = 0;
    int bossMaxCount = BossMaxCount;
    // The spawn point last chosen.
    engine::Vector3 pt;
    // Game time since the last spawn pass and since the last budget growth.
    float delay = 0.0f;
    float ratioTime = 0.0f;
    // Size of the last zombie wave.
    int panaltyCount = 0;
    bool playGame = false;
    // One animator controller and one look per kind, by kind number.
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllers;
    std::vector<std::shared_ptr<engine::Sprite>> enemySprites;
    // The kinds of the current monster setting.
    std::vector<int> randNumbers;
    // Budget spawning is on (the tutorial turns it off).
    bool isCreateMonster = true;
    float limitRatio = 1e8f;
    // Candidate positions in ratioInfo.
    std::vector<int> randRatioIndex;
    float xPosLimit = XPosLimit;
    // Kinds tinted red below the field's middle, like the bosses.
    std::vector<int> closeAttackEnemyIndexs;
    // The last pass could afford nothing; the spawner waits.
    bool waitCreate = false;
    float waitDelay = 0.0f;

    EnemyManager();

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- IEnemyManager ----
    void FindBossAndCreate(int bossIndex) override;
    void SpawnEnemy(int num, engine::Vector3 pt) override;
    void SetLimitRatio(float value) override { limitRatio = value; }
    // Spawning stops; every active enemy dies (a clear) or is hidden.
    void GameOver(bool isDie) override;
    void CheckEnemy() override;
    void SetMonsterSetting(bool isInit) override;

    // A split-off enemy: placed as by SpawnEnemy, without a health bar, starting its hop.
    void SlimeEnemy(int num, engine::Vector3 pt);
    // The boss kind's cool-down starts (its boss died or left).
    void OnCoolTime(int bossRatioIndex);
    // An entry of that kind is on the field or cooling down.
    bool BossCreateCheck(int bossIndex) const;
    // The tutorial's spawns: the first at once, then one every createTime seconds of game time.
    void TutorialCreateMonster(int unitType, float createTime, int createCount);

    int BossCount() const { return bossCount; }
    void SetIsCreateMonster(bool value) { isCreateMonster = value; }
    const std::vector<std::shared_ptr<UnitRatioInfo>>& GetratioInfo() const { return ratioInfo; }

private:
    // The spawn pass.
    void NewRatioCalculation();
    // A formation step with a chance of randPercentage in 100: a wave of `size` of one kind, or a
    // boss handed to the last step (step 3).
    void CreateStep(int randPercentage, int& step, int size, int& choiceBoss, FormationType formationType);
    // The pass's last step: the boss handed on, or a choice among the kinds the whole budget
    // affords; one enemy (five of kind 52) at random points.
    void LastCreateStep(int choiceBoss);
    // Offers the kinds cheaper than the limit to randRatioIndex; returns a random candidate (-1
    // for none).
    int ChoiceRatio(double limit);
    // A boss of that entry cannot come now (with anyKind: nothing of that entry can).
    bool BossBlocked(const UnitRatioInfo& entry, bool anyKind) const;
    void RegisterBoss(UnitRatioInfo& entry);
    // An entry of the kind list with that value: a spare of the last setting that nothing else holds,
    // else a new one.
    std::shared_ptr<UnitRatioInfo> RatioEntry(const UnitRatioInfo& value);
    // Places an enemy of the kind and pays its cost.
    void PaidSpawn(const UnitRatioInfo& entry, engine::Vector3 at);
    void BossCoolTimes();
    // Culls the enemies that have left the field and tints the dangerous ones.
    void EnemyLimitDistance();
    void SetEnemyWarningRedColor(Enemy& enemy);
    // A pooled enemy reset as that kind, or none when the table has no such kind or the spawner
    // has no pool.
    Enemy* Place(int num);
    // The enemy pool; a spawner without one (a fresh singleton made where the scene's spawner is
    // switched off) says so once in the log and places nothing.
    EnemyPool* Pool();
    engine::Routine CreateMonster(int unitType, float createTime, int createCount);

    bool reportedNoPool = false;
    // Entries of past settings kept for the next one.
    std::vector<std::shared_ptr<UnitRatioInfo>> spareRatios;
};
