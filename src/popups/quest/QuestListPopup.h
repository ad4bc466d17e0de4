#pragma once

#include "common/QuestType.h"
#include "ui/SimpleUI.h"

// What the daily quest list and the achievement list share: one QuestSlot row per record of the
// list's type, in kind order, handed the list's button pictures; the claim of every row; whether a
// row waits to be claimed, and the list's badge for it.
//
// Scene elements: scrollcontent and slotpre (a QuestSlot) the rows; pics 0 to 2 the rows' button
// pictures; noticeObject 0 the list's badge.
class QuestListPopup : public SimpleUI {
public:
    explicit QuestListPopup(QuestType type) : listType(type) {}

    // The rows as a vertical list, one row per record, all drawn.
    void StartUp() override;
    // The base open, then every row drawn anew.
    void SetOpenPopUp() override;
    // The badge shows while a record waits to be claimed.
    void CheckNotice() override;

    // Whether a record of the list's type waits to be claimed.
    bool CheckGetAbleQuest() const;
    // The same, with the position of the first such record; -1 when there is none. The lobby
    // tutorials point at that row.
    bool CheckGetAbleQuest(int& index) const;

protected:
    // Draws every row from the player state, then the badge.
    void DrawRows();
    // Claims every claimable row in order, then the badge.
    void ClaimRows();

private:
    QuestType listType;
};
