/*
 * Binds the second event pass to its data through member pointers, which EventPassPopup applies to
 * the live UserData.
 */
#include "popups/pass/Event2PassManager.h"

#include "common/DataManager.h"
#include "common/UserData.h"

const EventPassColumn Event2PassManager::Column2{
    "Event2Pass",
    &DataManager::eventPass2Infos,
    {PassType::Event10, PassType::Event11, PassType::Event12},
    &UserData::useEnergeCount,
    &UserInfo::isEventPass2,
    "EventPass1",
    "EventPass1Desc",
    Notifys::Event2,
    "EventPass2Claims",
    "EventPass2Owned",
};
