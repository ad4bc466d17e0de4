/*
 * Builds the pass screens: two tabbed passes and two event passes. A public builder picks the
 * screen type, emblem and tab count; BuildTabbedPass or BuildEventPass then calls BuildFrame for
 * the shared parts (tabs, track headers, row list, buy panel and badges) and adds its own lines to
 * the banner it gets back. Elements are wired at index constants of the screen classes, so those
 * constants and these builders must change together. The entry button is optional and only
 * receives a notice badge.
 */
#include "engine/io/Resources.h"
#include "engine/ui/ToggleGroup.h"
#include "popups/pass/ChapterPassPopup.h"
#include "popups/pass/Event2PassManager.h"
#include "popups/pass/EventPassManager.h"
#include "popups/pass/LevelPassPopup.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/PassScreens.h"
#include "scenes/StageKit.h"
#include "scenes/TabbedPassScreens.h"
#include "scenes/UiKit.h"
#include "ui/ScreenElements.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

using Kit = MainSceneKit;

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
// The header cells of the free, paid-1 and paid-2 tracks, over the row's reward cells.
const std::array<engine::Color, 3> TrackColours{
    {{0.18f, 0.3f, 0.24f, 1.0f}, {0.18f, 0.24f, 0.4f, 1.0f}, {0.3f, 0.2f, 0.4f, 1.0f}}};
// The centres of the row's reward cells (BuildBattlePassSlot) and their width.
constexpr std::array<float, 3> TrackX{-245.0f, 55.0f, 355.0f};
// The centres are 300 apart, so cells of 290 leave a gap of 10 between tracks.
constexpr float CellWidth = 290.0f;

// Heights are centres measured from the panel's middle. The banner covers 620 to 810, the tabs 520
// to 610 and the headers 400 to 510, so these bands lie 10 apart; changing one height means
// checking its neighbours.
constexpr float TitleY = 880.0f;
constexpr Vector2 BannerPosition{0.0f, 715.0f};
constexpr Vector2 BannerSize{1040.0f, 190.0f};
constexpr float TabsY = 565.0f;
constexpr Vector2 TabBarSize{1040.0f, 90.0f};
constexpr float HeadersY = 455.0f;
// The list between the track headers and the claim-all button.
constexpr Vector2 ListPosition{0.0f, -192.0f};
// Centred at -192, the list runs from -782 to 398. That leaves 2 units below the headers and 13
// above the claim-all button, whose top is at -795.
constexpr Vector2 ListSize{1040.0f, 1180.0f};

// The rows show their tier's requirement, up to four digits, where the battle pass's show the tier's
// number.
constexpr int RequirementFontSize = 36;

GameObject* BuildRequirementRow(Transform* parent) {
    GameObject* row = BuildBattlePassSlot(parent);
    // The label is found by its path inside the battle pass row. If that path changes, the row
    // still works but keeps the battle pass's font size.
    if (Transform* label = row->transform()->Find("Tier/Label"))
        label->gameObject()->GetComponent<engine::Text>()->fontSize = RequirementFontSize;
    return row;
}

std::string PassPicture(const char* name) {
    return std::string("Sprites/Pass/") + name;
}

// Where a screen's own texts of the frame sit: the claim-all label and, on the tabbed passes, the
// pass's name on the buy panel (-1: none).
struct Frame {
    // Must be at least 1, since the tab bar's width is divided by it.
    int tabs;
    int getAllText;
    int buyTitleText;
    // The emblem of the banner, a lobby picture.
    const char* emblem;
};

// Splits the bar into equal tabs and makes them exclusive through one toggle group. Tab labels
// take consecutive text indices from FirstTabText, so that range must have room for the largest
// tab count.
void BuildTabs(PassPopup& screen, Transform* at, int tabs) {
    GameObject* bar = UiKit::Rect("Tabs", at, {0.0f, TabsY}, TabBarSize);
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const float width = TabBarSize.x / static_cast<float>(tabs);
    for (int tab = 0; tab < tabs; ++tab) {
        // The centre of the tab's share, moved so that 0 is the bar's middle. With 4 tabs the
        // width is 260 and the centres are -390, -130, 130 and 390.
        const float x = width * (static_cast<float>(tab) + 0.5f) - TabBarSize.x / 2.0f;
        // Only the first tab starts on, which gives the group a single active toggle from the
        // beginning. The 8 units taken off the width form the gap between tabs.
        engine::Toggle* toggle = Kit::Switch("Tab" + std::to_string(tab), bar->transform(), {x, 0.0f},
                                             {width - 8.0f, TabBarSize.y}, tab == 0);
        toggle->SetGroup(group);
        StageKit::Text(screen, PassPopup::FirstTabText + tab, "Label", toggle->transform(), {0.0f, 0.0f},
                       {width - 20.0f, TabBarSize.y - 10.0f}, 34);
        // Toggles are appended, not placed by index, so toggles[tab] matches the tab only because
        // the array is empty before this loop.
        screen.toggles.emplace_back(toggle);
    }
}

