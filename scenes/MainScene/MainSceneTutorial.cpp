#include "scenes/MainScene/MainSceneTutorial.h"

#include "engine/io/Resources.h"
#include "engine/render/AnimatorController.h"
#include "popups/party/PartyPopup.h"
#include "popups/shop/ShopPopup.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "scenes/DialoguePanel.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/StageKit.h"
#include "scenes/TutorialHand.h"
#include "scenes/UiKit.h"
#include "tutorial/TutorialSkipPlace.h"
#include "tutorial/TutorialUI.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/StagePopup.h"
#include "ui/UserManager.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/mail/LetterPopup.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DailyPopup.h"
#include "popups/quest/DayQuestPopup.h"

#include <array>
#include <string_view>

using engine::GameObject;
using Layer = MainSceneParts::Layer;

namespace {

constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Vector2 HandSize{120.0f, 120.0f};
constexpr engine::Vector2 SkipSize{220.0f, 80.0f};
// The skip control's places (its top right corner from the screen's), by preference: the top bar's
// free right end (between the status line along the top edge and the gem counter), below the top bar
// on the right and on the left, and above the tab bar on the left and on the right. It takes the first
// that covers nothing the player sees (TutorialSkipPlace).
constexpr std::array<engine::Vector2, 5> SkipSpots{
    {{-20.0f, -35.0f}, {-20.0f, -270.0f}, {-840.0f, -270.0f}, {-840.0f, -1640.0f}, {-20.0f, -1640.0f}}};
// Seconds a line waits before the dialogue moves on by itself.
constexpr float LineWait = 3.0f;
constexpr int SkipText = 0;
// The top bar's button that opens the side menu.
constexpr int SideMenuOpenButton = 21;

// The hand's one state, a looping tap.
std::shared_ptr<engine::AnimatorController> HandController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "TutorialHand";
    engine::AnimatorStateData state;
    state.name = "Point";
    state.length = 0.8f;
    state.loop = true;
    controller->states.push_back(std::move(state));
    return controller;
}

// A full-screen button that shows nothing of its own, hidden.
engine::Button* ClearButton(const char* name, engine::Transform* parent) {
    engine::Button* button = UiKit::Button(name, parent, {}, UiKit::Reference, "", 10);
    button->targetGraphic->color = Clear;
    button->transform()->Find("Text")->gameObject()->SetActive(false);
    button->gameObject()->SetActive(false);
    return button;
}

engine::Transform* FindUnder(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

engine::RectTransform* RectOf(const engine::Component* control) {
    return control ? control->gameObject()->rectTransform() : nullptr;
}

// The targets by their roles: P0 to P16.
std::array<engine::RectTransform*, TutorialUI::TargetCount> Targets(const MainSceneParts& parts) {
    const MainPopup& main = *parts.mainPopup;
    const auto tab = [&main](MainPopup::Tab which) { return RectOf(ScreenElements::Toggle(main, which)); };
    const auto entry = [&parts](const char* name) { return RectOf(parts.EntryButton(name)); };
    const auto* shop = parts.Screen<ShopPopup>("ShopPopup");
    const auto* party = parts.Screen<PartyPopup>("PartyPopup");
    const auto* unitInfo = parts.Screen<CharacterInfoPopup>("CharacterInfoPopup");
    const StagePopup* stage = parts.stages.stagePopup;
    const auto button = [](const SimpleUI* screen, int index) {
        return screen ? RectOf(ScreenElements::Button(*screen, index)) : nullptr;
    };
    constexpr int EpicTen = ShopPopup::FirstTenDrawButton + static_cast<int>(TicketType::Epic);
    return {
        tab(MainPopup::StoreTab),                            // P0 opens the shop
        button(shop, EpicTen),                               // P1 the epic ten-draw
        button(shop, ShopPopup::DoneButton),                 // P2 the draw result list's "DoneBtn"
        tab(MainPopup::MainTab),                             // P3 back to the main screen
        entry("ParttySettingBtn"),                           // P4 opens the party screen
        button(unitInfo, CharacterInfoPopup::EnterButton),   // P5 the unit details' "place in the party"
        button(party, 3),                                    // P6 the party's first place
        button(stage, 1),                                    // P7 "BattleBtn"
        button(stage, 0),                                    // P8 "StageBtn", the stage list
        tab(MainPopup::DungeonTab),                          // P9 the dungeon list
        tab(MainPopup::InventoryTab),                        // P10 the inventory
        tab(MainPopup::HeroTab),                             // P11 the hero screen
        entry("OfflineBtn"),                                 // P12 the side menu's offline rewards
        entry("DayQuestBtn"),                                // P13 the side menu's quests
        entry("LetterBtn"),                                  // P14 the side menu's mailbox
        entry("BattlePassBtn"),                              // P15 the battle pass
        button(parts.userManager, SideMenuOpenButton),       // P16 opens the side menu
    };
}

void WireScreens(TutorialUI& tutorial, const MainSceneParts& parts) {
    tutorial.shopPopup = parts.Screen<ShopPopup>("ShopPopup");
    tutorial.partyPopup = parts.Screen<PartyPopup>("PartyPopup");
    tutorial.stagePopup = parts.stages.stagePopup;
    tutorial.dungeonPopup = parts.stages.dungeonPopup;
    tutorial.iPStoryPopup = parts.stages.iPStoryPopup;
    tutorial.sideStagePopup = parts.stages.sideStagePopup;
    tutorial.userManager = parts.userManager;
    tutorial.inventoryPopup = parts.Screen<InventoryPopup>("InventoryPopup");
    tutorial.characterInfoPopup = parts.Screen<CharacterInfoPopup>("CharacterInfoPopup");
    tutorial.mergePopup = parts.Screen<SimpleUI>("MergePopup");
    tutorial.mainPopup = parts.mainPopup;
    tutorial.heroPopup = parts.Screen<HeroPopup>("HeroPopup");
    tutorial.heroWearPopup = parts.Screen<HeroWearPopup>("HeroWearPopup");
    tutorial.seasonPopup = parts.stages.seasonPopup;
    tutorial.endlessPopup = parts.stages.endlessPopup;
    tutorial.offlinePopupMgr = parts.Screen<OfflinePopupMgr>("OfflinePopupMgr");
    tutorial.dailyPopup = parts.Screen<DailyPopup>("DailyPopup");
    if (const auto* daily = parts.Screen<DailyPopup>("DailyPopup")) {
        tutorial.dayQuestPopup = daily->dayQuestPopup;
        tutorial.achieveMentPopup = daily->achieveMentPopup;
    }
    tutorial.letterPopup = parts.Screen<LetterPopup>("LetterPopup");
    tutorial.battlePassPopupMgr = parts.Screen<BattlePassPopupMgr>("BattlePassPopupMgr");
}

} // namespace

