/*
 * Builds the lobby's main screen and its tab bar, and moves parts of the stage screens to their
 * places in the lobby. MainPopup finds its pieces by index, and the numbering is shared between
 * the functions: object 0 is the illustration, 1 to 3 are the party frames and 4 is the sub panel,
 * while texts 0 to 2 belong to the party and 3 to 7 to the tabs. The stage screens must be in the
 * parts beforehand, and the new main popup is stored there for later builders.
 */
#include "engine/io/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"
#include "ui/DungeonPopup.h"
#include "ui/MainPopup.h"
#include "ui/StagePopup.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::Vector2;
using Layer = MainSceneParts::Layer;

namespace {

// Object 4 and text 3 follow directly on the party's entries, so a larger party would collide with
// them unless those indexes move too.
constexpr int PartySize = 3;
// Loads TierFrame_0 to TierFrame_11.
constexpr int TierFrames = 12;
constexpr int StoryBackgrounds = 4;
constexpr Vector2 FrameSize{220.0f, 160.0f};
// Shared by the party frames and the party button, which keeps them in one line.
constexpr float PartyRowY = 30.0f;
// Where the campaign stage panel sits on the main screen, and its scale there.
constexpr Vector2 StagePanelPosition{0.0f, -420.0f};
constexpr float StagePanelScale = 0.8f;
constexpr float TabBarHeight = 190.0f;

struct Tab {
    const char* toggle;
    const char* icon;
};
// The order is both the place on the bar and the index in the main popup's toggles, so it must
// agree with the tab constants of MainPopup.
constexpr std::array<Tab, 5> Tabs{{
    {"StoreTogle", "UI_Tab_Shop"},
    {"HeroTogle", "UI_Tab_Hero"},
    {"MainTogle", "UI_Tab_Main"},
    {"InventoryTogle", "UI_Tab_Inven"},
    {"DungeonTogle", "UI_Tab_Dungeon"},
}};

void BuildParty(MainPopup& screen, engine::Transform* panel) {
    for (int i = 0; i < PartySize; ++i) {
        // Objects and images use i + 1 because index 0 is the illustration; the texts start at 0.
        // The third frame is at x = -250 + 470 = 220 and ends at 330, just short of the party
        // button, which starts at 345.
        GameObject* frame = StageKit::Object(screen, i + 1, "PartyFrame" + std::to_string(i + 1), panel,
                                             {-250.0f + 235.0f * static_cast<float>(i), PartyRowY}, FrameSize);
        UiKit::Image(frame, MainSceneKit::Capsule)->raycastTarget = false;
        StageKit::Image(screen, i + 1, "TierFrame", frame->transform(), {0.0f, 25.0f}, {96.0f, 96.0f});
        StageKit::Text(screen, i, "MemberText", frame->transform(), {0.0f, -50.0f}, {210.0f, 56.0f}, 24);
        // Starts hidden, so a place without a member shows no bare frame.
        frame->SetActive(false);
    }
}

void BuildTabBar(MainSceneParts& parts, MainPopup& screen) {
    // Anchored to the middle of the bottom edge, so the bar stays there whatever the height of the
    // screen.
    GameObject* bar =
        UiKit::Rect("TabBar", parts.At(Layer::TopBar), {0.0f, 0.0f}, {UiKit::Reference.x, TabBarHeight}, {0.5f, 0.0f});
    UiKit::Image(bar, MainSceneKit::Bar);
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const auto controller = InGameKit::Controller("LobbyTab", {"Normal", "Highlighted"});
    // Five tabs of 216 fill the reference width of 1080.
    constexpr float width = 216.0f;
    for (int i = 0; i < static_cast<int>(Tabs.size()); ++i) {
        // i - 2 centres the row: the tabs stand at -432, -216, 0, 216 and 432. The 6 units taken
        // off the width leave a gap between neighbours.
        engine::Toggle* toggle =
            MainSceneKit::Switch(Tabs[i].toggle, bar->transform(), {width * static_cast<float>(i - 2), 0.0f},
                                 {width - 6.0f, TabBarHeight - 10.0f}, i == MainPopup::MainTab);
        // A group lets one toggle be on at a time. The tab joins after its starting value is set,
        // so the main tab is already the one chosen.
        toggle->SetGroup(group);
        toggle->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        engine::Image* icon = UiKit::Image(UiKit::Rect("Icon", toggle->transform(), {0.0f, 28.0f}, {96.0f, 96.0f}),
                                           engine::Color::white, MainSceneKit::Picture(Tabs[i].icon));
        icon->raycastTarget = false;
        StageKit::Text(screen, 3 + i, "Label", toggle->transform(), {0.0f, -58.0f}, {width - 16.0f, 56.0f}, 34);
        screen.toggles.emplace_back(toggle);
    }
}

} // namespace

