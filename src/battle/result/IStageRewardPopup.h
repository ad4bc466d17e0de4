#pragma once

// The stage result popup as the battle flow opens it at the end of its ending sequence; it grants
// the rewards and leads back to the lobby.
class IStageRewardPopup {
public:
    virtual ~IStageRewardPopup() = default;

    virtual void SetOpenPopUp() = 0;
};
