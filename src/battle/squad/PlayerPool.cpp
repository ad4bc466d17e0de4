/*
 * Makes squad units on demand and reuses those that are out of play. A request first searches the
 * units already made, and only when none is free does it instantiate the template, hand the new
 * unit the shared states and services, and give it a gauge. Awake has to run before the first unit
 * is made, since each unit copies the state pointer at creation.
 */
#include "battle/squad/PlayerPool.h"

#include "battle/core/SceneLink.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitSynergy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

void PlayerPool::Awake() {
    playerState = std::make_shared<PlayerState>();
}

Player* PlayerPool::CreatePlayer() {
    engine::GameObject* made = player ? engine::Instantiate(player, transform()) : nullptr;
    Player* unit = made ? made->GetComponent<Player>() : nullptr;
    if (!unit) {
        engine::Debug::LogError("PlayerPool: the unit template makes no squad unit");
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // The battle's services, found in the scene when not wired.
    if (!attackManager) attackManager = SceneLink<IAttackManager>::Find();
    if (!effectManager) effectManager = SceneLink<IEffectManager>::Find();
    if (!buffSystem) buffSystem = SceneLink<IBuffSystem>::Find();
    unit->playerState = playerState;
    unit->attackManager = attackManager;
    unit->effectManager = effectManager;
    unit->buffSystem = buffSystem;
    unit->unitSynergy = unitSynergy;
    // A new unit is returned switched off, just as a reused one is, so callers start from the same
    // condition either way.
    made->SetActive(false);
    if (gaugeObj) {
        if (engine::GameObject* gauge = engine::Instantiate(gaugeObj, canvas ? canvas.get() : nullptr)) {
            unit->gauge = gauge;
            if (gauge->transform()->childCount() > 0)
                unit->bar = gauge->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
            gauge->SetActive(false);
        }
    }
    playerCase.emplace_back(unit);
    return unit;
}

Player* PlayerPool::Pop_Player() {
    // Empty handles go first because the search below dereferences each entry.
    std::erase_if(playerCase, [](const engine::Ref<Player>& unit) { return !unit; });
    const auto free = std::find_if(playerCase.begin(), playerCase.end(), [](const engine::Ref<Player>& unit) {
        return !unit->gameObject()->activeSelf() && unit->die && unit->commonState != CommonState::Death;
    });
    if (free == playerCase.end()) return CreatePlayer();
    // The handle is copied before erase invalidates the iterator. With A, B, C and B free, the
    // list becomes A, C, B.
    engine::Ref<Player> unit = *free;
    playerCase.erase(free);
    playerCase.push_back(unit);
    return unit.get();
}

Player* PlayerPool::Pop_UnitquePlayer() {
    return CreatePlayer();
}
