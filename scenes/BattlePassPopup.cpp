/*
 * Builds the widget trees of the season pass: one tier row, and the two screens that list such
 * rows. Each screen builder gets its root and panel from StageKit and hangs its parts below that
 * panel. The index passed with a part is the place where the screen's code later finds it, so the
 * layout here and the index constants of the screen and slot classes must change together. The
 * screens receive the row builder only through slotpre. Parts are added in drawing order, covers
 * after what they cover.
 */
#include "popups/pass/BattlePassPopupMgr.h"

#include "engine/io/Resources.h"
#include "popups/pass/BattlePassPopup.h"
#include "popups/pass/BattlePassSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/PassScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Claimable{1.0f, 0.78f, 0.2f, 1.0f};
// At 0.55 alpha a covered cell keeps 45 percent of its colour, so the reward can still be seen.
const engine::Color Cover{0.0f, 0.0f, 0.0f, 0.55f};
const engine::Color GaugeBack{0.04f, 0.04f, 0.07f, 1.0f};
const engine::Color GaugeFill{0.35f, 0.85f, 0.4f, 1.0f};
// The cells of the free, paid-1 and paid-2 tracks.
const std::array<engine::Color, 3> TrackColours{
    {{0.18f, 0.3f, 0.24f, 1.0f}, {0.18f, 0.24f, 0.4f, 1.0f}, {0.3f, 0.2f, 0.4f, 1.0f}}};

// The columns of a row and of the headers above the list: the tier label, then the three tracks.
constexpr float LabelX = -455.0f;
// The centres stand 300 apart, so cells 290 wide leave gaps of 10. TrackColours, TrackX and
// CellNames are all read with the same track number, 0 for free and 1 and 2 for the paid tracks,
// so their orders must agree.
constexpr std::array<float, 3> TrackX{-245.0f, 55.0f, 355.0f};
constexpr Vector2 CellSize{290.0f, 140.0f};

constexpr std::array<const char*, 3> CellNames{"FreePassBtn", "PremiumPass1Btn", "PremiumPass2Btn"};

// The list between the track headers and the claim-all button.
constexpr Vector2 ListPosition{0.0f, -150.0f};
// Centred at -150, the list spans y from 440 down to -740. The headers end at 445 and the
// claim-all button begins at -785, so a much taller list would run into them.
constexpr Vector2 ListSize{1040.0f, 1180.0f};
constexpr Vector2 FooterSize{1000.0f, 300.0f};

std::string PassPicture(const char* name) {
    return std::string("Sprites/Pass/") + name;
}

// Makes a coloured rectangle that starts hidden and is wired at index for the screen's code to
// switch on. Its image takes no raycasts, because several marks lie over buttons and would
// otherwise swallow their presses.
GameObject* Mark(SimpleUI& screen, int index, const std::string& name, Transform* at, Vector2 position, Vector2 size,
                 engine::Color color) {
    GameObject* mark = StageKit::Object(screen, index, name, at, position, size);
    UiKit::Image(mark, color)->raycastTarget = false;
    mark->SetActive(false);
    return mark;
}

// A cover over a cell with a picture on it (the lock in its middle, the claimed tick in its top right
// corner, clear of the count).
void CoverWith(SimpleUI& screen, int index, const std::string& name, Transform* at, Vector2 position, Vector2 size,
               const char* picture, Vector2 picturePosition = {}) {
    // The picture is a child of the cover, so it comes and goes with it, and picturePosition
    // counts from the cover's centre.
    GameObject* cover = Mark(screen, index, name, at, position, size, Cover);
    StageKit::Image(screen, -1, "Picture", cover->transform(), picturePosition, {64.0f, 64.0f}, engine::Color::white,
                    std::string("Sprites/UI/") + picture);
}

