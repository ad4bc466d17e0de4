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
#include "ui/LobbyScreenStandIn.h"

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
    // Builds the screen's object, named `name`, under its layer. Until the screen's own builder
    // exists, BuildStandIn (a titled panel) keeps its place.
    GameObject* (*build)(MainSceneParts& parts, const LobbyScreen& screen);
    // The lobby buttons that open the screen (see MainSceneParts::entryButtons).
    std::array<const char*, 2> entries;
    // The stand-in's title, a key of the word table WordUI.
    const char* title;
    // Whether the stand-in has a close button: the tab screens close through the tab bar.
    bool closable = true;
};

GameObject* BuildStandIn(MainSceneParts& parts, const LobbyScreen& slot) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<LobbyScreenStandIn>(slot.name, parts.At(slot.layer), panel);
    screen->titleWord = slot.title;
    StageKit::Text(*screen, 0, "Title", panel->transform(), {0.0f, 560.0f}, {900.0f, 100.0f}, 60);
    // Above the tab bar, which covers the bottom of the screens under it.
    if (slot.closable)
        StageKit::Button(*screen, 0, "DoneBtn", panel->transform(), {0.0f, -620.0f}, {420.0f, 120.0f}, 1);
    // Each entry button opens it and carries its title.
    int label = 2;
    for (const char* entry : slot.entries) {
        engine::Button* button = entry ? parts.EntryButton(entry) : nullptr;
        if (!button) continue;
        screen->btns.emplace_back(button);
        const float below = -button->gameObject()->rectTransform()->rect().height / 2.0f - 22.0f;
        StageKit::Text(*screen, label++, "Label", button->transform(), {0.0f, below}, {170.0f, 36.0f}, 24);
    }
    return screen->gameObject();
}

// ---- The lobby's screens from other parts of the game ----
// A screen's builder takes the place of BuildStandIn in its row, in a file of its
// own beside this one: it builds the screen under parts.At(screen.layer), named screen.name, puts
// the entry buttons of its row into its btns, wires what it needs from `parts` (the lobby's own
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
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneShop(parts); }, {}, "Shop", false},
    LobbyScreen{"HeroPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneHero(parts); }, {}, "Hero", false},
    LobbyScreen{"PartyPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneParty(parts); },
                {"ParttySettingBtn"}, "PartySetting"},
    // The popups, over the top bar and the tab bar. The hero and unit screens' popups are opened
    // by their screens; the collection, package and pass screens by the top bar's buttons
    // (UserManager); the battle pass, quests, mailbox and offline screen by the lobby buttons of
    // their rows.
    LobbyScreen{"HeroWearPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneHeroWear(parts); }, {},
                "Equipment"},
    LobbyScreen{"CharacterInfoPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneUnitInfo(parts); }, {}, "Unit"},
    // The inventory tab, after the unit details that it opens (it lies in the tab screens' layer all
    // the same).
    LobbyScreen{"InventoryPopup", Layer::Tabs,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneInventory(parts); }, {}, "Inven",
                false},
    // The synthesis screen with its result popup, after the inventory that opens it and that it
    // reopens on closing.
    LobbyScreen{"MergePopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneMerge(parts); }, {},
                "Synthesize"},
    LobbyScreen{"CollectionManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneCollection(parts); }, {},
                "Collection"},
    LobbyScreen{"PackagePopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildPackagePopup(parts.At(screen.layer)); },
                {}, "Packages"},
    LobbyScreen{"LevelPassPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneLevelPass(parts); }, {},
                "LevelPass"},
    LobbyScreen{"ChapterPassPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneChapterPass(parts); }, {},
                "StagePass"},
    LobbyScreen{"EventPassManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneEventPass(parts); }, {},
                "Event"},
    LobbyScreen{"Event2PassManager", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneEvent2Pass(parts); }, {},
                "Event"},
    LobbyScreen{"BattlePassPopupMgr", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneBattlePass(parts); },
                {"BattlePassBtn", "BattlePassBtn2"}, "SeasonPass"},
    LobbyScreen{"DailyPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneDailyPopup(parts); },
                {"DayQuestBtn"}, "Quest"},
    LobbyScreen{"LetterPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneLetterPopup(parts); },
                {"LetterBtn"}, "Letter"},
    LobbyScreen{"OfflinePopupMgr", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneOfflinePopup(parts); },
                {"OfflineBtn"}, "OfflineReward1"},
    // Screens that nothing in the lobby opens yet: the membership and first-purchase screens (the top
    // bar's buttons of those names show the shared notice) and the season party screen.
    LobbyScreen{"MembershipPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildMembershipPopup(parts.At(screen.layer)); },
                {}, "", false},
    LobbyScreen{"FirstRewardPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildFirstRewardPopup(parts.At(screen.layer)); },
                {}, "", false},
    LobbyScreen{"SeasonPartyPopup", Layer::Popups,
                [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildSeasonPartyPopup(parts.At(screen.layer)); },
                {}, "", false},
    // The one rewards-received popup of the lobby, over the other popups.
    LobbyScreen{"RewardPopup", Layer::Dialogs,
                [](MainSceneParts& parts, const LobbyScreen& screen) { return BuildRewardPopup(parts.At(screen.layer)); }, {},
                "Reward"},
    // The guided tutorials' frame, over everything but the flying icons.
    LobbyScreen{"TutorialUI", Layer::Tutorial,
                [](MainSceneParts& parts, const LobbyScreen&) { return BuildMainSceneTutorial(parts); }, {}, "", false},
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
