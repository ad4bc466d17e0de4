#pragma once

#include "common/UserData.h"
#include "network/HTTPMethods.h"
#include "network/NetWorkURLType.h"
#include "tutorial/TutorialUI.h"

namespace gameserver::test {

// Queues the report of every lobby tutorial (1 to 22) for the logged-in account and marks them done,
// so that none starts over the lobby screens an end-to-end test drives (LobbyTutorialEndToEndTest
// plays them). The tutorial battle's flag is left as the login set it.
inline void ReportLobbyTutorialsDone() {
    for (int tutorial = 1; tutorial < TutorialUI::TutorialCount; ++tutorial) {
        UserData::Instance().tutorialIsClear[static_cast<std::size_t>(tutorial)] = true;
        UserData::Request(NetWorkURLType::POST_TutorialWrite, HTTPMethods::POST, {tutorial});
    }
}

} // namespace gameserver::test
