/*
 * Keeps a list's rows, records and badge in step, matching row i to record i. StartUp creates the
 * rows once; later openings and claims only redraw them. Drawing can change a record's state, so
 * the badge is worked out after the rows.
 */
#include "popups/quest/QuestListPopup.h"

#include "common/UserData.h"
#include "popups/quest/QuestSlot.h"
#include "ui/ScreenElements.h"

#include <vector>

namespace {

using E = ScreenElements;

constexpr float RowGap = 10.0f;

const std::vector<QuestData>& Records(QuestType type) {
    return UserData::Instance().questList[type];
}

} // namespace

void QuestListPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, 1, RowGap, RowGap, RowGap);
    SetCurrentScrollInfo();
    const std::size_t rows = Records(listType).size();
    // Rows already present count, so only the shortfall is added.
    while (scrollslots.size() < rows && scrollcontent && slotpre)
        AddScrollSlot(RowGap);
    // Must come before DrawRows: a row takes its button's face from its own pics.
    for (const engine::Ref<engine::GameObject>& row : scrollslots)
        if (auto* slot = row ? row->GetComponent<QuestSlot>() : nullptr) slot->pics = pics;
    DrawRows();
}

void QuestListPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    DrawRows();
}

void QuestListPopup::DrawRows() {
    const std::vector<QuestData>& records = Records(listType);
    for (std::size_t i = 0; i < records.size() && i < scrollslots.size(); ++i)
        if (auto* slot = scrollslots[i] ? scrollslots[i]->GetComponent<QuestSlot>() : nullptr)
            slot->SetQuestInfo(records[i]);
    CheckNotice();
}

void QuestListPopup::ClaimRows() {
    // Each claim redraws the whole list, yet a row is visited once per call, so an achievement
    // gains at most one level here.
    for (const engine::Ref<engine::GameObject>& row : scrollslots)
        if (auto* slot = row ? row->GetComponent<QuestSlot>() : nullptr) slot->GetReward();
    CheckNotice();
}

void QuestListPopup::CheckNotice() {
    E::ShowNotice(*this, 0, CheckGetAbleQuest());
}

bool QuestListPopup::CheckGetAbleQuest() const {
    int index = -1;
    return CheckGetAbleQuest(index);
}

bool QuestListPopup::CheckGetAbleQuest(int& index) const {
    const std::vector<QuestData>& records = Records(listType);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Only 1 waits for a claim; 0 is in progress and 2 is claimed.
        if (records[i].isClear == 1) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}