// One reward cell: the tooltip button with the icon, the count and the name; the claimable rim behind
// it and the claimed cover over it.
void BuildCell(BattlePassSlot& slot, int track, Transform* at) {
    const float x = TrackX[static_cast<std::size_t>(track)];
    // The rim is 300 by 150 and is added before the cell, so only a border of 5 shows around it.
    // With columns 300 apart, the rims of neighbouring cells just touch.
    Mark(slot, BattlePassSlot::FirstClaimableMark + track, "Claimable", at, {x, 0.0f},
         {CellSize.x + 10.0f, CellSize.y + 10.0f}, Claimable);
    engine::Button* cell =
        StageKit::Button(slot, track, CellNames[static_cast<std::size_t>(track)], at, {x, 0.0f}, CellSize, -1);
    cell->GetComponent<engine::Image>()->color = TrackColours[static_cast<std::size_t>(track)];
    Transform* face = cell->transform();
    StageKit::Image(slot, BattlePassSlot::FirstRewardIcon + track, "Icon", face, {-80.0f, 18.0f}, {84.0f, 84.0f})
        ->preserveAspect = true;
    // Text 0 is the tier label, so track t has its name at 2t + 1 and its count at 2t + 2. Track 2
    // uses 5 and 6, the last of the seven places reserved by BuildBattlePassSlot.
    StageKit::Text(slot, 2 * track + 2, "Count", face, {54.0f, 18.0f}, {178.0f, 60.0f}, 26, TextAnchor::MiddleLeft,
                   Gold);
    StageKit::Text(slot, 2 * track + 1, "Name", face, {0.0f, -46.0f}, {280.0f, 40.0f}, 22);
    // The tick's centre is at x = 145 - 36 = 109 and y = 70 - 36 = 34; a picture of 64 by 64 then
    // ends 4 short of the cell's right and top edges.
    CoverWith(slot, BattlePassSlot::FirstClaimedMark + track, "Claimed", face, {0.0f, 0.0f}, CellSize, "UI_Check",
              {CellSize.x / 2.0f - 36.0f, CellSize.y / 2.0f - 36.0f});
}

// The list's footer: the season reward, with the main gauge and the level.
void BuildFooter(BattlePassPopupMgr& screen, Transform* at) {
    GameObject* footer =
        StageKit::Object(screen, BattlePassPopupMgr::Footer, "PassFooter", at, {0.0f, 0.0f}, FooterSize);
    engine::RectTransform* rect = footer->rectTransform();
    // Placed by the screen at FooterPosition from the list's top left; the pivot centres it there.
    rect->SetAnchorMin(UiKit::TopLeft);
    rect->SetAnchorMax(UiKit::TopLeft);
    // The pivot is the share of the footer's width that lies left of FooterPosition.x. Subtracting
    // (1040 - 1000) / 2 = 20 keeps the footer's left edge 20 from the list's left whatever that x
    // is: x = 520 gives a pivot of 0.5, and x = 0 gives -0.02, both with the edge at 20.
    rect->SetPivot({(BattlePassPopupMgr::FooterPosition.x - (ListSize.x - FooterSize.x) / 2.0f) / FooterSize.x, 0.5f});
    UiKit::Image(footer, StageKit::Box, PassPicture("UI_PassFooter"));
    Transform* box = footer->transform();
    StageKit::Text(screen, BattlePassPopupMgr::SeasonRewardText, "SeasonReward", box, {0.0f, 80.0f}, {900.0f, 80.0f},
                   44);
    StageKit::Image(screen, -1, "MainGaugeBack", box, {-70.0f, -40.0f}, {760.0f, 44.0f}, {0.2f, 0.22f, 0.3f, 1.0f});
    engine::Image* gauge = StageKit::Image(screen, BattlePassPopupMgr::MainGauge, "MainGauge", box, {-70.0f, -40.0f},
                                           {752.0f, 36.0f}, GaugeFill);
    // A filled image shows a part of itself from one side, so progress is set as a fraction while
    // the rectangle keeps its size.
    gauge->type = engine::ImageType::Filled;
    gauge->fillMethod = engine::FillMethod::Horizontal;
    GameObject* level = UiKit::Rect("Level", box, {400.0f, -40.0f}, {130.0f, 130.0f});
    UiKit::Image(level, {0.3f, 0.5f, 0.9f, 1.0f});
    StageKit::Text(screen, BattlePassPopupMgr::LevelText, "LevelText", level->transform(), {0.0f, 0.0f},
                   {120.0f, 100.0f}, 56);
}

