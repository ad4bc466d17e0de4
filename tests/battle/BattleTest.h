#pragma once

#include "battle/enemy/Enemy.h"
#include "battle/enemy/IEnemyManager.h"
#include "battle/flow/StageAnalytics.h"
#include "battle/loot/ICardManager.h"
#include "battle/loot/IItemManager.h"
#include "battle/result/IStageRewardPopup.h"
#include "battle/squad/IPlayerManager.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/RecordingNetWork.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "ui/UiTest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace battle::test {

// The squad manager's stand-in: a squad of units that join and fall on command, the fallen list,
// and a record of what the battle asked of it.
class FakeSquad : public engine::Component, public IPlayerManager {
public:
    std::vector<engine::Ref<Player>> fallen;
    std::vector<engine::Ref<Player>> revived;
    std::vector<float> haste;
    int gameOvers = 0;
    int endlessLevelUps = 0;
    // Units that join when the squad manager wakes (the stage start).
    int startUnits = 1;

    void Awake() override {
        // startUnits is read only here, so a test must change it before Awake runs; later changes
        // add nobody. These units join with zero dps and player index 0.
        for (int i = 0; i < startUnits; ++i)
            Join();
    }

    // Hands out the fallen, not the living squad, which is in UnitManager. It is a reference to
    // the list that PlayerResurrection erases from, so a caller that revives units while looping
    // over it needs a copy.
    const std::vector<engine::Ref<Player>>& PlayUnits() const override { return fallen; }
    void PlayerResurrection(Player& player) override {
        std::erase_if(fallen, [&](const engine::Ref<Player>& unit) { return unit == &player; });
        // A unit still listed in the squad is not added a second time.
        if (!UnitManager::Instance().FindExistTeamUnit(player)) UnitManager::Instance().players.emplace_back(&player);
        // Cleared before the object is activated, so code that runs on activation already finds
        // the unit alive.
        player.die = false;
        player.gameObject()->SetActive(true);
        revived.emplace_back(&player);
    }
    void GameOver() override { ++gameOvers; }
    void AddHaste(float value) override { haste.push_back(value); }
    void EndlessLevelUp() override { ++endlessLevelUps; }

    // A unit joins the squad.
    Player* Join(float dps = 0.0f, int playerIndex = 0) {
        // The counter only goes up, so names stay distinct even after units have fallen: Unit1,
        // Unit2 and so on.
        engine::GameObject* object = engine::GameObject::Create("Unit" + std::to_string(++made));
        auto* unit = object->AddComponent<Player>();
        unit->die = false;
        unit->dps = dps;
        unit->playerData.playerIndex = playerIndex;
        UnitManager::Instance().players.emplace_back(unit);
        return unit;
    }
    // The unit falls: it leaves the squad list for the fallen list and hides.
    void Fall(Player& unit) {
        // Call this once per fall: a second call for the same unit would list it twice in fallen.
        // The object is hidden, not destroyed, so it can be revived later.
        unit.die = true;
        std::erase_if(UnitManager::Instance().players, [&](const engine::Ref<Player>& u) { return u == &unit; });
        fallen.emplace_back(&unit);
        unit.gameObject()->SetActive(false);
    }
    void Wipe() {
        // A copy, because Fall erases from the manager's list and would upset a loop running over
        // it.
        const std::vector<engine::Ref<Player>> squad = UnitManager::Instance().players;
        for (const engine::Ref<Player>& unit : squad)
            if (unit) Fall(*unit);
    }

private:
    int made = 0;
};

// The spawner's stand-in: spawned enemies are bosses with a health bar, listed in UnitManager.
class FakeEnemies : public engine::Component, public IEnemyManager {
public:
    std::vector<int> bossKinds;
    std::vector<std::pair<int, engine::Vector3>> spawned;
    // One entry per call, so a test can check both how often the game over came and with which
    // flag.
    std::vector<bool> gameOvers;
    int checks = 0;
    int monsterSettings = 0;
    float limitRatio = 1e8f;

    // Only notes the index; no enemy appears until SpawnEnemy is called.
    void FindBossAndCreate(int bossIndex) override { bossKinds.push_back(bossIndex); }
    void SpawnEnemy(int num, engine::Vector3 pt) override {
        spawned.emplace_back(num, pt);
        engine::GameObject* object = engine::GameObject::Create("Boss" + std::to_string(num));
        auto* enemy = object->AddComponent<Enemy>();
        enemy->die = false;
        // Current and maximum health are equal, so the boss starts at a full health share; a test
        // lowers hp to get a partial one.
        enemy->hp = enemy->maxHp = 12345.0f;
        // The bar is a child of the enemy's object, so it goes wherever the boss is placed.
        enemy->myHpBar = engine::GameObject::CreateRect("HpBar", object->transform())->AddComponent<engine::Image>();
        enemy->transform()->SetPosition(pt);
        UnitManager::Instance().enemys.emplace_back(enemy);
    }
    void SetLimitRatio(float value) override { limitRatio = value; }
    void GameOver(bool isDie) override { gameOvers.push_back(isDie); }
    void CheckEnemy() override { ++checks; }
    void SetMonsterSetting(bool) override { ++monsterSettings; }

