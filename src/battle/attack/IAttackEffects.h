#pragma once

#include "engine/core/Vector3.h"

#include <memory>

namespace engine {
class Sprite;
class Transform;
} // namespace engine

class UnitBase;

// What an attack shows through the effect manager when it hits, is blocked or ends.
class IAttackEffects {
public:
    virtual ~IAttackEffects() = default;

    // An area hit of kind `damageImageNum` at the point: a piercing attack of `unit` (none allowed)
    // on its side, with `addvalue` as its extra value.
    virtual void EffectDamage(UnitBase* unit, engine::Vector3 pt, float damage, float knockBack, int damageImageNum,
                              int addvalue) = 0;
    // The destroy effect of that kind at the point.
    virtual void EffectDestroy(engine::Vector3 pt, int destroyNum) = 0;
    // Splinters of the attack's sprite flying off the point.
    virtual void ArrowEffect(std::shared_ptr<engine::Sprite> sprite, engine::Vector3 pt) = 0;
    // A short effect of that number under `parent` at the point.
    virtual void EffectETC(engine::Transform& parent, engine::Vector3 pt, int etcNum) = 0;
};