// The level, the progress gauge and the lines under the title.
void BuildSummary(BattlePassPopupMgr& screen, Transform* at) {
    GameObject* level = UiKit::Rect("PassLevel", at, {-400.0f, 690.0f}, {190.0f, 190.0f});
    UiKit::Image(level, {0.3f, 0.5f, 0.9f, 1.0f}, PassPicture("UI_PassLevel"));
    StageKit::Text(screen, BattlePassPopupMgr::LevelDigitsText, "LevelDigits", level->transform(), {0.0f, 0.0f},
                   {170.0f, 120.0f}, 84);
    StageKit::Text(screen, BattlePassPopupMgr::ProgressText, "Progress", at, {110.0f, 770.0f}, {640.0f, 56.0f}, 36,
                   TextAnchor::MiddleLeft);
    StageKit::Image(screen, -1, "GaugeBack", at, {110.0f, 715.0f}, {640.0f, 36.0f}, GaugeBack);
    engine::Image* gauge = StageKit::Image(screen, BattlePassPopupMgr::ProgressGauge, "Gauge", at, {110.0f, 715.0f},
                                           {632.0f, 28.0f}, GaugeFill);
    gauge->type = engine::ImageType::Filled;
    gauge->fillMethod = engine::FillMethod::Horizontal;
    StageKit::Text(screen, BattlePassPopupMgr::RemainingTimeText, "RemainingTime", at, {110.0f, 660.0f},
                   {640.0f, 46.0f}, 30, TextAnchor::MiddleLeft);
    StageKit::Text(screen, BattlePassPopupMgr::PassEndText, "PassEnd", at, {110.0f, 612.0f}, {640.0f, 46.0f}, 30,
                   TextAnchor::MiddleLeft, Gold);
}

// The track headers over the list: the free track's name, and each paid track's name over its buy
// button.
void BuildHeaders(BattlePassPopupMgr& screen, Transform* at) {
    constexpr std::array<const char*, 2> BuyButtons{"GetPass1Btn", "GetPass2Btn"};
    for (int track = 0; track < 3; ++track) {
        const float x = TrackX[static_cast<std::size_t>(track)];
        GameObject* header = UiKit::Rect("Header" + std::to_string(track), at, {x, 500.0f}, {CellSize.x, 110.0f});
        UiKit::Image(header, TrackColours[static_cast<std::size_t>(track)]);
        // A paid header fits two lines into its height of 110: the name at 26 covers y from 1 to
        // 51, the button at -26 covers -52 to 0. The free track has no button, so its name sits in
        // the middle.
        const float nameY = track == 0 ? 0.0f : 26.0f;
        StageKit::Text(screen, BattlePassPopupMgr::FirstTrackHeader + track, "Name", header->transform(), {0.0f, nameY},
                       {280.0f, 50.0f}, 30);
        if (track == 0) continue;
        // The track number is also the button index, following the back button at 0. The button
        // names and captions begin with track 1, hence the - 1.
        StageKit::Button(screen, track, BuyButtons[static_cast<std::size_t>(track - 1)], header->transform(),
                         {0.0f, -26.0f}, {250.0f, 52.0f}, BattlePassPopupMgr::FirstGetPassText + track - 1, 24);
    }
}

void BuildBuyPanel(BattlePassPopupMgr& screen, Transform* panel) {
    GameObject* dialog = MainSceneKit::Dialog("PassBuyPopup", panel, {860.0f, 620.0f});
    screen.pass_BuyPopup = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(screen, BattlePassPopupMgr::BuyTitleText, "BuyTitle", box, {0.0f, 200.0f}, {780.0f, 90.0f}, 52);
    StageKit::Button(screen, 3, "PassBuyBtn", box, {0.0f, 20.0f}, {520.0f, 120.0f}, BattlePassPopupMgr::BuyText);
    StageKit::Button(screen, 4, "CloseBtn", box, {0.0f, -170.0f}, {400.0f, 110.0f}, BattlePassPopupMgr::CloseText, 40);
}

} // namespace

