/*
 * Supplies the constants of the first event pass; its save names must differ from the other event
 * pass's, or each would overwrite the other's record.
 */
#include "popups/pass/EventPassManager.h"

#include "common/DataManager.h"
#include "common/UserData.h"

const EventPassColumn EventPassManager::Column1{
    "Event1Pass",
    &DataManager::eventPass1Infos,
    {PassType::Event00, PassType::Event01, PassType::Event02},
    &UserData::killSlimeCount,
    &UserInfo::isEventPass1,
    "EventPass0",
    "EventPass0Desc",
    Notifys::Event1,
    "EventPass1Claims",
    "EventPass1Owned",
};
