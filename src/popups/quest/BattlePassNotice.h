#pragma once

// What the quest window asks of the battle pass screen when it closes: daily claims add to the pass
// score, so the pass checks its badge again.
class BattlePassNotice {
public:
    virtual ~BattlePassNotice() = default;

    virtual void CheckNotify() = 0;
};
