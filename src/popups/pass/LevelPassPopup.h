#pragma once

#include "popups/pass/TabbedPassPopup.h"

// The level pass ("grow pass" in the server's requests): its score is the account level, its tiers
// come from the level-pass table on up to five tabs, and the server keeps it through the grow-pass
// requests. Opening asks for the pass info, then for the ownership flags. The scene object is named
// "LevelPassPopup"; the top bar's "GrowthRewardBtn1" opens it and copies its badge 0 into the top
// bar's own pass badge.
class LevelPassPopup : public TabbedPassPopup {
public:
    static const TabbedPassKind Level;

    LevelPassPopup() : TabbedPassPopup(Level) {}
};