    Enemy* Last() const {
        const auto& enemys = UnitManager::Instance().enemys;
        return enemys.empty() ? nullptr : enemys.back().get();
    }
};

class FakeLoot : public engine::Component, public IItemManager {
public:
    float getDropDis = 1.0f;
    int collectedAll = 0;
    // Set by the test; MoneyCount passes it on unchanged.
    int money = 0;

    void SetGetDropDis(float value) override { getDropDis = value; }
    void GetAllFiledItems() override { ++collectedAll; }
    int MoneyCount() const override { return money; }
};

class FakeCards : public engine::Component, public ICardManager {
public:
    // Names in the order they were asked for; no card choice opens, so nothing here waits for a
    // pick.
    std::vector<std::string> offered;
    int closes = 0;

    void SetCardsInfo(const std::string& name) override { offered.push_back(name); }
    void CloseUI() override { ++closes; }
};

class FakeResult : public engine::Component, public IStageRewardPopup {
public:
    // A count, not a flag, so a test can tell a single opening from a repeated one.
    int opens = 0;
    void SetOpenPopUp() override { ++opens; }
};

class RecordingStageAnalytics : public StageAnalytics {
public:
    // All three kinds of event share one list, so their order can be checked too. Finishing stage
    // 4 without a clear, for example, adds "finish 4 fail".
    std::vector<std::string> sent;
    void TryLogStageBegin(int stage) override { sent.push_back("begin " + std::to_string(stage)); }
    void TryLogStageFinish(int stage, bool isClear) override {
        sent.push_back("finish " + std::to_string(stage) + (isClear ? " clear" : " fail"));
    }
    void TryLogPlayCount(int stageType) override { sent.push_back("play " + std::to_string(stageType)); }
};

// A battle test world: the game's state at its defaults, a stage table of one row per kind (the
// test adjusts the row before the stage starts), the analytics recorded and the requests answered
// by a recording server.
class BattleTest : public ui::test::UiTest {
protected:
    BattleTest() {
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::isPlayGame = false;
        GameStatic::gameClear = GameState::None;
        GameStatic::loseGameCount = 0;
        GameStatic::stageValue = 0.0f;
        GameStatic::isOpenUnitSlot = true;
        GameStatic::effectSoundNames[EffectSoundTypes::InGame] = {
            "coin", "boss_warning", "dash_start", "enemy_jump", "breath", "dashfailer",
            "stage_clear", "stage_fail", "rescue", "brokenshield", "heart"};
        UserData::Instance().Clear();
        UnitManager::Instance().Clear();
        // Must come before the stage table is filled below, since clearing the data afterwards
        // would drop the rows.
        DataManager::Instance().Clear();
        SpriteZip::Instance().Clear();
        engine::Time::SetTimeScale(1.0f);
        // Hands out a pointer to a member of this fixture, so it must be withdrawn before the
        // fixture goes away; the destructor does that.
        StageAnalytics::Install(&stageAnalytics);
        auto& tables = DataManager::Instance().stageInfos.emplace();
        // End is only the bound of the loop and gets no row, so Row must not be called with it.
        for (int kind = 0; kind < static_cast<int>(StageType::End); ++kind) {
            auto row = std::make_shared<StageInfo>(0);
            row->stageType = static_cast<StageType>(kind);
            row->mapIndex = 3;
            row->mapWeatherIndex = 14;
            row->startRatio = 10.0f;
            row->ratioKillAddValue = 1.0f;
            row->startCreateSpeedTime = 4.0f;
            row->warningTime = 30.0f;
            row->ratioTimeAddValue = 2.0f;
            // A starting value that tests override through Row; the auto play runs lower it to 5
            // before they begin.
            row->bossRatio = 100.0f;
            row->bossIndex = 41;
            // Each kind has row 0 and nothing else, so a test that plays another stage number has
            // to add rows first. The row is held by a shared pointer, and Row returns the object
            // itself, so an edit reaches every reader of the table.
            tables[kind] = {row};
        }
    }
    ~BattleTest() override {
        // Runs before the members are destroyed, so no pointer to stageAnalytics outlives it.
        StageAnalytics::Install(nullptr);
        // The time scale and the game flags are process-wide, so a speed or result left by one
        // test would carry over into the next.
        engine::Time::SetTimeScale(1.0f);
        GameStatic::isPlayGame = false;
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::gameClear = GameState::None;
    }

    // The row every kind plays: row 0 of its kind.
    StageInfo& Row(StageType type) { return *(*DataManager::Instance().stageInfos)[static_cast<int>(type)][0]; }

    RecordingNetWork net;
    RecordingStageAnalytics stageAnalytics;
};

} // namespace battle::test