// Builds one row. The highlight, rims, covers, locks and unlock button all start hidden, so a
// fresh row shows only its label and cells until the slot's state is applied.
GameObject* BuildBattlePassSlot(Transform* parent) {
    GameObject* root = StageKit::SlotRoot("BattlePassSlot", parent, BattlePassSlotSize, engine::Color::white);
    auto* slot = root->AddComponent<BattlePassSlot>();
    StageKit::Put(slot->images, BattlePassSlot::Background,
                  engine::Ref<engine::Image>(root->GetComponent<engine::Image>()));
    StageKit::Put(slot->pics, 0, engine::Resources::Load<engine::Sprite>(PassPicture("UI_PassRow_0")));
    StageKit::Put(slot->pics, 1, engine::Resources::Load<engine::Sprite>(PassPicture("UI_PassRow_1")));
    slot->textBoxes.resize(7);
    Transform* at = root->transform();
    // Added before the tier box and 16 larger, so it shows as a golden border of 8 around it.
    Mark(*slot, BattlePassSlot::ReachedHighlight, "Reached", at, {LabelX, 0.0f}, {116.0f, 116.0f}, Gold);
    GameObject* tier = UiKit::Rect("Tier", at, {LabelX, 0.0f}, {100.0f, 100.0f});
    UiKit::Image(tier, StageKit::Box)->raycastTarget = false;
    StageKit::Text(*slot, 0, "Label", tier->transform(), {0.0f, 0.0f}, {96.0f, 80.0f}, 44);
    for (int track = 0; track < 3; ++track)
        BuildCell(*slot, track, at);
    // Only the paid tracks have locks: track 1 goes to Paid1Lock and track 2 to the place after
    // it. Added after the cells, they also lie over the claimed covers.
    for (int track = 1; track < 3; ++track)
        CoverWith(*slot, BattlePassSlot::Paid1Lock + track - 1, "Lock" + std::to_string(track), at,
                  {TrackX[static_cast<std::size_t>(track)], 0.0f}, CellSize, "UI_Lock");
    // Spans x from -400 to 510: all three cells, which reach from -390 to 500, with 10 to spare on
    // each side. The tier box ends at -405 and stays uncovered.
    Mark(*slot, BattlePassSlot::NotReachedCover, "NotReached", at, {55.0f, 0.0f}, {910.0f, BattlePassSlotSize.y},
         Cover);
    // Over the label of the first tier not yet reached: 50 gems buy its score.
    engine::Button* unlock =
        StageKit::Button(*slot, BattlePassSlot::UnlockButton, "UnlockBtn", at, {LabelX, 0.0f}, {124.0f, 136.0f}, -1);
    unlock->GetComponent<engine::Image>()->color = {0.55f, 0.3f, 0.75f, 1.0f};
    StageKit::GoodsIcon(unlock->transform(), {0.0f, 22.0f}, 64.0f, 1);
    UiKit::Label(UiKit::Rect("Price", unlock->transform(), {0.0f, -40.0f}, {110.0f, 44.0f}),
                 std::to_string(BattlePassSlot::UnlockPrice), 32, TextAnchor::MiddleCenter, Gold)
        ->raycastTarget = false;
    unlock->gameObject()->SetActive(false);
    return root;
}

GameObject* BuildBattlePassPopupMgr(Transform* parent, const std::array<engine::Button*, 2>& entries) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<BattlePassPopupMgr>("BattlePassPopupMgr", parent, panel);
    // Reserves the text places up front, so each index below TextCount exists whichever order the
    // helpers below work in.
    screen->textBoxes.resize(BattlePassPopupMgr::TextCount);
    Transform* at = panel->transform();
    StageKit::Button(*screen, 0, "BackBtn", at, {-400.0f, 880.0f}, {220.0f, 90.0f}, BattlePassPopupMgr::BackText, 36);
    StageKit::Text(*screen, BattlePassPopupMgr::TitleText, "Title", at, {100.0f, 880.0f}, {700.0f, 90.0f}, 56);
    BuildSummary(*screen, at);
    BuildHeaders(*screen, at);
    StageKit::Scroll(*screen, "PassList", at, ListPosition, ListSize);
    screen->slotpre = BuildBattlePassSlot;
    BuildFooter(*screen, at);
    StageKit::Button(*screen, BattlePassPopupMgr::GetAllButton, "GetAllPassRewardBtn", at, {0.0f, -850.0f},
                     {560.0f, 130.0f}, BattlePassPopupMgr::GetAllText, 48);
    BuildBuyPanel(*screen, at);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Either entry may be null. It is skipped, but i still advances: with only the second
        // entry given, its button takes the next free place in btns while its badge goes to
        // noticeObject 1.
        if (!entries[i]) continue;
        screen->btns.emplace_back(entries[i]);
        GameObject* badge = MainSceneKit::Badge("BattlePassBadge", entries[i]->transform());
        StageKit::Put(screen->noticeObject, static_cast<int>(i), engine::Ref<GameObject>(badge));
    }
    return screen->gameObject();
}

GameObject* BuildBattlePassPopup(Transform* parent, engine::Button* entry) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<BattlePassPopup>("BattlePassPopup", parent, panel);
    Transform* at = panel->transform();
    engine::Button* back = StageKit::Button(*screen, 0, "BackBtn", at, {-400.0f, 880.0f}, {220.0f, 90.0f}, -1, 36);
    // With -1 the caption is wired to no text place, so it is reached through the child named
    // Text; that name must match the one StageKit::Button gives it.
    back->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text = "<";
    StageKit::Scroll(*screen, "PassList", at, {0.0f, -60.0f}, {1040.0f, 1600.0f});
    screen->slotpre = BuildBattlePassSlot;
    GameObject* dialog = MainSceneKit::Dialog("PassBuyPopup", at, {860.0f, 620.0f});
    screen->pass_BuyPopup = dialog;
    if (entry) screen->btns.emplace_back(entry);
    return screen->gameObject();
}
