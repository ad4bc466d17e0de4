/*
 * Runs an event pass whose claims and ownership are saved on the device, with everything specific
 * to one event taken from its EventPassColumn. StartUp makes the rows and restores claims and
 * ownership from two saves. SetBattlePass first copies the device counter into the tracks and then
 * redraws the rows, the buy buttons and the badge. GetReward and BuyChosenTrack change the state
 * and write their save at once.
 */
#include "popups/pass/EventPassPopup.h"

#include "common/BaseSave.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/pass/BattlePassSlot.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using E = ScreenElements;

// Kept in the order of the track values: SaveClaims writes in this order and LoadDeviceRecord
// reads by value, so a reordering would mix up the claims.
constexpr std::array<PassTracks::Track, PassTracks::TrackCount> AllTracks{PassTracks::Free, PassTracks::Paid1,
                                                                          PassTracks::Paid2};

// The lambda keeps a pointer to the column, so the column must outlive the popup, as a static
// constant does. No save function is given; GetReward writes the claims itself.
PassTracks EventPass(const EventPassColumn& column) {
    const EventPassColumn* pass = &column;
    return PassTracks(column.tableName, column.table, column.tracks,
                      [pass] { return UserData::Instance().userInfo.*pass->ownership; }, {});
}

} // namespace

EventPassPopup::EventPassPopup(const EventPassColumn& column) : column(&column), pass(EventPass(column)) {}

void EventPassPopup::StartUp() {
    PassPopup::StartUp();
    MakeRows(pass.TierCount());
    currentIndex = 0;
    LoadDeviceRecord();
}

void EventPassPopup::LoadDeviceRecord() {
    if (BaseSave::FileExist(column->claimsSave)) {
        // The save is checked as a whole before a count is taken, so one with 2 entries or with a
        // -1 leaves all three counts untouched. A missing save is no error.
        const auto claims = BaseSave::LoadBinary<std::vector<std::int32_t>>(column->claimsSave);
        if (claims.size() == AllTracks.size() &&
            std::all_of(claims.begin(), claims.end(), [](int c) { return c >= 0; })) {
            for (PassTracks::Track track : AllTracks)
                pass.Info(track).currentRewardCount = claims[static_cast<std::size_t>(track)];
        } else {
            engine::Debug::LogError(std::string("EventPassPopup: the save \"") + column->claimsSave +
                                    "\" does not hold three claimed counts of 0 or more; the claims stay as they are");
        }
    }
    if (BaseSave::FileExist(column->ownedSave)) {
        const auto owned = BaseSave::LoadBinary<std::vector<bool>>(column->ownedSave);
        // A reference into UserData, where the ownership function given to the tracks reads the
        // flags.
        std::array<bool, 2>& flags = UserData::Instance().userInfo.*column->ownership;
        if (owned.size() == flags.size()) {
            std::copy(owned.begin(), owned.end(), flags.begin());
        } else {
            engine::Debug::LogError(std::string("EventPassPopup: the save \"") + column->ownedSave +
                                    "\" does not hold the two paid tracks' ownership; it is left unread");
        }
    }
}

void EventPassPopup::SaveClaims() const {
    std::vector<std::int32_t> claims;
    for (PassTracks::Track track : AllTracks)
        claims.push_back(pass.Count(track));
    BaseSave::SaveBinary(column->claimsSave, claims);
}

void EventPassPopup::SetLanguage() {
    const std::array<FixedWord, 5> words{{
        {TitleText, column->titleWord},
        {BackText, "GoBack"},
        {PassEndText, "PassEnd", "00"},
        {CloseText, "Close"},
        {GetAllText, "GetAll"},
    }};
    SetWords(words);
    SetProgressInfo();
    SetEventInfo();
}

// The event's progress and remaining time are not kept: the texts show fixed values.
void EventPassPopup::SetProgressInfo() {
    E::SetText(*this, ProgressText, engine::Format("{0}: {1}/100 ", Word("Progress"), 0));
    E::SetText(*this, ProgressTimeText, Word("RemainingTime") + ": 00");
}

void EventPassPopup::SetEventInfo() {
    E::SetText(*this, DescriptionText, Word(column->descriptionWord) + " 0");
    E::SetText(*this, RemainingTimeText, Word("RemainingTime") + " 00");
}

void EventPassPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    currentIndex = 0;
    SetBattlePass();
    ScrollToLevel(0);
    SetEventInfo();
}

// passBuyIndex is 0 or 5 (the other passes' paid-2 offset) while the flags are two: 0 is paid
// track 1, 5 paid track 2.
void EventPassPopup::BuyChosenTrack() {
    if (passBuyIndex != 0 && passBuyIndex != Paid2BuyIndex) return;
    std::array<bool, 2>& flags = UserData::Instance().userInfo.*column->ownership;
    // Index 0 sets flag 0 and index 5 sets flag 1; another value, such as -1, has already
    // returned.
    flags[passBuyIndex == 0 ? 0 : 1] = true;
    BaseSave::SaveBinary(column->ownedSave, std::vector<bool>(flags.begin(), flags.end()));
}

void EventPassPopup::SetBattlePass() {
    // The tracks hold a copy of the counter, so it is refreshed before the rows and the claimable
    // state are worked out.
    pass.Info(PassTracks::Free).currentPassScore = UserData::Instance().*column->score;
    DrawRows(pass, 0);
    if (engine::Button* buy1 = E::Button(*this, GetPass1Button))
        buy1->gameObject()->SetActive(!pass.Owned(PassTracks::Paid1));
    if (engine::Button* buy2 = E::Button(*this, GetPass2Button))
        buy2->gameObject()->SetActive(!pass.Owned(PassTracks::Paid2));
    ShowClaimable(pass.Claimable(), column->badge);
}

void EventPassPopup::GetReward() {
    pass.ClaimAll();
    // Saved after ClaimAll so that the file holds the new counts; the other way round, a restart
    // would offer the same rewards again.
    SaveClaims();
    MarkClaimed(pass, 0);
    ShowClaimable(false, column->badge);
}
