#pragma once

#include "common/AttackType.h"

#include <cstdint>

// How each attack type is fired, filled and moved: one row per AttackType, read by the attack
// manager (creation and the squad's details) and by the motions (set-up and motion).
class AttackTypeTable {
public:
    AttackTypeTable() = delete;

    // What SetAttack makes.
    enum class Creation : std::uint8_t {
        Nothing,
        Single,
        Fan,
        Salvo,
        // No new attack: the embers waiting on the field are launched.
        LaunchEmbers,
    };
    // The direction of a single shot.
    enum class Aim : std::uint8_t { Up, ShootTarget, Right, Zero };
    // What SetAttack does besides its shots.
    enum class Extra : std::uint8_t {
        None,
        // The breath's sound at the manager.
        PlaySound,
        // The unit's skill is held from the first orb to the last.
        StartSkill,
        // The unit hides: it is the attack.
        HideOwner,
        // The multi-shot group is released when the salvo is over.
        ReleaseGroup,
    };
    // A fan of `count` shots, i from -count/2 to count/2: direction x = (slope x k + lean) x i x spread
    // + offset (y 1), k = s / (s + 2.35) for the row's bullet speed s.
    struct Fan {
        int count = 0;
        float slope = 0.0f;
        float lean = 0.0f;
        float spread = 0.0f;
        float offset = 0.0f;
    };
    // A timed salvo: the first wait, each next one 90 % of the last; shots + shotsPerTier x (tier +
    // skill level), or the unit's skill shot count; direction mode 1 spreads at random.
    struct Salvo {
        float firstWait = 0.0f;
        int shots = 0;
        int shotsPerTier = 0;
        bool skillShots = false;
        int dirType = 0;
    };
    // The squad-side detail of the type, on top of piercing, status and the swing's end angle.
    enum class Detail : std::uint8_t {
        None,
        // Falls from above the unit (2 x range x 0.01 higher).
        Falling,
        // Falls from a random x across the field, 1 to 2 x range x 0.01 higher.
        ScatteredFall,
        // Starts at the unit itself.
        OwnPosition,
        // Aimed at the nearest enemy ahead (1 to 10 away), straight up beyond `value` degrees off the
        // unit's facing or with no enemy; the object turns to it.
        AimAtEnemy,
        // Direction x at random within +-`value`; the object turns to it when `turns`.
        Spread,
        // Mirrored at random.
        Flip,
        // Joins the orbit group.
        Orbit,
        // Joins the multi-shot group from a random point near the unit.
        Group,
        // Becomes a child of the unit.
        ChildOfUnit,
    };
    struct Squad {
        bool piercing = false;
        int status = 0;
        float maxAngle = 0.0f;
        Detail detail = Detail::None;
        float value = 0.0f;
        bool turns = false;
    };
    // The set-up a motion needs before launch.
    enum class Setup : std::uint8_t {
        None,
        Shield,
        Dash,
        Orb,
        // Aims at the nearest enemy (at most 10 and at least `targetMin` away).
        TargetEnemy,
        // Flies along the owner's right, at double size.
        SideShot,
    };
    enum class Motion : std::uint8_t {
        // The attack keeps the motion it has.
        Keep,
        // The motion is cleared: the attack stands still.
        Stand,
        MoveMent,
        MoveMentEffect,
        Pursuit,
        FireRoad,
        Meteor,
        SideStraight,
        MaceRotation,
        TwoHand,
        FireFox,
        ShieldAttack,
        ShieldBoomAttack,
        DashAttack,
        DashConsecutiveHits,
        TelekinesisAttack,
        MultiAttack,
        BlackHole,
        OnceAttack,
        ActiveOffSkille,
    };

    struct Row {
        AttackType type = AttackType::None;
        Creation creation = Creation::Nothing;
        Aim aim = Aim::Up;
        Fan fan{};
        Salvo salvo{};
        Extra extra = Extra::None;
        Squad squad{};
        // Moved this far up before its motion starts.
        float raise = 0.0f;
        Setup setup = Setup::None;
        float targetMin = 0.0f;
        Motion motion = Motion::Keep;
    };

    // The row of a type; a value outside the enumeration gets the row of End (nothing, motion kept).
    static const Row& Of(AttackType type);
    static const Row& Of(int type) { return Of(static_cast<AttackType>(type)); }
};
