#pragma once

#include "PassTest.h"

#include "engine/formats/Json.h"
#include "network/JsonToData.h"
#include "popups/pass/ChapterPassPopup.h"
#include "popups/pass/LevelPassPopup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace pass::test {

// The chapter pass and the level pass as a test sees them: where their score, tracks, flags and
// requests are, so that one case table runs over both.
struct TabbedPass {
    const char* screen;
    std::array<PassType, 3> tracks;
    void (*setScore)(int score);
    int tabs;
    bool& (*owned)(int flag);
    Notifys badge;
    int topBarFlag;
    NetWorkURLType infoRequest;
    NetWorkURLType ownedRequest;
    NetWorkURLType infoPush;
    NetWorkURLType buyPush;
    // The key stems of the ownership reply, the purchase, the pass info.
    const char* ownedKey;
    const char* buyKey;
    const char* expKey;
    const char* scoreWord;
    // The requests of the opening, in order.
    std::vector<NetWorkURLType> opening;
};

inline const std::array<TabbedPass, 2> TabbedPasses{{
    {"ChapterPassPopup",
     {PassType::Stage0, PassType::Stage1, PassType::Stage2},
     [](int score) { UserData::Instance().userInfo.campaignStage = score; },
     4,
     [](int flag) -> bool& { return UserData::Instance().userInfo.isStagePass.at(static_cast<std::size_t>(flag)); },
     Notifys::StagePass,
     1,
     NetWorkURLType::Post_GetChapterPassInfo,
     NetWorkURLType::Post_GetChapterPass,
     NetWorkURLType::Post_SetChapterPassInfo,
     NetWorkURLType::Post_SetChapterPass,
     "isChapterPass",
     "buyChapterPass",
     "chapterPass",
     "Stage",
     {NetWorkURLType::Post_GetChapterPass}},
    {"LevelPassPopup",
     {PassType::Level0, PassType::Level1, PassType::Level2},
     [](int score) { UserData::Instance().userInfo.userLevel = score; },
     5,
     [](int flag) -> bool& { return UserData::Instance().userInfo.isLevelPass.at(static_cast<std::size_t>(flag)); },
     Notifys::LevelPass,
     0,
     NetWorkURLType::Post_GetGrowPassInfo,
     NetWorkURLType::POST_GrowPass,
     NetWorkURLType::Post_SetGrowPassInfo,
     NetWorkURLType::Post_GrowPass,
     "isGrowPass",
     "buyGrowPass",
     "growPass",
     "Level",
     {NetWorkURLType::Post_GetGrowPassInfo, NetWorkURLType::POST_GrowPass}},
}};

// The lobby with its chapter and level passes, their requests answered by a recording server whose
// replies can carry bodies, converted into the player state as the game converts them.
class TabbedPassTest : public PassTest {
protected:
    using PassTest::Track;

    static TabbedPassPopup& Screen(const TabbedPass& pass) { return Named<TabbedPassPopup>(pass.screen); }
    static PassInfo& Track(const TabbedPass& pass, int track) {
        return PassTest::Track(pass.tracks[static_cast<std::size_t>(track)]);
    }
    static void SetCounts(const TabbedPass& pass, int free, int paid1, int paid2) {
        Track(pass, 0).currentRewardCount = free;
        Track(pass, 1).currentRewardCount = paid1;
        Track(pass, 2).currentRewardCount = paid2;
    }
    static bool Flag(const TabbedPass& pass) { return GameStatic::notifys[static_cast<std::size_t>(pass.badge)]; }
    static bool TopBarFlag(const TabbedPass& pass) {
        return topBar().passNotice[static_cast<std::size_t>(pass.topBarFlag)];
    }
    static bool Badge(const SimpleUI& screen, int index) {
        return screen.noticeObject.at(static_cast<std::size_t>(index))->activeSelf();
    }
    static int ShownTabs(const SimpleUI& screen) {
        int shown = 0;
        for (const auto& toggle : screen.toggles)
            shown += toggle->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    static BattlePassSlot& RowOf(const SimpleUI& screen, int position) {
        return *screen.scrollslots.at(static_cast<std::size_t>(position))->GetComponent<BattlePassSlot>();
    }

    // The reply the server gives to an endpoint from now on, converted into the player state.
    void ReplyWith(NetWorkURLType type, std::string body) {
        net.replies[type] = [type, body] {
            const engine::Result<engine::Json> parsed = engine::Json::Parse(body);
            ASSERT_TRUE(parsed) << parsed.Error();
            JsonToData::Instance().SetNetWorkJsonToData(type, parsed.Value(), {});
        };
    }
    // An ownership reply of the pass with only the given flags true ({m, q}: paid track m of tab q).
    static std::string OwnedReply(const TabbedPass& pass, std::vector<std::pair<int, int>> trueFlags) {
        nlohmann::ordered_json reply{{"seasonN", 1}};
        for (int track = 1; track <= 2; ++track)
            for (int tab = 0; tab < pass.tabs; ++tab)
                reply[std::string(pass.ownedKey) + std::to_string(track) + "_" + std::to_string(tab)] =
                    std::find(trueFlags.begin(), trueFlags.end(), std::pair{track, tab}) != trueFlags.end();
        return reply.dump();
    }
    // A pass-info reply with the tab-0 score and count of each track (free, paid 1, paid 2), the
    // other tabs at 0.
    static std::string InfoReply(const TabbedPass& pass, std::array<int, 3> exp, std::array<int, 3> counts) {
        nlohmann::ordered_json reply{{"seasonN", 1}};
        const std::string stem = pass.expKey;
        const std::array<std::string, 3> expKeys{stem + "ExpFree", stem + "Exp1_", stem + "Exp2_"};
        const std::array<std::string, 3> countKeys{"rewardCountFree", "rewardCount1_", "rewardCount2_"};
        for (std::size_t track = 0; track < 3; ++track)
            for (int tab = 0; tab < pass.tabs; ++tab) {
                reply[expKeys[track] + std::to_string(tab)] = tab == 0 ? exp[track] : 0;
                reply[countKeys[track] + std::to_string(tab)] = tab == 0 ? counts[track] : 0;
            }
        return reply.dump();
    }

    // Opens the pass and answers its requests with the replies set so far.
    void Open(const TabbedPass& pass) {
        Screen(pass).SetOpenPopUp();
        Queued();
        world.Step();
    }
    // Opens the lobby with the player state as set, its start-up requests answered.
    void OpenLobbySettled() {
        OpenLobby();
        Settle();
        Queued();
    }
};

} // namespace pass::test
