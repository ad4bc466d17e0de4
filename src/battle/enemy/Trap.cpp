/*
 * Scrolls a trap down the field and fires its row's attack on a repeating timer, with a warning
 * shortly before the shot. SetData and SetTrap prepare a pooled trap; Update then moves it and
 * runs Attack, which asks AttackDelay whether a shot is due. The trap's own attackDelay is the
 * time elapsed, the row's attackDelay the length of the cycle, both in sixtieths of a second.
 * Contact works apart from the timer: a squad member touching a trap of attack kind None sets it
 * off and is damaged.
 */
#include "battle/enemy/Trap.h"

#include "battle/attack/IAttackHit.h"
#include "battle/core/GameTime.h"
#include "battle/enemy/TrapManager.h"
#include "battle/flow/InGameData.h"
#include "battle/squad/ISquadContact.h"
#include "battle/unit/UnitManager.h"
#include "common/AttackType.h"
#include "common/LayerName.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace {

// A row attack of -1 fires nothing.
constexpr int NoAttack = -1;
// The warning comes one second (60 sixtieths) before the shot.
constexpr float WarningLead = 60.0f;
constexpr int HorizontalAlert = 0;
constexpr int VerticalAlert = 1;

} // namespace

void Trap::Awake() {
    UnitBase::Awake();
    fieldType = FieldType::Trap;
}

void Trap::SetData(std::shared_ptr<const TrapData> data) {
    trapData = std::move(data);
    // Written while the trap is still hidden, so the animator drops them; its defaults say the same.
    if (_animator) {
        _animator->SetBool("Death", false);
        _animator->SetInteger("Attack", -1);
    }
    if (_circleCollider) _circleCollider->SetEnabled(true);
    // Starting at a random point keeps traps of one row from firing in step, and at least a tenth
    // of the cycle remains: a row of 200 starts between 0 and 180.
    attackDelay = trapData ? engine::Random::Range(0.0f, 0.9f * trapData->attackDelay) : 0.0f;
}

void Trap::SetTrap(std::shared_ptr<const engine::AnimatorController> ani, TrapManager& manager) {
    if (_animator) _animator->SetRuntimeAnimatorController(std::move(ani));
    trapManager = &manager;
}

void Trap::Update() {
    const float scroll = InGameData::Instance().scrollSpeed;
    transform()->SetPosition(MyPosition() + engine::Vector3::down * (scroll * GameDeltaTime()));
    Attack();
}

void Trap::Attack() {
    // AttackDelay comes last because it advances the timer and reads trapData unchecked; a trap
    // that fires nothing therefore never warns either.
    if (!trapData || trapData->attack == NoAttack || !AttackDelay()) return;
    if (attackManager) attackManager->SetAttack(static_cast<AttackType>(trapData->attack), *this, true, false);
    if (trapData->attackDelay != 0.0f) return;
    // A trap without a delay fires once, on its first frame.
    gameObject()->SetActive(false);
    UnitManager::Instance().RemoveTrap(*this);
}

bool Trap::AttackDelay() {
    attackDelay += GameDeltaTime() * 60.0f;
    const float remaining = trapData->attackDelay - attackDelay;
    // With a row of 180 the warning comes once the timer reaches 120, and hasWarned limits it to
    // one per cycle. A row of 0 warns and fires in the same call.
    if (trapData->attackDelay == 0.0f || (remaining > 0.0f && remaining <= WarningLead && !hasWarned)) {
        if (_animator) _animator->SetInteger("Attack", -1);
        const engine::Vector3 at = MyPosition();
        if (TrapManager* manager = trapManager.get()) {
            if (trapData->attack == static_cast<int>(AttackType::TrapArrow))
                manager->Warning(HorizontalAlert, {0.0f, at.y, at.z});
            if (trapData->attack == static_cast<int>(AttackType::TrapFireArrow))
                manager->Warning(VerticalAlert, {at.x, 0.0f, at.z});
        }
        // Set for the other attack types too, although they show no warning.
        hasWarned = true;
    }
    if (attackDelay < trapData->attackDelay) return false;
    // Any overshoot is dropped: a timer that reached 182 of 180 restarts at 0, not 2.
    attackDelay = 0.0f;
    hasWarned = false;
    if (_animator) _animator->SetInteger("Attack", 1);
    return true;
}

void Trap::Death() {
    if (_animator) _animator->SetBool("Death", true);
    // Without its collider a sprung trap cannot catch a second member; SetData enables it again
    // for the next use.
    if (_circleCollider) _circleCollider->SetEnabled(false);
}

int Trap::GetAttackImage(bool isSkille) {
    attackImageIndex = trapData ? trapData->bulletImageType : 0;
    return UnitBase::GetAttackImage(isSkille);
}

void Trap::OnTriggerEnter2D(engine::Collider2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Squad members and their shots share this layer; the tags below tell them apart.
    if (other->layer != static_cast<int>(LayerName::Player)) return;
    if (other->CompareTag("Attack")) {
        IAttackHit* attack = IAttackHit::On(*other);
        if (!attack) {
            engine::Debug::Log(other->name);
            return;
        }
        // The shot ends here unless it pierces; the trap is unharmed.
        attack->GetDamage(MyPosition());
    } else if (other->CompareTag("Player") && trapData && trapData->attackKind == AttackKind::None) {
        // The trap is sprung before the member takes the damage, so its collider is already off
        // while the member reacts.
        Death();
        if (ISquadContact* member = other->GetComponent<ISquadContact>()) member->SetDamaged(*this);
    }
}
