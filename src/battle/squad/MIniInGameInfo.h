#pragma once

#include "battle/attack/IAttackManager.h"
#include "battle/attack/IAttackPool.h"
#include "battle/attack/IBuffSystem.h"
#include "battle/effect/IEffectManager.h"
#include "common/AttackType.h"
#include "common/CommonStatusInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"
#include "popups/unit/UnitPreview.h"

#include <memory>
#include <vector>

class Player;
class UnitSynergy;

// The one-unit battle preview that the lobby's unit screens embed: one squad member set up like a
// unit that joins the squad, firing its attacks on its own timers. The unit details drive it as
// their UnitPreview.
class MIniInGameInfo : public engine::Component, public UnitPreview {
public:
    engine::Ref<IBuffSystem> buffSystem;
    // The preview unit.
    engine::Ref<Player> player;
    engine::Ref<UnitSynergy> unitSynergy;
    engine::Ref<IAttackManager> attackManager;
    engine::Ref<IAttackPool> attackPool;
    engine::Ref<IEffectManager> effectManager;
    // The gauge template (child 0 holds the fill), made under `canvas`.
    engine::Ref<engine::Transform> canvas;
    engine::Template gaugeObj;
    // Animation sets by normal-unit index and by hero index.
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllersNormal;
    std::vector<std::shared_ptr<const engine::AnimatorController>> animatorControllersHero;

    // Creation: the battle lists emptied, the preview unit readied and hidden with its gauge.
    void Awake() override;
    // Shows `unit` in the preview: its rows, tier, level, worn equipment, stats, animation set and
    // buff share; idle and alive. A unit whose rows the tables lack leaves the preview as it was.
    // The buffs hold the shown unit's share alone: the share of the unit shown before is taken
    // back first, so that a buff unit seen once does not lend its buff to every later unit.
    void PlayerActive(const CommonStatusInfo& unit) override;

private:
    // The buff share the shown unit lends, taken back when another unit is shown.
    AttackType lentType = AttackType::None;
    float lentShare = 0.0f;
};
