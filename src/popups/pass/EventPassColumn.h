#pragma once

#include "common/Notifys.h"
#include "common/PassType.h"
#include "popups/pass/PassTracks.h"

#include <array>

class UserData;
class UserInfo;

// What sets one event pass apart from its twin: the device counter it follows, its table and
// tracks, its ownership flags, its words, its lobby badge and the device saves of its claims and
// ownership.
struct EventPassColumn {
    // The table's name in the log.
    const char* tableName;
    PassTracks::Table table;
    std::array<PassType, PassTracks::TrackCount> tracks;
    // The score: slimes killed or energy used, counted on the device.
    int UserData::*score;
    // Paid tracks 1 and 2.
    std::array<bool, 2> UserInfo::*ownership;
    const char* titleWord;
    const char* descriptionWord;
    Notifys badge;
    // The device saves: the claimed counts of the free and the two paid tracks (int[3]), and the
    // ownership of the two paid tracks (bool[2]).
    const char* claimsSave;
    const char* ownedSave;
};
