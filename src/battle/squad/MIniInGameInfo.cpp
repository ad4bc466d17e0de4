/*
 * Sets up a single squad unit for display outside a battle and swaps its data whenever another
 * unit is chosen. Awake does the wiring that lasts, such as services, state and gauge, and
 * PlayerActive then reuses that same unit for each choice.
 */
#include "battle/squad/MIniInGameInfo.h"

#include "battle/core/SceneLink.h"
#include "battle/squad/Player.h"
#include "battle/squad/SquadRows.h"
#include "battle/unit/UnitManager.h"
#include "battle/unit/UnitSynergy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

constexpr float GaugeScale = 1.5f;

} // namespace

void MIniInGameInfo::Awake() {
    UnitManager::Instance().enemys.clear();
    UnitManager::Instance().players.clear();
    // The preview's services, found in the scene when not wired.
    if (!attackManager) attackManager = SceneLink<IAttackManager>::Find();
    if (!attackPool) attackPool = SceneLink<IAttackPool>::Find();
    if (!effectManager) effectManager = SceneLink<IEffectManager>::Find();
    if (!buffSystem) buffSystem = SceneLink<IBuffSystem>::Find();
    Player* unit = player.get();
    if (!unit) return;
    // SetState returns at once on a unit without this, so it must exist before PlayerActive runs.
    unit->playerState = std::make_shared<PlayerState>();
    unit->attackManager = attackManager;
    unit->effectManager = effectManager;
    unit->buffSystem = buffSystem;
    unit->unitSynergy = unitSynergy;
    unit->transform()->SetParent(transform(), false);
    if (gaugeObj) {
        if (engine::GameObject* gauge = engine::Instantiate(gaugeObj, canvas ? canvas.get() : nullptr)) {
            gauge->transform()->SetLocalScale({GaugeScale, GaugeScale, GaugeScale});
            unit->gauge = gauge;
            if (gauge->transform()->childCount() > 0)
                unit->bar = gauge->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
            gauge->SetActive(false);
        }
    }
    unit->gameObject()->SetActive(false);
}

void MIniInGameInfo::PlayerActive(const CommonStatusInfo& unit) {
    Player* preview = player.get();
    // Looked up before anything is touched, which is what leaves the old preview whole when the
    // rows are missing.
    const std::optional<SquadRows> rows = SquadRows::Of(unit.unitType == UnitType::Hero, unit.index);
    if (!preview || !rows) return;
    if (attackPool) attackPool->OffAttack();
    if (IBuffSystem* buffs = buffSystem.get()) {
        // A share of 12 lent earlier is cancelled by adding -12.
        if (lentType != AttackType::None) buffs->BuffValue(lentType, -lentShare);
        for (int effect = 1; effect <= static_cast<int>(preview->buffEffects.size()); ++effect)
            preview->BuffEffect(effect, false);
    }
    // SetOwned has to come first: SettleIn works out the stats from the tier, level and equipment
    // it sets.
    preview->SetOwned(unit, *rows);
    preview->SettleIn(preview->AnimationSet(animatorControllersNormal, animatorControllersHero));
    lentType = static_cast<AttackType>(preview->playerData.attackType);
    // Read right after SettleIn, so it equals the amount just lent and the later subtraction
    // cancels it.
    lentShare = preview->GetApplyStats(0);
    preview->SetState(static_cast<int>(CommonState::Idle));
    gameObject()->SetActive(true);
    preview->die = false;
}
