/*
 * Assembles the lobby around one MainSceneParts record, which the builders fill and later steps
 * read. The stage screens come before the main screen, because its builder moves some of their
 * pieces. The main screen comes before the dialogs, which store an object on it. The links between
 * screens are set at the end, when the screens they name have been built.
 */
#include "scenes/MainScene/MainScene.h"

#include "common/UserData.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/DungeonPopup.h"
#include "ui/IconExplainPopup.h"
#include "ui/LobbyStateView.h"
#include "ui/MainPopup.h"
#include "ui/PackageScreen.h"
#include "ui/PartyScreen.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/StagePopup.h"
#include "ui/UserLevelUpPopup.h"
#include "ui/UserManager.h"

#include <array>
#include <memory>

using Layer = MainSceneParts::Layer;

namespace {

// Indexed by the Layer value, so the order must match the enum. It is also the drawing order: a
// later layer lies over an earlier one.
constexpr std::array<const char*, static_cast<std::size_t>(Layer::Count)> LayerNames{
    "HomeLayer", "TabLayer", "TopBarLayer", "PopupLayer", "DialogLayer", "TutorialLayer", "EffectLayer"};

// The lobby's own screens reach the screens of the table by their names.
void WireScreens(MainSceneParts& parts) {
    MainPopup& main = *parts.mainPopup;
    main.shopPopup = parts.Screen<SimpleUI>("ShopPopup");
    main.heroPopup = parts.Screen<SimpleUI>("HeroPopup");
    main.inventoryPopup = parts.Screen<SimpleUI>("InventoryPopup");
    main.partyPopup = parts.Screen<SimpleUI>("PartyPopup");
    main.dailyPopup = parts.Screen<SimpleUI>("DailyPopup");
    main.dungeonPopup = parts.stages.dungeonPopup;
    main.sideStagePopup = parts.stages.sideStagePopup;
    main.stagePopup = parts.stages.stagePopup;

    UserManager& topBar = *parts.userManager;
    topBar.mainPopup = &main;
    topBar.packagePopup = parts.Screen<PackageScreen>("PackagePopup");
    topBar.levelPassPopup = parts.Screen<SimpleUI>("LevelPassPopup");
    topBar.chapterPassPopup = parts.Screen<SimpleUI>("ChapterPassPopup");
    topBar.eventPassManager = parts.Screen<SimpleUI>("EventPassManager");
    topBar.event2PassManager = parts.Screen<SimpleUI>("Event2PassManager");
    topBar.collectionManager = parts.Screen<SimpleUI>("CollectionManager");

    // The stage popup sees the main screen as a CampaignParty and the level-up popup as a
    // LevelUpNotice, so it depends on these interfaces, not on the concrete screens.
    parts.stages.stagePopup->mainPopup = engine::Ref<CampaignParty>(&main);
    parts.stages.stagePopup->userLevelUpPopup = engine::Ref<LevelUpNotice>(parts.userLevelUpPopup);
    parts.stages.seasonPopup->partyPopup = parts.Screen<PartyScreen>("PartyPopup");
}

} // namespace

void BuildMainScene(engine::Scene& scene) {
    // UserData takes ownership of the view. It is set before any screen is built, so code that
    // reaches user data during building already meets the lobby's view.
    UserData::SetView(std::make_unique<LobbyStateView>());
    MainSceneParts parts{scene};
    engine::GameObject* canvas = UiKit::Canvas("MainCanvas", 0);
    UiKit::Image(UiKit::Fill("LobbyBackground", canvas->transform()), {0.2f, 0.32f, 0.28f, 1.0f});
    // Created after the background, so the layers are drawn over it.
    for (std::size_t i = 0; i < LayerNames.size(); ++i)
        parts.layers[i] = UiKit::Fill(LayerNames[i], canvas->transform())->transform();
    parts.stages = PlaceStageScreens(parts.At(Layer::Popups));
    BuildMainSceneHome(parts);
    BuildMainSceneTopBar(parts);
    BuildMainSceneDialogs(parts);
    BuildMainSceneScreens(parts);
    WireScreens(parts);
}
