#pragma once

#include "common/Notifys.h"
#include "common/PassType.h"
#include "network/NetWorkURLType.h"
#include "popups/pass/PassTracks.h"

#include <array>
#include <span>

class UserData;
class UserInfo;

// What sets one tabbed pass (the chapter pass, the level pass) apart from the other: its table and
// tracks, the score it follows, how many tabs of ten tiers it has, where its ownership flags live,
// its server requests, its badges and its words.
struct TabbedPassKind {
    // The table's name in the log.
    const char* tableName;
    PassTracks::Table table;
    std::array<PassType, PassTracks::TrackCount> tracks;
    // The player's score on this pass: the furthest campaign stage or the account level.
    int (*score)(const UserData& data);
    // The most tabs. Each tab has its own paid tracks: tab t owns paid track 1 at flag t and paid
    // track 2 at flag t + tabs.
    int tabs;
    std::span<const bool> (*ownership)(const UserInfo& info);
    // Marks an ownership flag and sends the pass's flags.
    void (UserInfo::*buy)(int passIndex);
    // The pass info the screen fetches when it starts, and where a claim sends the tracks.
    NetWorkURLType infoRequest;
    NetWorkURLType infoPush;
    // The requests of the opening, each sent when the one before it is answered; the screen shows
    // once the last is answered.
    std::span<const NetWorkURLType> opening;
    // The lobby's badge flag and the top bar's pass flag (UserManager::SetGrowPassNotice).
    Notifys badge;
    int topBarFlag;
    // The title, and the word before the score.
    const char* titleWord;
    const char* scoreWord;
};
