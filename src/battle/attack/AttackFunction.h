#pragma once

#include "common/AttackType.h"

class Attack;

// The per-frame motions of the attacks and the set-up that gives an attack the motion of its type.
// A motion moves, turns, scales or re-aims its attack and decides when it ends; "ends" is
// ActiveOff(0), after which it does nothing more with the attack that frame. Motions count game
// time, so they stand still while the game clock is held, except the orbit, which turns by frame
// time. The motions keep nothing of their own: every counter lives on its attack.
class AttackFunction {
public:
    AttackFunction() = delete;

    // The set-up of the type and its motion, after the attack has been filled and placed.
    static void SetAttackFunc(Attack& attack, AttackType attackType);

    // The straight family: dir.x x (speed + 2) across, and along: dir.y x speed against the scroll
    // (MoveMent, Pursuit, FireRoad), with it (Meteor) or just the scroll (SideStraight).
    static void MoveMent(Attack& attack);
    // As MoveMent; at the end of its range the shot bursts into its area hit.
    static void MoveMentEffect(Attack& attack);
    static void SideStraight(Attack& attack);
    // Homing on its target.
    static void Pursuit(Attack& attack);
    // No range: it burns until its owner walks again, leaves or dies.
    static void FireRoad(Attack& attack);
    // Falls and ends with its end effect.
    static void Meteor(Attack& attack);
    // Swings round the owner's attack point, 60 x speed degrees a second, as long as it is shown.
    static void MaceRotation(Attack& attack);
    // One and a quarter turns of 75 x speed degrees a second, then over.
    static void TwoHand(Attack& attack);
    // Orbits the attack point at 2.6 units.
    static void FireFox(Attack& attack);
    // Grows to its target scale, holds for `moveSpeed` seconds, shrinks and ends.
    static void ShieldAttack(Attack& attack);
    // The same, faster and one unit higher; its end sends the shock wave.
    static void ShieldBoomAttack(Attack& attack);
    // The owner itself charges: waits a second, charges an enemy, comes back.
    static void DashAttack(Attack& attack);
    // Jumps under an enemy and shows its hits one after another.
    static void DashConsecutiveHits(Attack& attack);
    // An orb that swings along its curve round the owner and fires 30 shots.
    static void TelekinesisAttack(Attack& attack);
    // Waits aimed in its group until released, then flies straight.
    static void MultiAttack(Attack& attack);
    // Pulls the enemies in, then hits for half a second.
    static void BlackHole(Attack& attack);
    // Stays while the owner's attack point shows.
    static void OnceAttack(Attack& attack);
    // A skill on the unit for 1.5 s.
    static void ActiveOffSkille(Attack& attack);
};
