#pragma once

// The account level-up popup, opened after a sweep that raised the level.
class LevelUpNotice {
public:
    virtual ~LevelUpNotice() = default;

    // Opens the popup for `count` levels gained at once.
    virtual void SetOpenPopUp(int count) = 0;
};
