/*
 * Gives an owned record its party sum, its refused level-up and a checked write of one party
 * position.
 */
#include "common/CommonStatusInfo.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"

#include <numeric>

int CommonStatusInfo::slotPlusValues() const {
    if (!slotIndexs) return NoPartyValue;
    // Ten entries of -1 add up to -10, which is NoPartyValue; one position 2 among them gives -7.
    return std::accumulate(slotIndexs->begin(), slotIndexs->end(), 0);
}

void CommonStatusInfo::LevelUp(bool& isUp) {
    isUp = false;
    UserData::View().PlayInterfaceSound(2);
}

bool CommonStatusInfo::WriteSlot(StageType enterSlotType, int slotIndex) {
    const int stage = static_cast<int>(enterSlotType);
    // Checked before indexing, since a negative stage would become a huge unsigned index.
    if (!slotIndexs || stage < 0 || stage >= static_cast<int>(StageType::End)) {
        engine::Debug::LogError("Record " + std::to_string(index) + " has no party slot for stage kind " +
                                std::to_string(stage) + "; nothing changed");
        return false;
    }
    (*slotIndexs)[static_cast<std::size_t>(stage)] = slotIndex;
    return true;
}