// The track headers over the list: the free track's name, and each paid track's name over its buy
// button.
void BuildHeaders(PassPopup& screen, Transform* at) {
    constexpr std::array<const char*, 2> BuyButtons{"GetPass1Btn", "GetPass2Btn"};
    for (int track = 0; track < 3; ++track) {
        const float x = TrackX[static_cast<std::size_t>(track)];
        GameObject* header = UiKit::Rect("Header" + std::to_string(track), at, {x, HeadersY}, {CellWidth, 110.0f});
        UiKit::Image(header, TrackColours[static_cast<std::size_t>(track)]);
        // The free track has no button, so its name sits in the middle. A paid name moves up to
        // cover 1 to 51, just above its button at -52 to 0.
        const float nameY = track == 0 ? 0.0f : 26.0f;
        StageKit::Text(screen, PassPopup::FirstTrackHeader + track, "Name", header->transform(), {0.0f, nameY},
                       {280.0f, 50.0f}, 30);
        if (track == 0) continue;
        // Track 0 has been skipped, so track - 1 counts the paid tracks from 0: track 1 uses
        // GetPass1Button and FirstGetPassText, track 2 the index after each.
        StageKit::Button(screen, PassPopup::GetPass1Button + track - 1, BuyButtons[static_cast<std::size_t>(track - 1)],
                         header->transform(), {0.0f, -26.0f}, {250.0f, 52.0f}, PassPopup::FirstGetPassText + track - 1,
                         24);
    }
}

void BuildBuyPanel(PassPopup& screen, Transform* at, int buyTitleText) {
    GameObject* dialog = Kit::Dialog("PassBuyPopup", at, {860.0f, 680.0f});
    screen.pass_BuyPopup = dialog;
    Transform* box = Kit::BoxOf(dialog);
    // Event passes hand in -1 and get a dialog without the name line.
    if (buyTitleText >= 0)
        StageKit::Text(screen, buyTitleText, "PassName", box, {0.0f, 250.0f}, {780.0f, 70.0f}, 40,
                       TextAnchor::MiddleCenter, Gold);
    StageKit::Text(screen, PassPopup::BuyTrackText, "BuyTitle", box, {0.0f, 170.0f}, {780.0f, 90.0f}, 52);
    // Button indices 3 and 4 are written out here, as 2 is for the back button; they must not
    // collide with the button constants of PassPopup.
    StageKit::Button(screen, 3, "PassBuyBtn", box, {0.0f, 0.0f}, {520.0f, 120.0f}, PassPopup::BuyText);
    StageKit::Button(screen, 4, "CloseBtn", box, {0.0f, -190.0f}, {400.0f, 110.0f}, PassPopup::CloseText, 40);
}

// The frame every pass screen shares; the banner's lines are the screen's own. Returns the banner.
template <class Screen>
Transform* BuildFrame(Screen*& screen, const std::string& name, Transform* parent, const Frame& frame,
                      engine::Button* entry) {
    GameObject* panel = nullptr;
    // The screen goes back through the reference parameter, because the caller still needs it to
    // wire its banner texts.
    screen = StageKit::ScreenRoot<Screen>(name, parent, panel);
    // Makes an entry for each index below TextCount in advance, so a text that this pass does not
    // place is an empty entry and not a position past the end.
    screen->textBoxes.resize(PassPopup::TextCount);
    Transform* at = panel->transform();
    StageKit::Button(*screen, 2, "BackBtn", at, {-400.0f, TitleY}, {220.0f, 90.0f}, PassPopup::BackText, 36);
    engine::Text* title =
        StageKit::Text(*screen, PassPopup::TitleText, "Title", at, {100.0f, TitleY}, {700.0f, 90.0f}, 56);
    GameObject* banner = UiKit::Rect("Banner", at, BannerPosition, BannerSize);
    // The banner is a picture only, so it takes no pointer rays.
    UiKit::Image(banner, engine::Color::white, PassPicture("UI_PassBanner"))->raycastTarget = false;
    UiKit::Image(UiKit::Rect("Emblem", banner->transform(), {-440.0f, 0.0f}, {140.0f, 140.0f}), engine::Color::white,
                 Kit::Picture(frame.emblem))
        ->raycastTarget = false;
    BuildTabs(*screen, at, frame.tabs);
    BuildHeaders(*screen, at);
    StageKit::Scroll(*screen, "PassList", at, ListPosition, ListSize);
    // The list makes its rows with this function, which gives them the smaller requirement font.
    screen->slotpre = BuildRequirementRow;
    StageKit::Button(*screen, PassPopup::GetAllButton, "GetAllPassRewardBtn", at, {0.0f, -860.0f}, {560.0f, 130.0f},
                     frame.getAllText, 48);
    BuildBuyPanel(*screen, at, frame.buyTitleText);
    // Entry 0 is the badge on the entry button and entry 1 the one on the title. Without an entry
    // button the first is skipped, but storing at 1 grows the array to two, so the title's badge
    // keeps its index.
    GameObject* badges[2] = {entry ? Kit::Badge("PassBadge", entry->transform()) : nullptr,
                             Kit::Badge("PassBadge", title->transform())};
    for (int i = 0; i < 2; ++i)
        if (badges[i]) StageKit::Put(screen->noticeObject, i, engine::Ref<GameObject>(badges[i]));
    return banner->transform();
}

