#pragma once

#include "BattleTest.h"
#include "ResultStandIns.h"

#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/squad/PlayerManager.h"
#include "engine/core/Object.h"
#include "scenes/InGame/InGameScene.h"

namespace battle::test {

// The battle scene with the squad, the enemies, the loot, the cards and the result played by
// stand-ins: a squad of one joins at the start and no enemy comes unless a test places one.
class StageFlowTest : public BattleTest {
protected:
    static constexpr const char* Scene = "StageFlowTestScene";

    // Loads the battle of that kind and runs its first frame.
    void Begin(StageType type, int squadSize = 1) {
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(Scene, [squadSize](engine::Scene& scene) {
            BuildInGameScene(scene);
            // The scene's own squad manager, enemy spawner, loot, rescues, cards, tips and result give
            // way to the stand-ins.
            GiveWay<PlayerManager>();
            ResultsGiveWay();
            if (engine::GameObject* spawner = engine::GameObject::Find("EnemyManager")) spawner->SetActive(false);
            engine::GameObject* stand = engine::GameObject::Create("StandIns");
            auto* squad = stand->AddComponent<FakeSquad>();
            squad->startUnits = squadSize;
            stand->AddComponent<FakeEnemies>();
            stand->AddComponent<FakeLoot>();
            stand->AddComponent<FakeCards>();
            stand->AddComponent<FakeResult>();
        });
        engine::SceneManager::LoadScene(Scene);
        world.Step(2);
        stage = engine::FindObjectOfType<StageManager>();
        data = engine::FindObjectOfType<InGameData>();
        squad = engine::FindObjectOfType<FakeSquad>();
        enemies = engine::FindObjectOfType<FakeEnemies>();
        loot = engine::FindObjectOfType<FakeLoot>();
        cards = engine::FindObjectOfType<FakeCards>();
        result = engine::FindObjectOfType<FakeResult>();
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(squad, nullptr);
    }

    // Steps until the result popup opens; false when it has not after `seconds` of frames.
    bool UntilResult(float seconds) {
        return world.StepUntil([this] { return result->opens > 0; },
                               static_cast<int>(seconds / engine::test::TestWorld::FrameStep));
    }
    int Frames(float seconds) const { return static_cast<int>(seconds / engine::test::TestWorld::FrameStep); }

    StageManager* stage = nullptr;
    InGameData* data = nullptr;
    FakeSquad* squad = nullptr;
    FakeEnemies* enemies = nullptr;
    FakeLoot* loot = nullptr;
    FakeCards* cards = nullptr;
    FakeResult* result = nullptr;
};

} // namespace battle::test
