#pragma once

#include "battle/flow/StageAnalytics.h"

// The battle's stage reports bound to the game's analytics front: each goes to the live
// FirebaseManager, and nowhere while none is in the scenes.
class FirebaseStageAnalytics : public StageAnalytics {
public:
    void TryLogStageBegin(int stage) override;
    void TryLogStageFinish(int stage, bool isClear) override;
    void TryLogPlayCount(int stageType) override;

    // The one binding, which the analytics front installs as it starts.
    static FirebaseStageAnalytics& Binding();
};
