/*
 * Update counts game time towards the next burst, and SpawnTrap fills a pooled trap from a random
 * table row and adds it to UnitManager's trap list. LimitDistance walks that same list on each
 * playing frame and drops what has fallen too low. Warning serves requests from outside: given a
 * direction and a place, it lights a line from one of two sets. Each set has a parallel list of
 * last-shown times, and the two must match in length.
 */
#include "battle/enemy/TrapManager.h"

#include "battle/core/GameTime.h"
#include "battle/enemy/EnemyPool.h"
#include "battle/enemy/Trap.h"
#include "battle/unit/UnitManager.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>
#include <string>

namespace {

constexpr float EdgeX = 4.2f;

// The first line of the set that is not shown; with all shown, the one shown longest ago (the
// first on a tie).
std::size_t FreeLine(const std::vector<engine::Ref<engine::GameObject>>& lines, const std::vector<float>& lastUsed) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i] || !lines[i]->activeSelf()) return i;
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lastUsed[i] < lastUsed[oldest]) oldest = i;
    return oldest;
}

std::shared_ptr<const TrapData> TrapRow(int position) {
    const auto& table = DataManager::Instance().trapData;
    if (table) {
        const auto row = table->find(position);
        if (row != table->end() && row->second) return row->second;
    }
    // A missing table, a missing key and a null row all end here; SpawnTrap then gives up before
    // taking a trap from the pool.
    engine::Debug::LogError("Trap table: no row at position " + std::to_string(position));
    return nullptr;
}

} // namespace

void TrapManager::Awake() {
    const StageType type = GameStatic::stageType;
    // A campaign needs stage 11 or later: 10 gives no traps, 11 does.
    if (type == StageType::CampaignStage)
        playGame = UserData::Instance().choiceStage >= FirstCampaignStage;
    else
        playGame = type != StageType::Tutorial;
    trapSize = 0;
}

void TrapManager::Start() {
    alertHorizonLastUsed.assign(alertHorizon.size(), 0.0f);
    alertVerticalLastUsed.assign(alertVertical.size(), 0.0f);
}

void TrapManager::Update() {
    if (!GameStatic::isPlayGame || !playGame) return;
    delay += GameDeltaTime();
    // delay stays above the limit for the whole burst and is zeroed with its last trap, which
    // keeps this branch open between traps even when the game clock stands still.
    if (delay > BurstTime) {
        bool placed = false;
        if (!waitCreate) {
            ++trapSize;
            // The third burst spaces its traps 0.97^3 = 0.913 s apart; the first is a single trap,
            // so its spacing goes unused.
            waitTime = std::pow(SpacingBase, static_cast<float>(trapSize));
            currentSize = 0;
            SpawnTrap();
            placed = true;
        } else {
            // The spacing runs on the engine's frame time, so a held game clock does not hold a burst.
            waitDelay += engine::Time::deltaTime();
            if (waitDelay >= waitTime) {
                SpawnTrap();
                waitDelay = 0.0f;
                placed = true;
            }
        }
        // A turn counts even when SpawnTrap placed nothing, so a burst ends after trapSize tries.
        if (placed) {
            ++currentSize;
            waitCreate = true;
            if (currentSize >= trapSize) {
                delay = 0.0f;
                waitCreate = false;
            }
        }
    }
    LimitDistance();
}

void TrapManager::SpawnTrap() {
    // One key picks the row, the animator controller and the sprite, so all three must share an
    // order.
    const int key = engine::Random::Range(0, TrapKinds);
    const std::shared_ptr<const TrapData> row = TrapRow(key);
    EnemyPool* pool = enemyPool.get();
    Trap* trap = row && pool ? pool->Pop_Trap() : nullptr;
    if (!trap) return;
    UnitManager::Instance().traps.emplace_back(trap);

    float x = 0.0f;
    bool turned = false;
    if (row->summontype != 0) {
        // At one of the field's edges, facing inwards.
        turned = engine::Random::Range(0, 2) == 0;
        x = turned ? -EdgeX : EdgeX;
    } else {
        const float spread = engine::Random::Range(-3.0f, 3.0f);
        // A spread of 1.5 with a step of -2 gives x = -0.5; the sum stays within -5 to 5.
        x = spread + static_cast<float>(engine::Random::Range(-2, 3));
    }
    const float y = engine::Random::Range(10.0f, 14.0f);

    trap->SetData(row);
    const auto at = static_cast<std::size_t>(key);
    trap->SetTrap(at < animatorControllers.size() ? animatorControllers[at] : nullptr, *this);
    if (trap->_spriteRenderer && at < trapSprites.size()) trap->_spriteRenderer->sprite = trapSprites[at];
    trap->transform()->SetPosition({x, y, 0.0f});
    trap->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, turned ? 180.0f : 0.0f, 0.0f));
    trap->gameObject()->SetActive(true);
}

void TrapManager::Warning(int dir, engine::Vector3 position) {
    auto& lines = dir == 0 ? alertHorizon : alertVertical;
    auto& lastUsed = dir == 0 ? alertHorizonLastUsed : alertVerticalLastUsed;
    if (lines.empty()) return;
    lastUsed.resize(lines.size(), 0.0f);
    const std::size_t i = FreeLine(lines, lastUsed);
    engine::GameObject* line = lines[i].get();
    if (!line) return;
    // Off and on again even if the line is lit: that runs OnEnable, where a TrapAlert starts its
    // count from zero.
    line->SetActive(false);
    line->transform()->SetPosition(position);
    line->SetActive(true);
    lastUsed[i] = engine::Time::time();
}

void TrapManager::LimitDistance() {
    std::vector<engine::Ref<Trap>>& traps = UnitManager::Instance().traps;
    // Runs from the back so that erasing shifts only entries already checked: dropping index 1 of
    // 3 moves old index 2 down, and index 0 is next.
    for (std::size_t i = traps.size(); i-- > 0;) {
        Trap* trap = traps[i].get();
        if (!trap) {
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (trap->MyPosition().y < CullYpos) {
            if (trap->gameObject()->activeSelf()) trap->gameObject()->SetActive(false);
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
