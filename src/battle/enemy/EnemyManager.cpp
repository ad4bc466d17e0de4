/*
 * Fills the field with enemies bought from a budget held by the run data, and removes those that
 * leave it. Each spawn pass tries formation waves in turn and falls back to a single placement,
 * choosing among a price-sorted list of kinds. Spawned enemies go into the UnitManager's shared
 * list, which culling and the stage end walk through. Bosses are tracked separately, so that a
 * kind stays barred until its cooldown has passed. The monster list must be built before any pass
 * can choose from it.
 */
#include "battle/enemy/EnemyManager.h"

#include "battle/core/BattleSound.h"
#include "battle/core/GameTime.h"
#include "battle/core/StableSort.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyFormation.h"
#include "battle/enemy/EnemyKinds.h"
#include "battle/enemy/EnemyPool.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageRow.h"
#include "battle/unit/UnitManager.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

namespace {

using engine::Vector3;

// The three formation steps of a pass: chance in 100, wave size and shape.
struct FormationStep {
    // Compared with a roll from 1 to 100, so 5 passes five times in a hundred.
    int randPercentage;
    // Number of enemies in the wave, and also the divisor of the budget when a kind is chosen.
    int size;
    FormationType formation;
};
constexpr FormationStep FormationSteps[] = {
    {5, 10, FormationType::Grid},
    {30, 8, FormationType::Rand},
    {30, 6, FormationType::Grid},
};
// Must equal the number of rows in FormationSteps: it bounds the loop over them and also marks the
// fallback step.
constexpr int LastStep = 3;
constexpr float WaveSpacing = 0.8f;
constexpr float LastStepSpacing = 1.0f;
constexpr int BossSpawnSound = 1;

// A point across the top of the field, x drawn before y.
Vector3 TopPoint(float halfWidth) {
    const float x = engine::Random::Range(-halfWidth, halfWidth);
    const float y = engine::Random::Range(10.0f, 14.0f);
    return {x, y, 0.0f};
}

// A missing table, a missing key and an empty row all give null after an error is logged, and
// callers then skip that kind.
const EnemyData* EnemyRow(int num) {
    const auto& table = DataManager::Instance().enemyData;
    if (table) {
        const auto row = table->find(num);
        if (row != table->end() && row->second) return row->second.get();
    }
    engine::Debug::LogError("Enemy table: no row for enemy kind " + std::to_string(num));
    return nullptr;
}

} // namespace

EnemyManager::EnemyManager()
    : closeAttackEnemyIndexs(std::begin(EnemyKinds::CloseAttack), std::end(EnemyKinds::CloseAttack)) {}

// Empties the shared enemy list and the boss records, so nothing from an earlier run is counted in
// this one.
void EnemyManager::Awake() {
    UnitManager::Instance().enemys.clear();
    ratioInfo.clear();
    bossRatios.clear();
    randRatioIndex.clear();
    randNumbers.clear();
    playGame = true;
    const auto& table = DataManager::Instance().enemyData;
    // The table's size serves as the upper bound when kinds are drawn at random, which assumes
    // they are numbered from 0 without gaps.
    maxEnemyIndex = table ? static_cast<int>(table->size()) : 0;
    isCreateMonster = true;
    limitRatio = 1e8f;
    SetMonsterSetting(true);
}

void EnemyManager::Start() {
    xPosLimit = XPosLimit;
    bossMaxCount = BossMaxCount;
}

void EnemyManager::Update() {
    if (!GameStatic::isPlayGame || !playGame) return;
    // Culling comes before the creation check, so enemies are still kept within the field when
    // spawning is switched off.
    EnemyLimitDistance();
    if (!isCreateMonster) return;
    const float step = GameDeltaTime();
    delay += step;
    ratioTime += step;
    InGameData& data = InGameData::Instance();
    // While waiting, the ordinary timer is held at zero and the wait runs on engine time instead
    // of the game step. If the budget is negative when the wait ends, the pass is retried each
    // frame.
    if (waitCreate) {
        delay = 0.0f;
        waitDelay += engine::Time::deltaTime();
        if (waitDelay > WaitTime) NewRatioCalculation();
    } else if (delay > data.createTime) {
        delay = 0.0f;
        NewRatioCalculation();
    }
    if (ratioTime > RatioGrowthTime) {
        ratioTime = 0.0f;
        data.AddTimeRatio();
    }
    if (GameStatic::stageType != StageType::Weekly && data.Penalty(panaltyCount)) {
        // Zombies cost no budget; each wave is ten larger than the last.
        panaltyCount += ZombieWaveStep;
        for (int i = 0; i < panaltyCount; ++i)
            SpawnEnemy(EnemyKinds::Zombie, TopPoint(5.0f));
    }
    BossCoolTimes();
}

