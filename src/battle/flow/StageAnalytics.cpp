/*
 * Holds one shared pointer; a later Install replaces the earlier binding.
 */
#include "battle/flow/StageAnalytics.h"

void StageAnalytics::Install(StageAnalytics* analytics) {
    current = analytics;
}

StageAnalytics* StageAnalytics::Current() {
    return current;
}
