#pragma once

#include "StepsTest.h"

#include "common/QuestData.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "tutorial/TutorialUI.h"
#include "ui/ScreenElements.h"

#include <functional>
#include <ostream>

namespace tutorial::test {

// Only the quest at `position` of a list waits to be claimed.
inline void OnlyQuest(QuestType type, int position) {
    for (QuestData& quest : Player().questList[type])
        quest.isClear = 0;
    Player().questList[type].at(static_cast<std::size_t>(position)).isClear = 1;
}

// One of the guided tutorials 6 to 21 with the player state its gate needs.
struct TutorialCase {
    int tutorial;
    // 0: the gate asks for no level.
    int level;
    // The player state the tutorial's start finds, set before the lobby loads.
    std::function<void()> arrange;
    // What is set once the lobby has loaded; none for nothing.
    std::function<void(TutorialUI&)> loaded;
    // A screen the gate wants closed; none when it names none.
    const char* named = nullptr;

    // The account level the tests load the lobby at: the gate's, or 5 for a gate without one.
    int LoadLevel() const { return level > 0 ? level : 5; }

    friend std::ostream& operator<<(std::ostream& out, const TutorialCase& c) {
        return out << "tutorial " << c.tutorial;
    }
};

inline const TutorialCase TutorialCases[] = {
    {6, 3, [] { OwnHero(0); }, {}, "DungeonPopup"},
    {7, 10, [] {}, {}, "DungeonPopup"},
    {8, 15, [] {}, {}, "DungeonPopup"},
    {9, 20, [] {}, {}, "DungeonPopup"},
    {10, 25, [] {}, {}, "DungeonPopup"},
    {11,
     17,
     [] {
         for (int level = 1; level <= 3; ++level)
             OwnUnit(2, level);
     },
     {},
     "InventoryPopup"},
    {12,
     13,
     [] {
         OwnHero(0);
         OwnPiece(WearIndexes(0).first);
     },
     {},
     "HeroPopup"},
    {14,
     12,
     [] {
         OwnHero(0, 3);
         Player().goodsinfo.experienceScroll[1] = 4;
     },
     {},
     "HeroPopup"},
    {13,
     16,
     [] {
         for (int level = 1; level <= 3; ++level)
             OwnPiece(4, 0, level);
     },
     {},
     "InventoryPopup"},
    {15,
     0,
     [] {
         OwnUnit(0, 1);
         Player().goodsinfo.experienceScroll[0] = 2;
     },
     {},
     "InventoryPopup"},
    {16, 14, [] { OwnHero(0)->piece = 20; }, {}, "HeroPopup"},
    {17, 19, [] {}, [](TutorialUI&) { GlobalData::Instance().offlineRewardCount = 8; }, nullptr},
    {18, 8, [] {}, [](TutorialUI&) { OnlyQuest(QuestType::Daily, 2); }, nullptr},
    {19, 9, [] { Done(18); }, [](TutorialUI&) { OnlyQuest(QuestType::AchieveMent, 3); }, nullptr},
    {20, 6, [] { Player().letterInfoList.emplace_back(); }, {}, nullptr},
    {21, 18, [] { Done(18); }, [](TutorialUI& ui) { ScreenElements::ShowNotice(*ui.battlePassPopupMgr, 0, true); },
     nullptr},
};

} // namespace tutorial::test
