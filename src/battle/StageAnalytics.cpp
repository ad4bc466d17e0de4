/*
 * Holds the one installed analytics object that callers fetch through Current.
 */
#include "battle/StageAnalytics.h"

void StageAnalytics::Install(StageAnalytics* analytics) {
    current = analytics;
}

StageAnalytics* StageAnalytics::Current() {
    return current;
}