void BuildMainSceneHome(MainSceneParts& parts) {
    GameObject* root = UiKit::Fill("MainPopup", parts.At(Layer::Home));
    auto* screen = root->AddComponent<MainPopup>();
    parts.mainPopup = screen;
    GameObject* panel = UiKit::Fill("MainPanel", root->transform());
    screen->popuppanel = panel;
    engine::Transform* at = panel->transform();

    // The story pictures take places 0 to 3 and the tier frames start at TierFramePics, so that
    // constant must be at least 4.
    for (int story = 0; story < StoryBackgrounds; ++story)
        StageKit::Put(screen->pics, story,
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_DestinyBg_" + std::to_string(story)));
    for (int tier = 0; tier < TierFrames; ++tier)
        StageKit::Put(screen->pics, MainPopup::TierFramePics + tier,
                      engine::Resources::Load<engine::Sprite>("Sprites/TierBg/TierFrame_" + std::to_string(tier)));

    GameObject* illustration = StageKit::Object(*screen, 0, "IllustGroup", at, {0.0f, 420.0f}, {500.0f, 500.0f});
    StageKit::Image(*screen, 0, "Illust", illustration->transform(), {0.0f, 0.0f}, {500.0f, 500.0f})->preserveAspect =
        true;
    engine::Button* tap = UiKit::Button("HeroIllust", illustration->transform(), {0.0f, 0.0f}, {500.0f, 500.0f}, "");
    // Invisible, but still there to catch taps on the illustration beneath it.
    tap->GetComponent<engine::Image>()->color = engine::Color::clear;
    screen->btns.emplace_back(tap);
    BuildParty(*screen, at);
    // Not wired to the main popup: the null screen and -1 leave it out of btns. It is recorded
    // under its name instead, so another builder can fetch it and attach its screen.
    engine::Button* party = MainSceneKit::IconButton(nullptr, -1, "ParttySettingBtn", at, {405.0f, PartyRowY},
                                                     {120.0f, 120.0f}, "UI_Party");
    parts.entryButtons.emplace(party->gameObject()->name, party);
    GameObject* hidden = StageKit::Object(*screen, 4, "MainSubPanel", at, {0.0f, 0.0f}, {10.0f, 10.0f});
    hidden->SetActive(false);

    // The campaign stage panel belongs to the main screen; the rest of its screen (the stage list
    // and the sweep panel) stays with the popups above the tab bar.
    if (engine::Transform* stagePanel = parts.stages.stagePopup->transform()->Find("StagePanel")) {
        // With false the panel keeps its local values instead of its place on the screen; the
        // position and scale are then set for the new parent. Pointers to the panel stay valid,
        // since the object itself is moved.
        stagePanel->SetParent(at, false);
        stagePanel->gameObject()->rectTransform()->SetAnchoredPosition(StagePanelPosition);
        stagePanel->SetLocalScale({StagePanelScale, StagePanelScale, 1.0f});
    }
    // The dungeon menu is a tab screen: under the top bar and the tab bar.
    parts.stages.dungeonPopup->transform()->SetParent(parts.At(Layer::Tabs), false);

    BuildTabBar(parts, *screen);
}
