#include "engine/core/Debug.h"
#include "scenes/HeroScreens.h"
#include "scenes/InventoryScreens.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/MainScene/MainSceneTutorial.h"
#include "scenes/MergeScreens.h"
#include "scenes/PartyScreens.h"
#include "scenes/PassScreens.h"
#include "scenes/QuestScreens.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/TabbedPassScreens.h"

#include <array>

using engine::GameObject;
using Layer = MainSceneParts::Layer;

namespace {

// One screen of the lobby that another part of the game provides, in the place the lobby keeps
// for it.
struct LobbyScreen {
    // The screen's object name, by which the lobby and the other screens find it.
    const char* name;
    Layer layer;
    // Builds the screen's object, named `name`, under its layer.
    GameObject* (*build)(MainSceneParts& parts, const LobbyScreen& screen);
};

// ---- The lobby's screens from other parts of the game ----
// Each row's builder lives in a file of its own beside this one: it builds the screen under
// parts.At(screen.layer), named screen.name, finds the lobby buttons that open it
// (MainSceneParts::EntryButton), wires what it needs from `parts` (the lobby's own
// screens, the stage screens, the screens of the rows above it) and returns its object. Rows are
// built in order, which is also their drawing order within a layer. The lobby wires its own fields
// to these screens by name afterwards (WireScreens in MainScene.cpp), so nothing else changes.
// The names are the ones the game's code finds the screens by: keep them.
//
// A screen's own sub-screens come with it, built by the same builder: the quest window's lists
// "DayQuestPopup" and "AchieveMentPopup", the synthesis result, the offline screen's claimed-items
// popup, the package window's tabs, the hero screen's reward reveal (in Layer::Dialogs when it must
// cover the tab bar).
const std::array LobbyScreens{
    // The tab screens, and the party screen that replaces the main screen or the season screen
    // while it is open: under the top bar and the tab bar. The tab bar (MainPopup's toggles) opens
    // and closes them; the shop's uiObjs[0] is the scrolled page that MainPopup::MoveShop moves.
    LobbyScreen{"ShopPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneShop(parts); }},
    LobbyScreen{"HeroPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneHero(parts); }},
    LobbyScreen{"PartyPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneParty(parts); }},
    // The popups, over the top bar and the tab bar. The hero and unit screens' popups are opened
    // by their screens; the collection, package and pass screens by the top bar's buttons
    // (UserManager); the battle pass, quests, mailbox and offline screen by their lobby buttons.
    LobbyScreen{"HeroWearPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneHeroWear(parts); }},
    LobbyScreen{"CharacterInfoPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneUnitInfo(parts); }},
    // The inventory tab, after the unit details that it opens (it lies in the tab screens' layer all
    // the same).
    LobbyScreen{"InventoryPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneInventory(parts); }},
    // The synthesis screen with its result popup, after the inventory that opens it and that it
    // reopens on closing.
    LobbyScreen{"MergePopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneMerge(parts); }},
    LobbyScreen{"CollectionManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneCollection(parts); }},
    LobbyScreen{
        "PackagePopup", Layer::Popups,
        [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildPackagePopup(parts.At(screen.layer)); }},
    LobbyScreen{"LevelPassPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneLevelPass(parts); }},
    LobbyScreen{"ChapterPassPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneChapterPass(parts); }},
    LobbyScreen{"EventPassManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneEventPass(parts); }},
    LobbyScreen{"Event2PassManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneEvent2Pass(parts); }},
    LobbyScreen{"BattlePassPopupMgr", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneBattlePass(parts); }},
    LobbyScreen{"DailyPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneDailyPopup(parts); }},
    LobbyScreen{"LetterPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneLetterPopup(parts); }},
    LobbyScreen{"OfflinePopupMgr", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneOfflinePopup(parts); }},
    // Screens that nothing in the lobby opens yet: the membership and first-purchase screens (the top
    // bar's buttons of those names show the shared notice) and the season party screen.
    LobbyScreen{
        "MembershipPopup", Layer::Popups,
        [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildMembershipPopup(parts.At(screen.layer)); }},
    LobbyScreen{
        "FirstRewardPopup", Layer::Popups,
        [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildFirstRewardPopup(parts.At(screen.layer)); }},
    LobbyScreen{
        "SeasonPartyPopup", Layer::Popups,
        [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildSeasonPartyPopup(parts.At(screen.layer)); }},
    // The one rewards-received popup of the lobby, over the other popups.
    LobbyScreen{
        "RewardPopup", Layer::Dialogs,
        [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildRewardPopup(parts.At(screen.layer)); }},
    // The guided tutorials' frame, over everything but the flying icons.
    LobbyScreen{"TutorialUI", Layer::Tutorial,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneTutorial(parts); }},
};

} // namespace

engine::Button* MainSceneParts::EntryButton(std::string_view name) const {
    const auto found = entryButtons.find(name);
    if (found != entryButtons.end()) return found->second;
    engine::Debug::LogError("MainScene: the lobby has no button \"" + std::string(name) + "\"");
    return nullptr;
}

void BuildMainSceneScreens(MainSceneParts& parts) {
    for (const LobbyScreen& screen : LobbyScreens)
        parts.screens[screen.name] = screen.build(parts, screen);
}
