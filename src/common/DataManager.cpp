/*
 * Looks up a boss's position by linear search; an unloaded table also gives -1.
 */
#include "common/DataManager.h"

#include <algorithm>

int DataManager::GetBossIndexNum(std::int32_t index) const {
    if (!bossIndexs) return -1;
    auto found = std::find(bossIndexs->begin(), bossIndexs->end(), index);
    return found == bossIndexs->end() ? -1 : static_cast<int>(found - bossIndexs->begin());
}
