#pragma once

#include "common/AttackKind.h"
#include "common/LayerName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class UnitBase;

// What a battle unit reads of, and does to, the attack object whose collider touched it, or the
// persistent attack it keeps out. The attack object carries it on its own object or on its parent.
class IAttackHit {
public:
    virtual ~IAttackHit() = default;

    // The attack carried by an object that touched a unit: on the object itself, else on its parent.
    static IAttackHit* On(const engine::GameObject& object) {
        if (IAttackHit* own = object.GetComponent<IAttackHit>()) return own;
        const engine::Transform* parent = object.transform()->parent();
        return parent ? parent->gameObject()->GetComponent<IAttackHit>() : nullptr;
    }

    virtual AttackKind GetAttackKind() const = 0;
    // An enemy ignores an attack of kind Shield whose number is 0.
    virtual int GetAttackNumber() const = 0;
    // The status the attack carries: 1 a freezing roll, 2 and 3 further statuses.
    virtual int GetStatus() const = 0;
    virtual float GetKnockBack() const = 0;
    // A hit does not end the attack.
    virtual bool GetPiercingOn() const = 0;
    // The unit that fired it; none for system attacks.
    virtual UnitBase* GetAttackOwner() const = 0;
    virtual void SetAttackOwner(UnitBase* owner) = 0;
    // The attack's flight direction: the up vector of its object.
    virtual engine::Vector3 GetUp() const = 0;

    // A unit was hit: the hit effect at the point, the attack ends unless it pierces; its damage.
    virtual float GetDamage(engine::Vector3 effectPosition) = 0;
    // The freezing roll of a freezing attack; false for any other.
    virtual bool FreezingStatus() = 0;
    // The attack is cancelled by a unit that blocks it (0 also shows the arrow splinter).
    virtual void EffectAction(int num) = 0;
    // A squad member's skill shot gives its use back.
    virtual void OffSkille() = 0;
    // The attack is sent back, on `layerName`, the other way.
    virtual void OppositeDir(LayerName layerName) = 0;
    // The attack ends: its owner's bookkeeping, its follow-ups, back to its pool.
    virtual void ActiveOff(int status) = 0;
};
