#pragma once

#include "ui/SimpleUI.h"

class EndlessScore;

// The ranking shown by the season, weekly and endless ranking panels from the rows the ranking
// replies fill (GlobalData::userTop3Scores and user5RangeScroes).
class RankingBoard {
public:
    RankingBoard() = delete;

    static constexpr int TopCount = 3;
    static constexpr int RangeCount = 11;

    // Empties the rows a ranking reply fills; a panel does it before it asks, so that a reply with
    // fewer rows leaves no rows of an earlier ranking behind.
    static void ResetRanking();
    // The top three into the screen's texts: firstText + 2i the nickname, two blanks and the score,
    // firstText + 2i + 1 the rank.
    static void ShowTopThree(SimpleUI& screen, int firstText);
    // Fills the screen's list of 11 rows from the range entries: filled entries in order, empty ones
    // hide their rows; the player's own row takes the highlight (pics 1, the others pics 0) and is
    // repeated in `myScore`. Returns the list position of the player's row, 0 when it is absent.
    static int ShowRange(SimpleUI& screen, EndlessScore* myScore);
};
