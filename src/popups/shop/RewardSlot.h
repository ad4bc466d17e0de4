#pragma once

#include "common/RewardInfo.h"
#include "ui/RewardIcon.h"
#include "ui/SimpleUI.h"

#include <optional>
#include <string>

// The reward icon of every economy screen, the stage result and the sweep: a reward drawn as its
// icon on a frame, with its count and its name; a press on the slot opens the lobby's reward tooltip
// for it.
//
// Scene elements: images 0 the icon, 1 the frame behind it; textBoxes 0 the count, 1 the name;
// uiObjs 0 the tier highlight, 1 and 2 the two marks of ten or more pieces of a hero not yet owned;
// btns any button of the slot (every press opens the tooltip).
class RewardSlot : public SimpleUI, public RewardIcon {
public:
    enum Images { IconImage = 0, FrameImage = 1 };
    enum Texts { CountText = 0, NameText = 1 };
    enum Objects { TierHighlight = 0, UnlockMark = 1, UnlockMark2 = 2 };

    // Pieces from which a hero's pieces show the unlock rule (ten unlock a hero not yet owned).
    static constexpr int UnlockPieces = 10;

    // The reward shown; none until the first SetReward.
    std::optional<RewardInfo> rewardInfo;

    const std::optional<RewardInfo>& ThisRewardInfo() const { return rewardInfo; }

    // Stores a copy of the reward and draws the slot for it.
    void SetReward(const RewardInfo& _rewardInfo) override;
    // Any press opens the tooltip with the stored reward; nothing while there is none.
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // The name follows the language.
    void SetLanguage() override;

private:
    void DrawPiece(const RewardInfo& reward);
    void ShowName() const;

    // The word of the name shown; no key: no name.
    GlobalData::WORDNAME nameTable = GlobalData::WORDNAME::GoodsName;
    std::string nameKey;
};
