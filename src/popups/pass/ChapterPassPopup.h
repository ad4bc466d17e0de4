#pragma once

#include "popups/pass/TabbedPassPopup.h"

// The chapter pass ("stage pass" in the word tables): its score is the furthest campaign stage, its
// tiers come from the stage-pass table on up to four tabs, and the server keeps it through the
// chapter-pass requests. Opening asks for the ownership flags alone. The scene object is named
// "ChapterPassPopup"; the top bar's "GrowthRewardBtn2" opens it.
class ChapterPassPopup : public TabbedPassPopup {
public:
    static const TabbedPassKind Chapter;

    ChapterPassPopup() : TabbedPassPopup(Chapter) {}
};
