#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class EnemyPool;
class Trap;

// Places the field traps in bursts that grow by one trap each time: 44 s of game time after the
// stage starts (or after the last trap of the previous burst) a burst of n traps comes, spaced
// 0.97^n s apart on the engine's frame time, so a burst runs on while the game clock is held. It
// shows the alert lines that arrow traps ask for and culls the traps that have left the field.
// Traps come on every dungeon kind, and on campaign stages after the tenth.
class TrapManager : public engine::Component {
public:
    static constexpr float BurstTime = 44.0f;
    static constexpr float SpacingBase = 0.97f;
    static constexpr int TrapKinds = 3;
    static constexpr int FirstCampaignStage = 11;
    static constexpr float CullYpos = -14.0f;

    engine::Ref<EnemyPool> enemyPool;
    // One animator controller and one look per trap row position 0 to 2.
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllers;
    std::vector<std::shared_ptr<engine::Sprite>> trapSprites;
    // Game time since the last burst ended.
    float delay = 0.0f;
    // Engine time since the last trap of the running burst.
    float waitDelay = 0.0f;
    // Spacing of the running burst's traps, in seconds.
    float waitTime = 0.0f;
    bool playGame = false;
    // A burst is running.
    bool waitCreate = false;
    int trapSize = 0;
    int currentSize = 0;
    // The alert lines across the field (horizontal) and along it (vertical), and the engine clock
    // time each was last shown.
    std::vector<engine::Ref<engine::GameObject>> alertHorizon;
    std::vector<engine::Ref<engine::GameObject>> alertVertical;
    std::vector<float> alertHorizonLastUsed;
    std::vector<float> alertVerticalLastUsed;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Places one trap of a random row.
    void SpawnTrap();
    // Shows an alert line at the position: dir 0 a horizontal one, 1 a vertical one; with every
    // line in use, the one shown longest ago moves.
    void Warning(int dir, engine::Vector3 position);
    // Forgets the traps that are gone and hides those below the field.
    void LimitDistance();
};
