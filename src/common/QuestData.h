#pragma once

#include "common/QuestType.h"

// Progress of one daily quest or achievement. isClear: 0 open, 1 cleared with its reward still to
// claim, 2 reward claimed. questLevel is the achievement step (unused by daily quests).
class QuestData {
public:
    QuestType type = QuestType::Daily;
    int questKind = 0;
    int questLevel = 0;
    int currentClearValue = 0;
    int isClear = 0;

    QuestData() = default;
    QuestData(QuestType questType, int kind) : type(questType), questKind(kind) {}

    // A fresh start of the quest; the step reached is kept.
    void SetQuest(QuestType questType, int kind) {
        type = questType;
        questKind = kind;
        currentClearValue = 0;
        isClear = 0;
    }
};
