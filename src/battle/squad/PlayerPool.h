#pragma once

#include "battle/attack/IAttackManager.h"
#include "battle/attack/IBuffSystem.h"
#include "battle/effect/IEffectManager.h"
#include "battle/squad/PlayerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

class Player;
class UnitSynergy;

// The squad pool: makes the unit objects from the unit template, each with a skill gauge on the
// battle canvas, and hands out hidden ones again. Every unit it makes shares one set of squad
// states and the battle's services.
class PlayerPool : public engine::Component {
public:
    // Every unit object made, the one handed out last at the back.
    std::vector<engine::Ref<Player>> playerCase;
    // The unit template: a trigger circle collider, the drawn body (child 0, animator and sprite)
    // and the shot origin (child 1).
    engine::Template player;
    engine::Ref<IAttackManager> attackManager;
    engine::Ref<IEffectManager> effectManager;
    engine::Ref<IBuffSystem> buffSystem;
    engine::Ref<UnitSynergy> unitSynergy;
    // The skill gauge template, whose child 0 holds the fill image; made under `canvas`.
    engine::Template gaugeObj;
    engine::Ref<engine::Transform> canvas;
    std::shared_ptr<PlayerState> playerState;

    // Creation: the shared squad states, made before any unit can be asked for.
    void Awake() override;

    Player* CreatePlayer();
    // The first unit that is hidden, dead and not fallen (a fallen unit stays revivable); a new one
    // when there is none. The unit handed out moves to the back.
    Player* Pop_Player();
    // Always a new unit: owned units get objects of their own.
    Player* Pop_UnitquePlayer();
};
