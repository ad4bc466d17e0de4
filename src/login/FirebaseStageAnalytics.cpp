/*
 * Passes the battle's reports on to whichever FirebaseManager is found at the moment of each call.
 */
#include "login/FirebaseStageAnalytics.h"

#include "common/StageType.h"
#include "engine/core/Object.h"
#include "login/FirebaseManager.h"

namespace {

// Searched afresh each time, so no pointer outlives a destroyed manager. Unlike the manager's
// Constant(), this lookup does not make one.
FirebaseManager* Live() {
    return engine::FindObjectOfType<FirebaseManager>();
}

} // namespace

void FirebaseStageAnalytics::TryLogStageBegin(int stage) {
    if (FirebaseManager* front = Live()) front->TryLogStageBegin(stage);
}

void FirebaseStageAnalytics::TryLogStageFinish(int stage, bool isClear) {
    if (FirebaseManager* front = Live()) front->TryLogStageFinish(stage, isClear);
}

void FirebaseStageAnalytics::TryLogPlayCount(int stageType) {
    // The number is not checked here; the manager sends a type without a name as its number.
    if (FirebaseManager* front = Live()) front->TryLogPlayCount(static_cast<StageType>(stageType));
}

FirebaseStageAnalytics& FirebaseStageAnalytics::Binding() {
    static FirebaseStageAnalytics binding;
    return binding;
}
