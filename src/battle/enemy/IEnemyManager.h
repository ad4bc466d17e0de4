#pragma once

#include "engine/core/Vector3.h"

// What the battle flow and the run state ask of the enemy spawner and its pool.
class IEnemyManager {
public:
    virtual ~IEnemyManager() = default;

    // Registers a boss kind as on the field, before a destiny or side-story boss is placed.
    virtual void FindBossAndCreate(int bossIndex) = 0;
    // Places one enemy of that kind at the point; it is appended to UnitManager's enemies.
    virtual void SpawnEnemy(int num, engine::Vector3 pt) = 0;
    // The spawner's limitRatio: the campaign stores the stage's boss threshold here.
    virtual void SetLimitRatio(float limitRatio) = 0;
    // The stage ended (isDie: it was cleared): spawning stops and the enemies on the field end.
    virtual void GameOver(bool isDie) = 0;
    // The pool's sweep at the very end: every active enemy and trap hidden.
    virtual void CheckEnemy() = 0;
    // Rebuilds the spawner's list of enemy kinds (at a change of field kind).
    virtual void SetMonsterSetting(bool isInit) = 0;
};
