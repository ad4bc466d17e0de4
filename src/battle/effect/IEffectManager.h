#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class UnitBase;

// What the battle units ask of the effect service.
class IEffectManager {
public:
    virtual ~IEffectManager() = default;

    // A short effect of number etcNum attached to `unit` at `pt` (0 a blocked hit, 1 to 4 one per
    // shield type); nothing when none is free.
    virtual void EffectETC(engine::Transform& unit, engine::Vector3 pt, int etcNum) = 0;
    // The flying-currency effect: min(value, 10) icons from startPosition after delayTime seconds.
    virtual void GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition, float delayTime) = 0;
    // An area hit at `pt` with the pooled effect of picture damageImageNum: a piercing attack owned by
    // `unit` (none allowed) on the owner's side.
    virtual void EffectDamage(UnitBase* unit, engine::Vector3 pt, float damage, float knockBack, int damageImageNum,
                              int addvalue) = 0;
};
