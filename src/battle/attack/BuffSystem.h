#pragma once

#include "battle/attack/IBuffSystem.h"
#include "common/AttackType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

class Player;

// The squad-wide buffs of the buff units: a unit of type SpeedBuff, RangeBuff or DamageBuff fires
// nothing and adds its damage stat to its buff's count while it is in the squad. Each count turns
// into a saturating buff value, one HUD icon and text per buff in force, and the buff's effect on
// every squad member. The damage buff multiplies every squad shot's damage, the range buff is added
// to every squad shot's range stat and to the reach of swings.
class BuffSystem : public engine::Component, public IBuffSystem {
public:
    static constexpr int BuffCount = 3;

    // Percent, 100 at rest (shown as 200 - value: faster attacks).
    float buffSpeed = 100.0f;
    // Percent, 100 at rest.
    float buffDamage = 100.0f;
    // Added to a range stat (hundredths of a unit); 1 at rest.
    float buffRange = 1.0f;
    // The counts: whole numbers, never below 0.
    float speedNum = 0.0f;
    float damageNum = 0.0f;
    float rangeNum = 0.0f;
    // HUD icons and texts: 0 speed, 1 range, 2 damage; set in the scene.
    std::array<engine::Ref<engine::Image>, BuffCount> buffs;
    std::array<engine::Ref<engine::Text>, BuffCount> buffTexts;

    // Changes the count of the buff of that type by d (rounded, halves to even) and recomputes it;
    // other types change nothing.
    void BuffValue(AttackType attackType, float d) override;
    // Every squad member shows or hides the buff effect: 1 speed, 2 range, 3 damage.
    void BuffEffectOn(int num, bool on);
    // A member that joins shows the effects of the buffs in force.
    void SetBuffEffect(Player& player) override;

    float BuffSpeed() const override { return buffSpeed; }
    float BuffDamage() const override { return buffDamage; }
    float BuffRange() const override { return buffRange; }
};