// ---- Monster setting ----

void EnemyManager::SetMonsterSetting(bool isInit) {
    // The last setting's entries are refilled for this one, so that a map change allocates nothing once
    // the list has been as long.
    for (std::shared_ptr<UnitRatioInfo>& entry : ratioInfo)
        spareRatios.push_back(std::move(entry));
    // The pointers were moved out above, so only empty ones are left to clear.
    ratioInfo.clear();
    randNumbers.clear();
    if (isInit) {
        // The tutorial's list is three kind-0 enemies.
        const StageInfo tutorial(3);
        // Without a chosen stage row the list stays empty, and then nothing can be bought.
        const StageInfo* row = GameStatic::stageType == StageType::Tutorial ? &tutorial : StageRow::Chosen();
        if (row && row->monsterIndexs) randNumbers = *row->monsterIndexs;
    } else {
        // Draws 10 to 19 kinds. Repeats are possible, and each repeat is an entry of its own that
        // raises the chance of its kind.
        const int count = engine::Random::Range(10, 20);
        for (int i = 0; i < count; ++i)
            randNumbers.push_back(engine::Random::Range(0, maxEnemyIndex));
    }
    for (const int num : randNumbers)
        if (const EnemyData* row = EnemyRow(num))
            ratioInfo.push_back(RatioEntry(UnitRatioInfo(row->ratio, row->enemyIndex, 0.0f, row->bossCheck)));
    // Cheapest first, kinds of one cost in the order drawn.
    StableSortInPlace(ratioInfo.begin(), ratioInfo.end(),
                      [](const auto& a, const auto& b) { return a->ratio < b->ratio; });
}

// Reuses a spare entry only if nobody else owns it. One that is still shared merely leaves the
// spare list, since overwriting it would change the record of an active boss.
std::shared_ptr<UnitRatioInfo> EnemyManager::RatioEntry(const UnitRatioInfo& value) {
    while (!spareRatios.empty()) {
        std::shared_ptr<UnitRatioInfo> entry = std::move(spareRatios.back());
        spareRatios.pop_back();
        // An entry still held elsewhere (a boss on the field or cooling down, in bossRatios) stays as it is.
        if (entry.use_count() == 1) {
            *entry = value;
            return entry;
        }
    }
    return std::make_shared<UnitRatioInfo>(value);
}

// ---- Placing ----

EnemyPool* EnemyManager::Pool() {
    EnemyPool* pool = enemyPool.get();
    // The error is logged once, since the spawner would otherwise repeat it on every attempt.
    if (!pool && !reportedNoPool) {
        reportedNoPool = true;
        engine::Debug::LogError("EnemyManager on \"" + gameObject()->name + "\" has no enemy pool: it places no enemy");
    }
    return pool;
}

// Fetches an enemy from the pool and dresses it as the given kind. The result is neither
// positioned, listed nor activated; the callers do that.
Enemy* EnemyManager::Place(int num) {
    EnemyPool* pool = Pool();
    if (!pool) return nullptr;
    const EnemyData* row = EnemyRow(num);
    // The row is checked first, so an unknown kind does not take an enemy out of the pool.
    Enemy* enemy = row ? pool->Pop_Enemy() : nullptr;
    if (!enemy) return nullptr;
    enemy->SetData(*row);
    // A negative kind becomes a huge number here and fails the bounds checks below.
    const auto kind = static_cast<std::size_t>(num);
    if (engine::Animator* animator = enemy->Ani(); animator && kind < animatorControllers.size())
        animator->SetRuntimeAnimatorController(animatorControllers[kind]);
    if (enemy->_spriteRenderer && kind < enemySprites.size()) enemy->_spriteRenderer->sprite = enemySprites[kind];
    return enemy;
}

// Places an enemy without charging the budget. Activation comes last, when data, health bar,
// position and list entry are already in place.
void EnemyManager::SpawnEnemy(int num, Vector3 at) {
    Enemy* enemy = Place(num);
    if (!enemy) return;
    const bool boss = enemy->IsBoss();
    if (boss)
        if (engine::Transform* bar = Pool()->Pop_HPBar()) {
            // A bar without a child still attaches, with a null fill.
            engine::Image* fill = bar->childCount() > 0 ? bar->GetChild(0)->GetComponent<engine::Image>() : nullptr;
            enemy->SetData(*bar, fill);
        }
    enemy->transform()->SetPosition(at);
    if (boss) BattleSound::Play(EffectSoundTypes::InGame, BossSpawnSound, at);
    UnitManager::Instance().enemys.emplace_back(enemy);
    enemy->gameObject()->SetActive(true);
}

