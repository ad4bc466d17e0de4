#pragma once

#include "battle/core/State.h"

class Player;

// The three squad states, one instance of each shared by every unit of the squad pool.
class PlayerState {
public:
    // Joined: the unit runs from its next update on.
    class Idle : public State<Player> {
    public:
        void Update(Player& player) override;
    };
    // The animator's "Run" flag while running.
    class Run : public State<Player> {
    public:
        void Start(Player& player) override;
        void End(Player& player) override;
    };
    // Fallen: the death voice (unless a free revival follows at once), then the unit drifts down
    // with the field until it is hidden below the field.
    class Death : public State<Player> {
    public:
        void Start(Player& player) override;
        void Update(Player& player) override;
        void End(Player& player) override;
    };

    // Cleared when a unit object is switched off.
    bool isUse = false;

    Idle& IDLE() { return idle; }
    Run& RUN() { return run; }
    Death& DEATH() { return death; }

private:
    Idle idle;
    Run run;
    Death death;
};