// The score with its word, the progress line and the pass's end.
template <class Screen>
GameObject* BuildTabbedPass(const std::string& name, Transform* parent, const char* emblem, int tabs,
                            engine::Button* entry) {
    Screen* screen = nullptr;
    // The braces fill Frame by position: tabs, claim-all text, buy title text, emblem.
    Transform* banner = BuildFrame(screen, name, parent,
                                   {tabs, TabbedPassPopup::GetAllText, TabbedPassPopup::BuyTitleText, emblem}, entry);
    // The score covers -350 to -50, between the emblem, which ends at -370, and the two
    // left-aligned lines starting at -40.
    StageKit::Text(*screen, TabbedPassPopup::ScoreText, "Score", banner, {-200.0f, 0.0f}, {300.0f, 120.0f}, 52,
                   TextAnchor::MiddleCenter, Gold);
    StageKit::Text(*screen, PassPopup::ProgressText, "Progress", banner, {220.0f, 36.0f}, {520.0f, 56.0f}, 36,
                   TextAnchor::MiddleLeft);
    StageKit::Text(*screen, PassPopup::PassEndText, "PassEnd", banner, {220.0f, -36.0f}, {520.0f, 50.0f}, 30,
                   TextAnchor::MiddleLeft, Gold);
    return screen->gameObject();
}

// The description, the progress with its remaining time, the remaining time and the pass's end.
template <class Screen>
GameObject* BuildEventPass(const std::string& name, Transform* parent, const char* emblem, engine::Button* entry) {
    Screen* screen = nullptr;
    // BuildFrame has to come first: it sets screen and wires the tab labels that the loop at the
    // end numbers from 1.
    Transform* banner =
        BuildFrame(screen, name, parent, {EventPassPopup::Tabs, EventPassPopup::GetAllText, -1, emblem}, entry);
    StageKit::Text(*screen, EventPassPopup::DescriptionText, "Description", banner, {80.0f, 58.0f}, {860.0f, 56.0f}, 30,
                   TextAnchor::MiddleLeft);
    // Below the full-width description the banner has two columns: progress from -350 to 80, and
    // remaining time and pass end from 80 to 510.
    StageKit::Text(*screen, PassPopup::ProgressText, "Progress", banner, {-135.0f, 4.0f}, {430.0f, 50.0f}, 32,
                   TextAnchor::MiddleLeft);
    StageKit::Text(*screen, EventPassPopup::ProgressTimeText, "ProgressTime", banner, {-135.0f, -44.0f},
                   {430.0f, 46.0f}, 28, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, EventPassPopup::RemainingTimeText, "RemainingTime", banner, {295.0f, 4.0f}, {430.0f, 50.0f},
                   32, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, PassPopup::PassEndText, "PassEnd", banner, {295.0f, -44.0f}, {430.0f, 46.0f}, 28,
                   TextAnchor::MiddleLeft, Gold);
    // The tabs change nothing in the rows: they are numbered.
    for (int tab = 0; tab < EventPassPopup::Tabs; ++tab)
        ScreenElements::SetText(*screen, PassPopup::FirstTabText + tab, std::to_string(tab + 1));
    return screen->gameObject();
}

} // namespace

// The tab count is read from the pass's own Chapter data, so the bar follows it. The returned root
// is active while its panel starts hidden.
GameObject* BuildChapterPassPopup(Transform* parent, engine::Button* entry) {
    return BuildTabbedPass<ChapterPassPopup>("ChapterPassPopup", parent, "UI_ChapterPass",
                                             ChapterPassPopup::Chapter.tabs, entry);
}

GameObject* BuildLevelPassPopup(Transform* parent, engine::Button* entry) {
    return BuildTabbedPass<LevelPassPopup>("LevelPassPopup", parent, "UI_LevelPass", LevelPassPopup::Level.tabs, entry);
}

// The manager class is itself the screen component on the returned object, so the frame is wired
// directly into it.
GameObject* BuildEventPassManager(Transform* parent, engine::Button* entry) {
    return BuildEventPass<EventPassManager>("EventPassManager", parent, "UI_EventPass1", entry);
}

GameObject* BuildEvent2PassManager(Transform* parent, engine::Button* entry) {
    return BuildEventPass<Event2PassManager>("Event2PassManager", parent, "UI_EventPass2", entry);
}