// The plain variant for split-off slimes, with no health bar, spawn sound or cost. SetBreeding
// runs once the slime is active.
void EnemyManager::SlimeEnemy(int num, Vector3 at) {
    Enemy* enemy = Place(num);
    if (!enemy) return;
    enemy->transform()->SetPosition(at);
    UnitManager::Instance().enemys.emplace_back(enemy);
    enemy->gameObject()->SetActive(true);
    enemy->SetBreeding();
}

// The price is charged for each enemy, so six at a ratio of 5 cost 30. It is taken even if the
// placement then fails.
void EnemyManager::PaidSpawn(const UnitRatioInfo& entry, Vector3 at) {
    InGameData::Instance().AddRatio(-static_cast<double>(entry.ratio));
    SpawnEnemy(entry.index, at);
}

// ---- The spawn pass ----

void EnemyManager::NewRatioCalculation() {
    // An overdrawn budget halts spawning until kills or time raise it again.
    if (InGameData::Instance().currentRatio < 0.0) return;
    if (waitCreate) {
        waitDelay = 0.0f;
        waitCreate = false;
        // After a wait the formations are skipped; -1 means that no boss has been picked yet.
        LastCreateStep(-1);
        return;
    }
    int step = 0;
    int choiceBoss = -1;
    // A step that places a wave leaves the counter unchanged and so ends the pass. A failed step
    // raises it by one and the next gets its turn.
    for (int s = 0; s < LastStep && step == s; ++s) {
        const FormationStep& formation = FormationSteps[s];
        CreateStep(formation.randPercentage, step, formation.size, choiceBoss, formation.formation);
    }
    if (step == LastStep) LastCreateStep(choiceBoss);
}

// Ends in one of three ways: the step fails and the counter rises, a boss is picked and handed to
// the last step, or a whole wave is placed.
void EnemyManager::CreateStep(int randPercentage, int& step, int size, int& choiceBoss, FormationType formationType) {
    pt = TopPoint(3.0f);
    if (engine::Random::Range(1, 101) > randPercentage) {
        ++step;
        return;
    }
    // Cleared only after the chance has passed, which is why older candidates can survive into the
    // last step.
    randRatioIndex.clear();
    // Dividing by the wave size keeps the whole wave affordable: a budget of 100 for 10 enemies
    // admits kinds costing less than 10.
    const int choice = ChoiceRatio(InGameData::Instance().currentRatio / size);
    if (choice < 0 || choice >= static_cast<int>(ratioInfo.size()) || BossBlocked(*ratioInfo[choice], true)) {
        ++step;
        return;
    }
    const UnitRatioInfo& entry = *ratioInfo[static_cast<std::size_t>(choice)];
    if (entry.bossType) {
        // Bosses never come in formation. This jump ends the loop and lets the last step place the
        // boss alone.
        step = LastStep;
        choiceBoss = choice;
        return;
    }
    int count = size;
    if (entry.index == EnemyKinds::WideWave) {
        pt.x = 0.0f;
        // The doubled wave can overdraw the budget: with 60 for a wave of 6, a ratio of 9 is
        // admitted, and 12 enemies cost 108.
        count *= 2;
    }
    for (const Vector3& at : EnemyFormation::GetFormationPositions(formationType, pt, count, WaveSpacing)) {
        PaidSpawn(entry, at);
        // A colliderless kind comes one to a wave.
        if (EnemyKinds::Is(entry.index, EnemyKinds::Colliderless)) break;
    }
}

