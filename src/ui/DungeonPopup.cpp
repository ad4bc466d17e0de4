/*
 * Builds the dungeon menu and leads from a chosen dungeon to its screen. Opening starts a
 * coroutine that requests the entry counts, waits for the request queue, rebuilds the list and
 * only then shows the menu. A rebuild creates the slots in type order, hides the locked ones and
 * moves them to the end, so afterwards a slot's position no longer tells its type and lookups read
 * dungeonType instead.
 */
#include "ui/DungeonPopup.h"

#include "common/UserData.h"
#include "network/NetWorkManager.h"
#include "ui/DestinyStoryPopup.h"
#include "ui/DungeonSlot.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/ScreenElements.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/StageEntry.h"

#include <algorithm>

namespace {

constexpr int DungeonCount = static_cast<int>(DungeonType::None);
constexpr float ListEndSpace = 100.0f;

DungeonSlot* SlotOf(const engine::Ref<engine::GameObject>& slot) {
    return slot ? slot->GetComponent<DungeonSlot>() : nullptr;
}

} // namespace

void DungeonPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, 1, 10.0f, 10.0f, 10.0f);
    SetDungeon();
}

void DungeonPopup::SetOpenPopUp() {
    // An open that arrives while the refresh is still waiting is dropped, so it sends no second
    // request.
    if (refreshRoutine.IsRunning()) return;
    const engine::Ref<DungeonPopup> self(this);
    refreshRoutine = StartCoroutine(SetDungeonAndEnterCount([self] {
        // The base version is named explicitly, because this class's override is the one that
        // starts the refresh and would not show the menu itself.
        if (self) self->SimpleUI::SetOpenPopUp();
    }));
}

engine::Routine DungeonPopup::SetDungeonAndEnterCount(CallBack::CallBackVoid callBack) {
    UserData::Request(NetWorkURLType::Get_DungeonTiket, HTTPMethods::GET, {});
    co_await StageEntry::QueueIdle();
    SetDungeon();
    if (callBack) callBack();
    refreshRoutine = {};
}

void DungeonPopup::SetDungeon() {
    ClearScollSlot();
    for (int type = 0; type < DungeonCount; ++type) {
        AddScrollSlot(10.0f);
        // Stops when no slot was added; otherwise back() would be the previous dungeon's slot,
        // which would be overwritten, or would be read from an empty list.
        if (scrollslots.size() <= static_cast<std::size_t>(type)) return;
        if (DungeonSlot* slot = SlotOf(scrollslots.back()))
            slot->SetDungeon(static_cast<DungeonType>(type), ScreenElements::Pic(*this, type));
    }
    // Hiding must come before sorting, since Sort orders the slots by whether they are active.
    UnLockCheck();
    Sort();
    if (scrollcontent) {
        const float height = scrollcontent->rect().height;
        scrollcontent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height + ListEndSpace);
    }
}

void DungeonPopup::UnLockCheck() {
    const int level = UserData::Instance().UserLevel();
    for (const engine::Ref<engine::GameObject>& slot : scrollslots) {
        const DungeonSlot* dungeon = SlotOf(slot);
        // A slot without a DungeonSlot gets the array's size as its index, which the range test
        // below rejects, so it is left as it is.
        const auto type = dungeon ? static_cast<std::size_t>(dungeon->dungeonType) : unlockCheck.size();
        if (type < unlockCheck.size() && level < unlockCheck[type]) slot->SetActive(false);
    }
}

void DungeonPopup::Sort() {
    // The stable sort keeps type order within the shown and the hidden group. At level 5 the
    // default levels 7 and 10 hide types 2 and 3, so 0, 1, 2, 3, 4 becomes 0, 1, 4, 2, 3.
    std::stable_sort(scrollslots.begin(), scrollslots.end(),
                     [](const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
                         return (a && a->activeSelf()) && !(b && b->activeSelf());
                     });
    SortScroll(10.0f);
}

DungeonSlot* DungeonPopup::GetDungeon(DungeonType dungeonType) const {
    for (const engine::Ref<engine::GameObject>& slot : scrollslots)
        if (DungeonSlot* dungeon = SlotOf(slot); dungeon && dungeon->dungeonType == dungeonType) return dungeon;
    // The fallback goes by list position, not by type: in the level 5 order 0, 1, 4, 2, 3 it is
    // the slot of type 3.
    return scrollslots.size() > 4 ? SlotOf(scrollslots[4]) : nullptr;
}

void DungeonPopup::OpenDungeon(DungeonType dungeonType) {
    SetDungeon();
    switch (dungeonType) {
    case DungeonType::Season:
    case DungeonType::Week:
        if (seasonPopup) seasonPopup->SetOpenPopUp(dungeonType == DungeonType::Season ? 0 : 1, nullptr);
        break;
    case DungeonType::Endless:
        if (endlessPopup) endlessPopup->SetOpenPopUp();
        break;
    case DungeonType::Destiny:
        if (destinyStoryPopup) destinyStoryPopup->SetOpenPopUp(0);
        break;
    case DungeonType::IP:
        if (iPStoryPopup) iPStoryPopup->SetOpenPopUp(1);
        break;
    case DungeonType::None:
        break;
    }
}

void DungeonPopup::CloseDungeon() {
    if (seasonPopup) seasonPopup->SetClosePopUp(0);
    if (endlessPopup) endlessPopup->SetClosePopUp(0);
    if (destinyStoryPopup) destinyStoryPopup->SetClosePopUp(0);
    if (iPStoryPopup) iPStoryPopup->SetClosePopUp(0);
    if (sideStagePopup) sideStagePopup->SetClosePopUp(0);
}

void DungeonPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    CloseDungeon();
}

void DungeonPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "CancleBtn") CloseDungeon();
}
