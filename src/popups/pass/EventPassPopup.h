#pragma once

#include "popups/pass/EventPassColumn.h"
#include "popups/pass/PassPopup.h"

#include <string>

// An event pass: a free and two paid tracks over the tiers of its own table, with a score counted
// on the device (EventPassManager: slimes killed, Event2PassManager: energy used), each giving its
// EventPassColumn. It uses no server: the claimed counts and the paid tracks' ownership are saved on
// the device at every claim and purchase and read back when the screen starts. Buying unlocks the
// chosen paid track with no payment, as on every pass. The three tabs change nothing in the rows.
//
// Scene elements (beyond PassPopup's): textBoxes 2 the description, 3 the remaining time, 7 the
// remaining time of the progress block, 8 "GetAll"; toggles the tabs "Tab0" to "Tab2".
class EventPassPopup : public PassPopup {
public:
    enum Texts { DescriptionText = 2, RemainingTimeText = 3, ProgressTimeText = 7, GetAllText = 8 };
    static constexpr int Tabs = 3;
    // passBuyIndex of paid track 2; paid track 1 is 0.
    static constexpr int Paid2BuyIndex = 5;

    explicit EventPassPopup(const EventPassColumn& column);

    const EventPassColumn& Column() const { return *column; }
    PassTracks& Pass() { return pass; }

    // Lays out one row per tier and reads the claims and ownership saved on the device.
    void StartUp() override;
    void SetLanguage() override;
    // Opens at the level: the list scrolled to the last tier reached.
    void SetOpenPopUp() override;

    // Redraws the rows from the device counter, the buy buttons of the paid tracks not owned, the
    // claim-all button and the badges.
    void SetBattlePass();
    // Claims every reached tier on the free track and the owned paid tracks, and saves the claims.
    void GetReward();
    void SetProgressInfo();

protected:
    int TabCount() const override { return Tabs; }
    int Paid2Offset() const override { return Paid2BuyIndex; }
    // Marks the paid track of passBuyIndex owned and saves the ownership.
    void BuyChosenTrack() override;
    void Redraw() override { SetBattlePass(); }
    void ClaimShown() override { GetReward(); }

private:
    // The fixed description and remaining-time lines.
    void SetEventInfo();
    void LoadDeviceRecord();
    void SaveClaims() const;

    const EventPassColumn* column;
    PassTracks pass;
};