void EnemyManager::LastCreateStep(int choiceBoss) {
    int choice = choiceBoss;
    if (choice == -1) {
        // The candidates of the last formation step that passed its chance are still offered.
        choice = ChoiceRatio(InGameData::Instance().currentRatio);
        if (choice == -1) {
            // Nothing is affordable, so the manager saves up for the wait time before trying
            // again.
            waitCreate = true;
            return;
        }
    }
    if (choice < 0 || choice >= static_cast<int>(ratioInfo.size())) {
        // A candidate left over from a list that was rebuilt shorter since.
        waitCreate = true;
        return;
    }
    UnitRatioInfo& entry = *ratioInfo[static_cast<std::size_t>(choice)];
    if (entry.bossType) {
        // Returns without starting a wait, so the next pass comes after the normal delay.
        if (BossBlocked(entry, false)) return;
        RegisterBoss(entry);
    }
    // The choice was checked against the price of one enemy, but each of the five is charged.
    const int count = entry.index == EnemyKinds::Swarm ? EnemyKinds::SwarmCount : 1;
    for (const Vector3& at : EnemyFormation::GetFormationPositions(FormationType::Rand, pt, count, LastStepSpacing))
        PaidSpawn(entry, at);
    if (entry.index == EnemyKinds::Twin) {
        const float x = engine::Random::Range(-3.0f, 3.0f);
        const int shift = engine::Random::Range(-2, 3);
        const float y = engine::Random::Range(10.0f, 14.0f);
        // The second one is free and counts as another boss on the field. Its x stays within -5 to
        // 5.
        SpawnEnemy(EnemyKinds::Twin, {x + static_cast<float>(shift), y, 0.0f});
        ++bossCount;
    }
}

// Collects the kinds cheaper than the limit in random order and returns the list index of one of
// them, or -1 for no choice. Candidates already in randRatioIndex are kept.
int EnemyManager::ChoiceRatio(double limit) {
    int last = -1;
    for (int i = 0; i < static_cast<int>(ratioInfo.size()); ++i) {
        const UnitRatioInfo& entry = *ratioInfo[static_cast<std::size_t>(i)];
        // Stopping at the first kind that is too dear is right only because the list is sorted by
        // price. A price equal to the limit is refused.
        if (!(entry.ratio < limit)) break;
        int offered = i;
        // A boss that cannot come now gives its place to the last candidate before it.
        if (entry.bossType && BossBlocked(entry, false))
            offered = last;
        else
            last = i;
        if (std::find(randRatioIndex.begin(), randRatioIndex.end(), offered) != randRatioIndex.end()) continue;
        const int at = engine::Random::Range(0, static_cast<int>(randRatioIndex.size()) + 1);
        randRatioIndex.insert(randRatioIndex.begin() + at, offered);
    }
    if (randRatioIndex.empty()) return -1;
    return randRatioIndex[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(randRatioIndex.size())))];
}

bool EnemyManager::BossBlocked(const UnitRatioInfo& entry, bool anyKind) const {
    // With four bosses on the field a formation step places nothing at all, the other steps no boss.
    return BossCreateCheck(entry.index) || ((anyKind || entry.bossType) && bossCount >= bossMaxCount);
}

// ---- Bosses ----

bool EnemyManager::BossCreateCheck(int bossIndex) const {
    // Compares kinds, not pointers, so a boss entered from an earlier monster list still bars its
    // kind in a rebuilt one.
    return std::any_of(bossRatios.begin(), bossRatios.end(), [&](const auto& e) { return e->index == bossIndex; });
}

// Searches for the shared pointer behind the reference, so that bossRatios becomes a co-owner and
// the entry outlives a rebuilt list.
void EnemyManager::RegisterBoss(UnitRatioInfo& entry) {
    for (const auto& candidate : ratioInfo)
        if (candidate.get() == &entry) bossRatios.push_back(candidate);
    entry.coolTime += 1.0f;
    // The cooldown stands still while the boss lives; OnCoolTime switches it on.
    entry.on = false;
    ++bossCount;
}

// Despite its name this places nothing: it only registers a listed boss as present. A kind that is
// not in the list is ignored.
void EnemyManager::FindBossAndCreate(int bossIndex) {
    const auto found =
        std::find_if(ratioInfo.begin(), ratioInfo.end(), [&](const auto& e) { return e->index == bossIndex; });
    if (found != ratioInfo.end()) RegisterBoss(**found);
}

void EnemyManager::OnCoolTime(int bossRatioIndex) {
    const auto found =
        std::find_if(bossRatios.begin(), bossRatios.end(), [&](const auto& e) { return e->index == bossRatioIndex; });
    if (found != bossRatios.end()) (*found)->on = true;
    // The place is freed even when the kind is not registered, and the floor keeps the count from
    // going negative.
    bossCount = std::max(bossCount - 1, 0);
}

