#pragma once

#include "common/CallBack.h"
#include "common/DungeonType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/SimpleUI.h"

#include <array>

class DestinyStoryPopup;
class DungeonSlot;
class EndlessPopup;
class IPStoryPopup;
class SeasonPopup;
class SideStagePopup;

// The dungeon menu: one DungeonSlot per dungeon the account level has unlocked, in DungeonType
// order; a slot opens its dungeon's screen. Every opening first asks the server for today's entry
// counts and shows the menu once the request queue is idle.
class DungeonPopup : public SimpleUI {
public:
    engine::Ref<SeasonPopup> seasonPopup;
    engine::Ref<EndlessPopup> endlessPopup;
    engine::Ref<IPStoryPopup> iPStoryPopup;
    engine::Ref<DestinyStoryPopup> destinyStoryPopup;
    engine::Ref<SideStagePopup> sideStagePopup;
    // The account level that unlocks each dungeon, by DungeonType.
    std::array<int, 5> unlockCheck{4, 5, 7, 10, 3};
    // The opening refresh, while it runs.
    engine::RoutineHandle refreshRoutine;

    void StartUp() override;
    // Starts the opening refresh, unless one runs; the menu shows at its end.
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    engine::Routine SetDungeonAndEnterCount(CallBack::CallBackVoid callBack);
    // Rebuilds the list: the five dungeons, the locked ones hidden, the shown ones first.
    void SetDungeon();
    void UnLockCheck();
    void Sort();
    // The slot of the dungeon in list order (hidden ones included); the fifth slot when none matches.
    DungeonSlot* GetDungeon(DungeonType dungeonType) const;
    // Rebuilds the list and opens the dungeon's screen; the unlock level is the caller's to check.
    void OpenDungeon(DungeonType dungeonType);
    // Closes every dungeon screen.
    void CloseDungeon();
};
