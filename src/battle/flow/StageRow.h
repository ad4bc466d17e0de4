#pragma once

#include "common/StageInfo.h"
#include "common/StageType.h"

// The stage row that the stage screens chose for this battle: the campaign stage
// UserData.choiceStage, or the dungeon stage UserData.dungeonStage of the other kinds, in the stage
// table of GameStatic.stageType.
class StageRow {
public:
    StageRow() = delete;

    // The position of the chosen row in its kind's list.
    static int ChosenIndex();
    // The chosen row; none, with an error in the log naming the stage, when the table has no such row.
    static const StageInfo* Chosen();
    static const StageInfo* Find(StageType stageType, int stage);
};
