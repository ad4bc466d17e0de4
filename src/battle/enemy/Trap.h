#pragma once

#include "battle/unit/UnitBase.h"
#include "common/TrapData.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

#include <memory>

class TrapManager;

// A field trap: it comes down with the scroll, fires its row's attack on its own timer (arrow
// traps announce each shot with an alert line one second before), soaks up the squad's shots
// without taking damage, and, as a contact trap (attack kind None), hurts the first squad member
// that touches it. Traps stay dead from their creation: nothing damages them, and an inactive
// trap is free for the pool.
class Trap : public UnitBase {
public:
    // The table row itself, shared with the table.
    std::shared_ptr<const TrapData> trapData;
    // Attack timer, in sixtieths of a second.
    float attackDelay = 0.0f;
    engine::Ref<TrapManager> trapManager;
    // The warning of the coming shot has been given.
    bool hasWarned = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& collision) override;

    // The reset from the row.
    void SetData(std::shared_ptr<const TrapData> data);
    void SetTrap(std::shared_ptr<const engine::AnimatorController> ani, TrapManager& manager);
    // Fires when the timer says so; a trap with no delay fires once and goes.
    void Attack();
    // Advances the timer and gives the warning; true when the shot is due.
    bool AttackDelay();
    // A contact trap is spent: no collider, the death pose.
    void Death();
    int GetAttackImage(bool isSkille) override;
    int GetIndex() const override { return trapData ? trapData->trapindex : -1; }
    const TrapData* Data() const { return trapData.get(); }
};
