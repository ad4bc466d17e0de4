/*
 * Feeds the offline screen server replies written as JSON text and reads back what it shows. The
 * constructor ties two fetch requests to the `offline` and `quick` bodies, which are read when a
 * reply is applied, so a test can replace them until then. `Open` then runs one round trip: it
 * opens the popup, sends the queue and steps the world.
 */
#pragma once

#include "../LobbyScreenTest.h"

#include "engine/formats/Json.h"
#include "network/JsonToData.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/offline/OfflineRewardPopupMgr.h"
#include "popups/shop/RewardSlot.h"

#include <string>

namespace offline::test {

// The lobby with the offline screen; the server's offline and quick replies are the JSON bodies the
// test sets, applied by the game's own reply conversion.
class OfflineTest : public popups::test::LobbyScreenTest {
protected:
    OfflineTest() {
        net.replies[NetWorkURLType::Get_OfflineReward] = [this] { Apply(NetWorkURLType::Get_OfflineReward, offline); };
        net.replies[NetWorkURLType::Get_OfflineFastRward] = [this] { Apply(NetWorkURLType::Get_OfflineFastRward, quick); };
    }

    // A body that does not parse ends only this function: the assert marks the test as failed,
    // nothing is applied, and the test body runs on.
    static void Apply(NetWorkURLType type, const std::string& body) {
        const engine::Result<engine::Json> parsed = engine::Json::Parse(body);
        ASSERT_TRUE(parsed) << parsed.Error();
        JsonToData::Instance().SetNetWorkJsonToData(type, parsed.Value(), {});
    }
    // A reply of the offline reward with these items ("type,kind,count").
    static std::string Offline(int rewardCount, const std::string& timer, const std::vector<std::string>& items) {
        // Joins the items without escaping. One item "0,0,300" becomes {"itemInfo":"0,0,300"}, a
        // second follows after a comma, and no items leave an empty list.
        std::string list;
        for (const std::string& item : items)
            list += (list.empty() ? "" : ",") + std::string(R"({"itemInfo":")") + item + "\"}";
        return "{\"rewardCount\":" + std::to_string(rewardCount) + ",\"rewardTimer\":\"" + timer +
               "\",\"rewardList\":[" + list + "]}";
    }

    static OfflinePopupMgr& screen() { return Named<OfflinePopupMgr>("OfflinePopupMgr"); }
    static OfflineRewardPopupMgr& claimed() { return Named<OfflineRewardPopupMgr>("OfflineRewardPopupMgr"); }
    static std::string Text(int index) { return TextOf(screen(), index)->text; }
    static bool QuickPanelShown() { return screen().uiObjs[OfflinePopupMgr::QuickPanel]->gameObject()->activeSelf(); }
    // Null entries in the slot list are skipped, so only existing, active slots count.
    static int ShownSlots(const SimpleUI& list) {
        return static_cast<int>(std::count_if(list.scrollslots.begin(), list.scrollslots.end(),
                                              [](const auto& slot) { return slot && slot->activeSelf(); }));
    }
    // The slot must hold a reward, because its info is dereferenced unchecked; an index past the
    // list throws.
    static const RewardInfo& Shown(const SimpleUI& list, int index) {
        return *list.scrollslots.at(static_cast<std::size_t>(index))->GetComponent<RewardSlot>()->ThisRewardInfo();
    }
    // Opens the screen and lets its refresh come back.
    void Open() {
        screen().SetOpenPopUp();
        Queued();
        world.Step(2);
    }

    std::string offline = Offline(0, "0:00", {});
    std::string quick = R"({"rewardList":[{"itemInfo":"0,0,300"},{"itemInfo":"1,1,4"},{"itemInfo":"2,2,1"}]})";
};

} // namespace offline::test
