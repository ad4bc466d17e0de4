#pragma once

// The lobby's campaign party as the campaign stage panel takes it into a battle. The lobby main
// screen provides it.
class CampaignParty {
public:
    virtual ~CampaignParty() = default;

    // Empties UserData::enterUnits and fills it with the campaign party's members in place order,
    // each marked as entering.
    virtual void SetEnterUnits() = 0;
};
