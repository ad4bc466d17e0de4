#pragma once

#include "battle/attack/IAttackEffects.h"
#include "battle/effect/IEffectManager.h"
#include "common/LayerName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <vector>

class AttackManager;
class EffectPool;
class UnitBase;

// Everything a hit, a block or a pickup shows on the battle field: damage effects (area hits that
// damage what they touch), destroy effects, timed miscellaneous effects, splinters of blocked arrows
// and flights of coin icons from the field to a counter of the heads-up display.
class EffectManager : public engine::Component, public IAttackEffects, public IEffectManager {
public:
    static constexpr int IconsMadeAhead = 10;
    static constexpr int MostIcons = 10;
    static constexpr float EtcLifeTime = 0.5f;

    engine::Ref<EffectPool> effectPool;
    // Launches the moving area hits; set in the scene.
    engine::Ref<AttackManager> attackManager;
    // The heads-up display's canvas; set in the scene.
    engine::Ref<engine::Canvas> canvas;
    // The counters coins fly to, and the icon templates, by goods kind; set in the scene.
    std::vector<engine::Ref<engine::RectTransform>> targetGoodsObjects;
    std::vector<engine::Template> goodsObjects;
    // The icon pools by goods kind.
    std::vector<std::vector<engine::Ref<engine::Transform>>> goods;

    // The icon pools: ten hidden copies per goods kind.
    void Awake() override;

    // An area hit of the kind at pt. It takes the layer of its unit, so it hits the unit's enemies;
    // without a unit it takes `layerWithoutUnit`, the layer of the attack that caused it.
    void EffectDamage(UnitBase* unit, engine::Vector3 pt, float _damage, float _knockBack, int damageImageNum,
                      int addvalue, int layerWithoutUnit);
    // The same for the callers that name no attack: the area hits without a unit that they cause
    // (the bomb pickup's blast, the ownerless shots of the horn) are the squad's, on layer 6.
    void EffectDamage(UnitBase* unit, engine::Vector3 pt, float _damage, float _knockBack, int damageImageNum,
                      int addvalue) override;
    void EffectDestroy(engine::Vector3 pt, int destroyNum) override;
    // A miscellaneous effect under `unit` at pt for 0.5 s of game time.
    void EffectETC(engine::Transform& unit, engine::Vector3 pt, int etcNum) override;
    void ArrowEffect(std::shared_ptr<engine::Sprite> arrowSprite, engine::Vector3 pt) override;
    // A flight of min(value, 10) coin icons to the counter of kind 0 (the run's coins), whatever
    // kind is passed.
    void GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition, float delayTime) override;
    engine::Routine SetGoodsEffect(int goodsKind, int size, engine::Vector3 startPosition, float delayTime);
    // The first hidden icon of the kind; a new one when all are shown.
    engine::Transform* PopGoods(int kind);
    // Where the icons of a kind fly: the counter's point on the field; zero when it cannot be found.
    engine::Vector3 GoodsTarget(int goodsKind) const;

private:
    engine::Transform* MakeIcon(int kind);
};
