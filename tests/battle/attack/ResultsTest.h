#pragma once

#include "battle/ResultStandIns.h"
#include "battle/SquadTest.h"

#include "battle/effect/ArrowEffect.h"
#include "battle/effect/DamageTextPool.h"
#include "battle/effect/Effect.h"
#include "battle/effect/EffectManager.h"
#include "battle/effect/EffectPool.h"
#include "battle/effect/ObjActiveOff.h"
#include "battle/loot/ActiveItem.h"
#include "battle/loot/CardManager.h"
#include "battle/loot/InGameItem.h"
#include "battle/loot/ItemManager.h"
#include "battle/loot/ItemPool.h"
#include "battle/loot/RescueManager.h"
#include "battle/loot/RescuePool.h"
#include "battle/loot/RescueUnit.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/result/TipPopup.h"
#include "common/ClearRewardInfo.h"
#include "common/DataManager.h"
#include "common/MyTime.h"
#include "common/RecordingNetWork.h"
#include "engine/core/Debug.h"
#include "engine/core/IRandomSource.h"
#include "engine/core/Random.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace results::test {

using engine::Vector3;

// A random source for the weighted picks: every whole-number draw that starts at 1 (MathfGraph's
// weighted pick) gives the next scripted roll, or 1 once the rolls run out; every other draw gives
// the low end of its range.
class PickSource : public engine::IRandomSource {
public:
    explicit PickSource(std::vector<int> rolls) : rolls(rolls.begin(), rolls.end()) {}

    float Value() override { return 0.0f; }
    float Range(float a, float) override { return a; }
    int Range(int a, int) override {
        if (a != 1 || rolls.empty()) return a;
        const int roll = rolls.front();
        rolls.pop_front();
        return roll;
    }

private:
    std::deque<int> rolls;
};

// The battle scene with its real squad and its real effects, numbers, pickups, rescues, cards, tips
// and result, the shipped player and skill tables and pictures; the enemies are a stand-in that
// spawns nothing, and the requests go to a recording server.
class ResultsTest : public battle::test::SquadTest {
protected:
    static constexpr const char* Scene = "ResultsTestScene";

    ResultsTest() { battle::test::LoadShippedSprites(); }
    ~ResultsTest() override { engine::Random::ResetSource(); }

    // Loads the battle of that kind (the party joins at its start) and runs its first frames.
    void Begin(StageType type, int frames = 3) {
        GameStatic::stageType = type;
        engine::SceneManager::RegisterScene(Scene, [](engine::Scene& scene) {
            BuildInGameScene(scene);
            if (engine::GameObject* spawner = engine::GameObject::Find("EnemyManager")) spawner->SetActive(false);
            engine::GameObject::Create("StandIns")->AddComponent<battle::test::FakeEnemies>();
        });
        engine::SceneManager::LoadScene(Scene);
        world.Step(frames);
        manager = engine::FindObjectOfType<PlayerManager>();
        data = engine::FindObjectOfType<InGameData>();
        stage = engine::FindObjectOfType<StageManager>();
        input = engine::FindObjectOfType<InputManager>();
        effectManager = engine::FindObjectOfType<EffectManager>();
        effectPool = engine::FindObjectOfType<EffectPool>();
        numbers = engine::FindObjectOfType<DamageTextPool>();
        items = engine::FindObjectOfType<ItemManager>();
        itemPool = engine::FindObjectOfType<ItemPool>();
        spawner = engine::FindObjectOfType<RescueManager>(true);
        rescuePool = engine::FindObjectOfType<RescuePool>();
        cards = engine::FindObjectOfType<CardManager>();
        tip = engine::FindObjectOfType<TipPopup>();
        popup = engine::FindObjectOfType<StageRewardPopup>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(effectManager, nullptr);
    }

    // Draws come from `source` from now on.
    template <class Source> Source& Draws(std::unique_ptr<Source> source) {
        Source& installed = *source;
        engine::Random::SetSource(std::move(source));
        return installed;
    }
    PickSource& Picks(std::vector<int> rolls) { return Draws(std::make_unique<PickSource>(std::move(rolls))); }

    // The clear-reward table: the season row gives 11 gold, the weekly row 2 scrolls, the campaign row
    // 3 gems (its second reward weighs nothing).
    static void ClearRewardRows() {
        auto& rows = DataManager::Instance().clearRewardInfos.emplace();
        const auto row = [&](std::vector<std::shared_ptr<RewardInfo>> rewards, std::vector<float> weights) {
            auto info = std::make_shared<ClearRewardInfo>();
            info->rewardInfos = std::move(rewards);
            info->clearRewardPercentage = {std::move(weights)};
            rows.push_back(info);
        };
        row({std::make_shared<RewardInfo>(RewardType::Money, 0, 11)}, {1.0f});
        row({std::make_shared<RewardInfo>(RewardType::Scroll, 0, 2)}, {1.0f});
        row({std::make_shared<RewardInfo>(RewardType::Money, 1, 3),
             std::make_shared<RewardInfo>(RewardType::Tiket, 1, 1)},
            {1.0f, 0.0f});
    }
    // The shipped game's sound system, unless one is already in place (it keeps the first).
    void PlaceSounds() {
        if (!engine::FindObjectOfType<SoundSystem>()) PlaceSoundSystem();
    }
    // The shipped word tables: the table loader of the fixture reads them one a frame.
    void LoadWords() { world.Step(13); }
    // Runs the frames of `seconds` of frame time.
    void Run(float seconds) { world.Step(Frames(seconds)); }

    RecordingNetWork net;
    engine::LogCapture log;
    EffectManager* effectManager = nullptr;
    EffectPool* effectPool = nullptr;
    DamageTextPool* numbers = nullptr;
    ItemManager* items = nullptr;
    ItemPool* itemPool = nullptr;
    RescueManager* spawner = nullptr;
    RescuePool* rescuePool = nullptr;
    CardManager* cards = nullptr;
    TipPopup* tip = nullptr;
    StageRewardPopup* popup = nullptr;
};

} // namespace results::test
