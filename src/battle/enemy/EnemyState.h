#pragma once

#include "battle/core/State.h"

class Enemy;

// The nine enemy states, made once per battle by the enemy pool and shared by every enemy: each
// call receives the enemy, whose fields the state reads and writes.
class EnemyState {
public:
    // One frame of waiting: on to walking.
    class Wait : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // Walking with the attack timer running.
    class Walk : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // The death fade, until the body has scrolled off the field.
    class Death : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // One attack of the row, chosen by its weights, in sub-steps along its animation.
    class Attack : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // Held still by a status for 2 s of game time.
    class CrowdControl : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // A boss's jump; the landing ends it.
    class Jump : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // A charge down the field at the squad until something else is asked for.
    class Rush : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // The attack pose without an attack: a suicide enemy sitting on the member it killed.
    class EmptyAttack : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };
    // The reflection shield, up for one play of its animation.
    class ReflectionAttack : public State<Enemy> {
    public:
        void Start(Enemy& enemy) override;
        void Update(Enemy& enemy) override;
        void End(Enemy& enemy) override;
    };

    Wait wait;
    Walk walk;
    Death death;
    Attack attack;
    CrowdControl crowdControl;
    Jump jump;
    Rush rush;
    EmptyAttack emptyAttack;
    ReflectionAttack reflectionAttack;
};
