#pragma once

// The heaviest battle field the benchmarks measure: an endless run with a squad of 10, 60 enemies
// and 400 shots in flight (the enemies and shots times a scale), kept at those counts between frames
// by `TopUp`. Nothing comes on its own: the field holds what the benchmark puts on it. A fallen member
// is replaced; a fallen member keeps its object for a revival, so each replacement makes a new one and
// the field's objects grow with its falls. With `keepSquad` the squad takes no damage instead (the
// members' own `specialInvincible`, as the tutorial's protected stretches set it) and stays the same
// 10 members, so the field's objects stay the same: a steadier but heavier field (enemies reaching
// the squad stay beside it), for measuring growth. The empty field is the same scene with the squad
// gone and the stage flow's checks off, so that no wipe ends it.
#include "battle/BattleRunner.h"
#include "battle/attack/Attack.h"
#include "battle/attack/AttackManager.h"
#include "battle/attack/AttackPool.h"
#include "battle/enemy/TrapManager.h"
#include "battle/flow/StageManager.h"
#include "battle/loot/RescueManager.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "common/GameDefine.h"
#include "common/LayerName.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"

#include <iterator>
#include <vector>

namespace bench {

class HeaviestField {
public:
    static constexpr int SquadSize = 10;
    static constexpr int Enemies = 60;
    static constexpr int Shots = 400;

    explicit HeaviestField(bool full = true, int scale = 1, bool keepSquad = false)
        : runner(7), enemies(Enemies * scale), shots(Shots * scale), full(full), keepSquad(keepSquad) {
        engine::Debug::SetEcho(false);
        runner.Begin(
            battle::test::BattleSetup{StageType::Endless, 0, 7, {battle::test::PartyMember{UnitType::Hero, 3, 2, 10}}});
        EnemyManager::Instance().SetIsCreateMonster(false);
        if (auto* traps = engine::FindObjectOfType<TrapManager>()) traps->playGame = false;
        if (auto* rescue = engine::FindObjectOfType<RescueManager>()) rescue->SetIsCreateUnit(false);
        squad = engine::FindObjectOfType<PlayerManager>();
        attacks = engine::FindObjectOfType<AttackManager>();
        pool = engine::FindObjectOfType<AttackPool>();
        if (full) {
            TopUp();
        } else {
            if (auto* stage = engine::FindObjectOfType<StageManager>()) stage->SetEnabled(false);
            squad->GameOver();
            UnitManager::Instance().players.clear();
        }
    }

    // The counts kept between frames (nothing on the empty field): the squad filled up to its size
    // (and kept from harm with `keepSquad`), enemies kept on the field with health that never runs out, and the squad's
    // shots filled up to the count in flight. Returns the shots it added: with the field's counts
    // kept, the shots that ended since the last top-up, the field's load a frame.
    int TopUp() {
        if (!full) return 0;
        for (int kind = 0; squad->PlayerCount() < SquadSize && kind < GameDefine::NormalUnitSize; ++kind)
            squad->PlayerActive(PlayerManager::UnitInfo{UnitType::Normal, kind, 2}, PlayerManager::SpawnPoint, true);
        if (keepSquad)
            for (const engine::Ref<Player>& member : UnitManager::Instance().players)
                if (member) member->specialInvincible = true;
        for (const engine::Ref<Enemy>& enemy : UnitManager::Instance().enemys) {
            if (!enemy || enemy->die) continue;
            enemy->hp = enemy->maxHp = Endurance;
            if (enemy->MyPosition().y < 2.0f) enemy->transform()->SetPosition({enemy->MyPosition().x, 12.0f, 0.0f});
        }
        for (int made = battle::test::BattleRunner::LiveEnemies(); made < enemies; ++made) {
            const float x = -3.5f + static_cast<float>(made % 8);
            const float y = 6.0f + static_cast<float>(made % 7);
            EnemyManager::Instance().SpawnEnemy(EnemyKinds[made % std::size(EnemyKinds)], {x, y, 0.0f});
            if (Enemy* enemy = UnitManager::Instance().enemys.back().get()) enemy->hp = enemy->maxHp = Endurance;
        }
        const std::vector<engine::Ref<Player>>& members = UnitManager::Instance().players;
        int added = 0;
        for (int inFlight = ShotsInFlight(); inFlight < shots && !members.empty(); ++inFlight, ++added) {
            Player& shooter = *members[static_cast<std::size_t>(added) % members.size()];
            attacks->CreateAttack(static_cast<AttackType>(shooter.playerData.attackType), shooter,
                                  {0.05f * static_cast<float>(added % 9 - 4), 1.0f, 0.0f}, false, false);
        }
        return added;
    }

    // One frame of the field and its top-up.
    void Step() {
        runner.world.Step();
        TopUp();
    }

    // The shots of both sides in flight, counted on the pool found once (a search of the scene per
    // frame would make the untimed top-up the slowest part of a run).
    int ShotsInFlight() const {
        constexpr int Squad = static_cast<int>(LayerName::Player);
        constexpr int Enemy = static_cast<int>(LayerName::Enemy);
        int count = 0;
        if (!pool) return count;
        for (const auto& [image, list] : pool->attackCase)
            for (const engine::Ref<Attack>& attack : list) {
                const engine::GameObject* shot = attack ? attack->gameObject() : nullptr;
                count += shot && shot->activeInHierarchy() && (shot->layer == Squad || shot->layer == Enemy);
            }
        return count;
    }

    battle::test::BattleRunner runner;
    PlayerManager* squad = nullptr;

private:
    // Walking enemies of the plain kinds, which neither split nor explode.
    static constexpr int EnemyKinds[] = {0, 1, 2, 4, 5, 6};
    static constexpr float Endurance = 1e9f;

    int enemies;
    int shots;
    bool full;
    bool keepSquad;
    AttackManager* attacks = nullptr;
    AttackPool* pool = nullptr;
};

} // namespace bench