void EnemyManager::BossCoolTimes() {
    const float step = GameDeltaTime();
    // An entry that leaves the list lets the one after it wait for the next frame.
    for (std::size_t i = 0; i < bossRatios.size(); ++i) {
        UnitRatioInfo& entry = *bossRatios[i];
        if (!entry.on) continue;
        entry.coolTime += step;
        if (entry.coolTime < BossCoolTime) continue;
        // The entry may still be part of ratioInfo, so it is reset for its next use before it
        // leaves this list.
        entry.ResetCoolTime();
        bossRatios.erase(bossRatios.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- Culling ----

void EnemyManager::EnemyLimitDistance() {
    std::vector<engine::Ref<Enemy>>& enemys = UnitManager::Instance().enemys;
    // A culled enemy leaves the list, so the one after it waits for the next frame.
    for (std::size_t i = 0; i < enemys.size(); ++i) {
        Enemy* enemy = enemys[i].get();
        if (!enemy) continue;
        Vector3 at = enemy->MyPosition();
        // At either edge the enemy is put back on the limit and sent inwards. multiMinus records
        // that direction, so it survives a freeze.
        if (at.x > xPosLimit) {
            at.x = xPosLimit;
            enemy->transform()->SetPosition(at);
            enemy->sideDis = 0.0f;
            enemy->sideDir.x = -enemy->enemyData.sideSpeed;
            enemy->multiMinus = -1.0f;
        } else if (at.x < -xPosLimit) {
            at.x = -xPosLimit;
            enemy->transform()->SetPosition(at);
            enemy->sideDir.x = enemy->enemyData.sideSpeed;
            enemy->multiMinus = 1.0f;
        }
        if (!enemy->die && at.y < CullYpos) {
            const int kind = enemy->enemyData.enemyIndex;
            // A boss that walked off stays, and the others are still looked at.
            if (enemy->IsBoss() && kind != EnemyKinds::GroundBoss) continue;
            // This boss leaves without a kill, so its place and cooldown must be released here.
            if (kind == EnemyKinds::GroundBoss) OnCoolTime(kind);
            // A culled enemy gives back its price, so the budget can buy a replacement.
            InGameData::Instance().AddRatio(static_cast<double>(enemy->enemyData.ratio));
            enemy->SetState(CommonState::Death);
            continue;
        }
        SetEnemyWarningRedColor(*enemy);
    }
}

void EnemyManager::SetEnemyWarningRedColor(Enemy& enemy) {
    const int kind = enemy.enemyData.enemyIndex;
    if (!enemy.IsBoss() &&
        std::find(closeAttackEnemyIndexs.begin(), closeAttackEnemyIndexs.end(), kind) == closeAttackEnemyIndexs.end())
        return;
    const float y = enemy.MyPosition().y;
    // The colour changes only when the flag and the side of y 0 disagree, so an enemy that rises
    // back above the line turns white again.
    if (y < 0.0f && !enemy.showWarning) enemy.SetWarningColor(Enemy::WarningRed);
    if (y >= 0.0f && enemy.showWarning) enemy.SetWarningColor(engine::Color::white);
}

// ---- Stage end and tutorial ----

void EnemyManager::GameOver(bool isDie) {
    playGame = false;
    // A copy, because a death removes the enemy from the shared list while this loop is running.
    const std::vector<engine::Ref<Enemy>> living = UnitManager::Instance().enemys;
    for (const engine::Ref<Enemy>& entry : living) {
        Enemy* enemy = entry.get();
        if (!enemy || !enemy->gameObject()->activeInHierarchy()) continue;
        if (isDie)
            enemy->SetState(CommonState::Death);
        else
            enemy->gameObject()->SetActive(false);
    }
    // Stops Update altogether, and with it the spawning, culling and boss cooldowns.
    SetEnabled(false);
}

void EnemyManager::CheckEnemy() {
    if (EnemyPool* pool = enemyPool.get()) pool->CheckEnemy();
}

void EnemyManager::TutorialCreateMonster(int unitType, float createTime, int createCount) {
    StartCoroutine(CreateMonster(unitType, createTime, createCount));
}

// Places the first enemy at once and the others at least createTime of game time apart: 3 enemies
// at 2 seconds come at about 0, 2 and 4. A count of zero or less places none.
engine::Routine EnemyManager::CreateMonster(int unitType, float createTime, int createCount) {
    float waited = 0.0f;
    for (int placed = 0; placed < createCount;) {
        if (placed == 0 || waited >= createTime) {
            SpawnEnemy(unitType, TopPoint(5.0f));
            ++placed;
            // Starting again from zero drops any excess, so a long frame never causes two spawns
            // together.
            waited = 0.0f;
        }
        co_await engine::NextFrame{};
        waited += GameDeltaTime();
    }
}
