#include "battle/BattleTest.h"
#include "battle/ResultStandIns.h"

#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/Trap.h"
#include "battle/enemy/TrapManager.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "common/SaveXML.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "scenes/InGame/InGameScene.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace scenes_InGameEnemiesTest {

namespace {

using battle::test::FakeCards;
using battle::test::FakeLoot;
using battle::test::FakeResult;
using battle::test::FakeSquad;
using engine::Vector3;

// The battle scene with its real enemy area and the shipped tables; the squad, the loot, the
// cards and the result are stand-ins, and nothing fires at the enemies.
class InGameEnemiesTest : public battle::test::BattleTest {
protected:
    static constexpr const char* Scene = "InGameEnemiesTestScene";

    void Begin(StageType type) {
        engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        world.Step(13);
        // The pickups that the enemies drop show the shipped pictures.
        battle::test::LoadShippedSprites();
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(Scene, [](engine::Scene& scene) {
            BuildInGameScene(scene);
            engine::GameObject* stand = engine::GameObject::Create("StandIns");
            stand->AddComponent<FakeSquad>();
            stand->AddComponent<FakeLoot>();
            stand->AddComponent<FakeCards>();
            stand->AddComponent<FakeResult>();
        });
        engine::SceneManager::LoadScene(Scene);
        world.Step(2);
        spawner = engine::FindObjectOfType<EnemyManager>();
        traps = engine::FindObjectOfType<TrapManager>();
        data = engine::FindObjectOfType<InGameData>();
        ASSERT_NE(spawner, nullptr);
    }
    // Raw pointers out of the registry's references, with empty ones left out. They are good only
    // until the world steps again, so callers ask for a new list each time.
    static std::vector<Enemy*> Living() {
        std::vector<Enemy*> living;
        for (const auto& enemy : UnitManager::Instance().enemys)
            if (enemy) living.push_back(enemy.get());
        return living;
    }
    // GAME_SCREENSHOT_DIR wins when it is set; otherwise pictures go to the test world's own
    // folder.
    std::filesystem::path PictureFolder() const {
        const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
        return folder ? std::filesystem::path(folder) : world.persistentPath();
    }

    EnemyManager* spawner = nullptr;
    TrapManager* traps = nullptr;
    InGameData* data = nullptr;
};

TEST_F(InGameEnemiesTest, AShippedSeasonStageKeepsTheFieldFullOfEnemiesZombiesAndTraps) {
    engine::LogCapture log;
    Begin(StageType::Season);
    EXPECT_TRUE(GameStatic::isPlayGame);
    std::set<int> kinds;
    std::size_t most = 0;
    // Sixty steps make one second, so the run passes the 44 s mark at which traps begin. The set
    // counts a kind once however many samples it is seen in.
    for (int second = 0; second < 70; ++second) {
        world.Step(60);
        for (const Enemy* enemy : Living())
            kinds.insert(enemy->enemyData.enemyIndex);
        // The peak is kept, because the number alive may fall again by the end.
        most = std::max(most, Living().size());
    }
    EXPECT_GE(kinds.size(), 4u) << "the stage's kinds come";
    EXPECT_TRUE(kinds.count(3)) << "and the zombies of the penalty waves";
    EXPECT_GE(most, 10u);
    EXPECT_GE(traps->trapSize, 1) << "traps from 44 s on";
    EXPECT_GT(data->totalRatio, 30.0) << "the budget grew";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(InGameEnemiesTest, TheFieldWithEnemiesOfSeveralKindsTrapsAndABoss) {
    GameStatic::isOpenUnitSlot = false;
    Begin(StageType::Season);
    spawner->SetIsCreateMonster(false);
    const struct {
        int kind;
        Vector3 at;
    } field[] = {{0, {-3.0f, 4.2f, 0.0f}}, {4, {-1.8f, 5.6f, 0.0f}},  {9, {1.2f, 4.4f, 0.0f}},
                 {13, {3.0f, 5.6f, 0.0f}}, {16, {-2.2f, 1.8f, 0.0f}}, {19, {0.4f, 0.8f, 0.0f}},
                 {22, {2.4f, 0.0f, 0.0f}}, {3, {-3.0f, -1.6f, 0.0f}}, {7, {1.4f, -3.0f, 0.0f}},
                 {27, {0.2f, 5.2f, 0.0f}}};
    for (const auto& enemy : field)
        spawner->SpawnEnemy(enemy.kind, enemy.at);
    spawner->SpawnEnemy(8, {-0.6f, 2.8f, 0.0f});
    // Finds the first living enemy of a kind, or null. The lookups below use the result unchecked,
    // so kinds 9, 16 and 27 have to stay in the table above.
    const auto kind = [](int wanted) {
        for (Enemy* enemy : Living())
            if (enemy->enemyData.enemyIndex == wanted) return enemy;
        return static_cast<Enemy*>(nullptr);
    };
    // One held by a status, one behind its reflection shield, the boss as the stage's.
    Enemy* held = kind(9);
    // The status number goes in before the state change, so it is already there when the state
    // begins.
    held->statusNum = 1;
    held->SetState(CommonState::CrowdControl);
    kind(16)->effectObjs->GetChild(1)->gameObject()->SetActive(true);
    kind(27)->MainTargetBoss();
    // Three traps brought into view, and the alert of an arrow trap.
    const Vector3 trapPoints[] = {{-1.0f, -4.6f, 0.0f}, {1.6f, -6.2f, 0.0f}, {-0.4f, -2.4f, 0.0f}};
    // The newest trap is taken from the end of the registry. Its height is always replaced, but
    // its x only when it lies within -4 to 4: for the first point, a trap at x 2 moves to -1,
    // while one at 4.5 stays at 4.5.
    for (const Vector3& at : trapPoints) {
        traps->SpawnTrap();
        const engine::Ref<Trap>& trap = UnitManager::Instance().traps.back();
        trap->transform()->SetPosition(
            {trap->MyPosition().x < -4.0f || trap->MyPosition().x > 4.0f ? trap->MyPosition().x : at.x, at.y, 0.0f});
    }
    traps->Warning(0, {0.0f, -4.6f, 0.0f});
    // A third of a second for the states, traps and warning set above to show before the picture.
    world.Step(20);
    EXPECT_TRUE(engine::Screenshot((PictureFolder() / "InGame_Enemies.png").string()));
}

} // namespace

} // namespace scenes_InGameEnemiesTest