GameObject* BuildMainSceneTutorial(MainSceneParts& parts) {
    GameObject* root = UiKit::Fill("TutorialUI", parts.At(Layer::Tutorial));
    auto* tutorial = root->AddComponent<TutorialUI>();

    // The hand, under its own parent, placed by its fingertip; it never takes a tap from the control it
    // points at.
    GameObject* handParent = UiKit::Fill("TutorialHandParent", root->transform());
    GameObject* hand = UiKit::Rect("TutorialHand", handParent->transform(), {}, HandSize);
    hand->rectTransform()->SetPivot(TutorialHand::Fingertip);
    UiKit::Image(hand, engine::Color::white, "Sprites/Tutorial/Tutorial_Hand")->raycastTarget = false;
    auto* animator = hand->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(HandController());
    tutorial->tutorialObject = animator;
    hand->SetActive(false);

    // The dialogue on its "next" button, the skip control above it, the scene's own full-screen button.
    engine::Button* next = ClearButton("EventBtn", root->transform());
    BuildDialoguePanel(next->transform(), tutorial->gameEvent, false);
    tutorial->gameEvent.nextTime = LineWait;
    tutorial->eventBtn = next;
    tutorial->tutorialBtn = ClearButton("TutorialBtn", root->transform());
    GameObject* skipAt = UiKit::Rect("TutorialSkip", root->transform(), SkipSpots[0], SkipSize, {1.0f, 1.0f});
    engine::Button* skip = UiKit::Button("TutorialSkipBtn", skipAt->transform(), {}, SkipSize, "", 40);
    skip->transform()->Find("Text")->gameObject()->SetActive(false);
    StageKit::Text(*tutorial, SkipText, "SkipText", skip->transform(), {}, SkipSize - engine::Vector2{20.0f, 10.0f}, 40);
    tutorial->skipBtn = skip;
    auto* place = skipAt->AddComponent<TutorialSkipPlace>();
    place->control = skip->gameObject();
    place->frame = root->transform();
    place->spots.assign(SkipSpots.begin(), SkipSpots.end());
    skip->gameObject()->SetActive(false);

    // The exhibition preview's control: a tap on the top bar's account level badge. It is no button of
    // the top bar's, so no lock-down takes it, and it lies under every screen that covers the top bar.
    if (engine::Transform* badge = FindUnder(*parts.userManager->transform(), "LevelBadge")) {
        auto* preview = badge->gameObject()->AddComponent<engine::Button>();
        auto* picture = badge->gameObject()->GetComponent<engine::Image>();
        picture->raycastTarget = true;
        preview->targetGraphic = picture;
        preview->onClick.AddListener([tutorial] { tutorial->PreviewShow(); });
    }

    for (engine::RectTransform* target : Targets(parts))
        tutorial->tutorialPositions.emplace_back(target);
    WireScreens(*tutorial, parts);
    return root;
}
