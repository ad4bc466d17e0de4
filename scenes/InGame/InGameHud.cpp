/*
 * Lays out the battle's heads-up display on one canvas and connects its widgets to the components
 * that hold them. The top bar and the dash bar go into the indexed lists of InGameUI, the
 * tooltips, combo text and zombie widgets into InGameData, and the squad list into
 * InGameUnitPopup, whose rows are all made up front and hidden. BuildTopBar sizes the lists that
 * BuildDash writes into, so it runs first. InGameData is used without a null check and must
 * already be in the parts.
 */
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/hud/ComboSystem.h"
#include "battle/hud/InGameUI.h"
#include "battle/hud/InGameUnitInfoSlot.h"
#include "battle/hud/InGameUnitPopup.h"
#include "common/GameDefine.h"
#include "common/StageType.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/UiKit.h"
#include "ui/HideText.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Lies between the control drill's two canvases, the bands at 8 and the panels at 12, and has to
// stay between them.
constexpr int HudOrder = 10;
// With the gap of 6 and the padding of 8, three rows make a list 8 + 3 x 66 + 2 x 6 + 8 = 226
// high.
constexpr float RowHeight = 66.0f;
constexpr float RowSpacing = 6.0f;
// The squad list: left edge, top (below the top bar and the first battle's move hint), width and
// padding; its switch's size.
constexpr float ListLeft = 16.0f;
constexpr float ListTop = -520.0f;
// Less the padding on both sides this leaves 396 for a row: 172 for the level card, a gap of 8 and
// 216 for the DPS part. A change here means moving those parts too.
constexpr float ListWidth = 412.0f;
constexpr float ListPadding = 8.0f;
// Also gives the popup its height and decides how far down the list begins.
constexpr float SwitchSize = 104.0f;
constexpr engine::Color ListBackdrop{0.08f, 0.09f, 0.14f, 0.35f};
constexpr float ZombieWarningSeconds = 2.0f;

engine::Image* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       const std::string& sprite, Vector2 anchor = UiKit::Centre) {
    // White leaves the sprite's own colours as they are, since the tint is multiplied in.
    engine::Image* image =
        UiKit::Image(UiKit::Rect(name, parent, position, size, anchor), engine::Color::white, sprite);
    // Pictures take no taps, so they don't block a button that lies behind them.
    image->raycastTarget = false;
    return image;
}

// The counters along the top: stage kind, level, money or best score, progress with the boss
// marker at its end, score, and the boss group.
void BuildTopBar(InGameUI& hud, Transform* root) {
    GameObject* panel = UiKit::Rect("TopPanel", root, {0.0f, 0.0f}, {1080.0f, 250.0f}, UiKit::Top);
    UiKit::Image(panel, InGameKit::Panel)->raycastTarget = false;
    Transform* top = panel->transform();
    // The lists get their full size first because they are filled by index and out of order. Image
    // 1 stays open here for BuildDash, which would write past the end of the list if it ran before
    // this.
    hud.images.assign(6, {});
    hud.textBoxes.resize(8);
    hud.uiObjs.assign(2, {});
    hud.images[0] = Picture("StageKind", top, {30.0f, -25.0f}, {110.0f, 110.0f}, "", UiKit::TopLeft);
    // Pushed in counting order, so the number of a StageType is also the index of its picture.
    for (int kind = 0; kind < static_cast<int>(StageType::End); ++kind)
        hud.pics.push_back(InGameKit::Sprite("Sprites/UI/StageKind_" + std::to_string(kind)));
    // Stores a label under a fixed index of textBoxes. The calls below follow the layout and not
    // the index order, so a label is identified by its number, not by its place in the code.
    const auto text = [&](int index, const char* name, Transform* parent, Vector2 position, Vector2 size,
                          const char* shown, int fontSize, Vector2 anchor, engine::TextAnchor alignment) {
        hud.textBoxes[static_cast<std::size_t>(index)] =
            InGameKit::Record(InGameKit::Text(name, parent, position, size, shown, fontSize, anchor, alignment));
    };
    text(0, "LevelCaption", top, {160.0f, -35.0f}, {80.0f, 50.0f}, "LV", 32, UiKit::TopLeft,
         engine::TextAnchor::MiddleLeft);
    text(1, "Level", top, {240.0f, -35.0f}, {150.0f, 60.0f}, "1", 42, UiKit::TopLeft, engine::TextAnchor::MiddleLeft);
    text(3, "Money", top, {-150.0f, -35.0f}, {260.0f, 60.0f}, "0", 42, UiKit::TopRight, engine::TextAnchor::MiddleRight);
    text(5, "BestCaption", top, {-420.0f, -35.0f}, {130.0f, 50.0f}, "BEST", 30, UiKit::TopRight,
         engine::TextAnchor::MiddleRight);

    engine::Image* progress = InGameKit::Bar("Progress", top, {0.0f, -150.0f}, {InGameUI::ProgressLength, 26.0f},
                                             InGameKit::Gold, engine::FillMethod::Horizontal, UiKit::Top);
    hud.images[2] = progress;
    // The marker and the boss picture hang on the parent of the progress image, not on the image
    // itself. The marker is anchored left, so its x counts from the start of the bar, with
    // ProgressLength as the far end.
    Transform* bar = progress->transform()->parent();
    GameObject* marker = UiKit::Rect("ProgressMarker", bar, {0.0f, 0.0f}, {22.0f, 44.0f}, UiKit::Left);
    // With its pivot in the centre the marker straddles its position: at x 0 its 22 units reach
    // from -11 to 11.
    marker->rectTransform()->SetPivot(UiKit::Centre);
    UiKit::Image(marker, engine::Color::white)->raycastTarget = false;
    hud.uiObjs[1] = marker->rectTransform();
    hud.images[5] = Picture("ProgressBoss", bar, {78.0f, 0.0f}, {64.0f, 64.0f}, "", UiKit::Right);
    text(4, "ProgressText", top, {0.0f, -190.0f}, {220.0f, 44.0f}, "0%", 32, UiKit::Top, engine::TextAnchor::MiddleCenter);
    text(2, "ScoreCaption", top, {-190.0f, -190.0f}, {160.0f, 44.0f}, "SCORE", 30, UiKit::Top,
         engine::TextAnchor::MiddleRight);
    text(6, "Score", top, {0.0f, -186.0f}, {220.0f, 58.0f}, "0", 40, UiKit::Top, engine::TextAnchor::MiddleCenter);

    // Icon, bar and text are children of this one object, so the whole boss display can be shown
    // or hidden through uiObjs entry 0.
    GameObject* boss = UiKit::Rect("BossGroup", root, {0.0f, -262.0f}, {760.0f, 104.0f}, UiKit::Top);
    UiKit::Image(boss, InGameKit::Panel)->raycastTarget = false;
    hud.uiObjs[0] = boss->rectTransform();
    hud.images[4] = Picture("BossIcon", boss->transform(), {10.0f, 0.0f}, {88.0f, 88.0f}, "", UiKit::Left);
    hud.images[3] = InGameKit::Bar("BossHp", boss->transform(), {50.0f, 0.0f}, {600.0f, 40.0f}, InGameKit::Health);
    text(7, "BossHpText", boss->transform(), {50.0f, 0.0f}, {600.0f, 40.0f}, "", 30, UiKit::Centre,
         engine::TextAnchor::MiddleCenter);
}

// The dash bar at the bottom with its full-gauge tooltip and the control hint.
void BuildDash(InGameUI& hud, InGameData& data, Transform* root) {
    hud.images[1] = InGameKit::Bar("DashBar", root, {0.0f, 110.0f}, {640.0f, 34.0f}, InGameKit::Gauge,
                                   engine::FillMethod::Horizontal, UiKit::Bottom);
    engine::Text* tip = InGameKit::Text("DashTooltip", root, {0.0f, 150.0f}, {240.0f, 50.0f}, "DASH", 36, UiKit::Bottom);
    tip->color = InGameKit::Gauge;
    tip->gameObject()->SetActive(false);
    // InGameData gets the object and not the text, which lets it switch the tooltip on and off as
    // a whole.
    data.boosterGaugeTooltip = tip->gameObject();
    // The hint has no size and no graphic of its own; it carries the animator, whose controller is
    // given three names, with None as the first.
    GameObject* hint = UiKit::Rect("InputTooltips", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* animator = hint->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        InGameKit::Controller("InputTooltips", {"None", "area_onehand_dash", "area_twohands_dash"}));
    data.inputTooltips = animator;
}

// The combo counter with its two-second bar, and the zombie timer and warning.
void BuildCombo(InGameData& data, Transform* root) {
    GameObject* combo = UiKit::Rect("Combo", root, {-30.0f, 430.0f}, {620.0f, 190.0f}, UiKit::Right);
    engine::Text* comboText = UiKit::Label(UiKit::Fill("ComboText", combo->transform()), "", 44,
                                           engine::TextAnchor::MiddleRight, InGameKit::Gold);
    data.comboText = comboText;
    auto* system = combo->AddComponent<ComboSystem>();
    system->comboGaugeImage = InGameKit::Bar("ComboGauge", combo->transform(), {0.0f, -20.0f}, {300.0f, 12.0f},
                                             InGameKit::Gold, engine::FillMethod::Horizontal, {1.0f, 0.0f});
    // The gauge starts empty, as does the zombie timer below, so neither shows a filled bar before
    // its amount is first set.
    system->comboGaugeImage->SetFillAmount(0.0f);

    data.zombieTimer = InGameKit::Bar("ZombieTimer", root, {160.0f, -110.0f}, {200.0f, 18.0f}, InGameKit::Health,
                                      engine::FillMethod::Horizontal, UiKit::TopLeft);
    data.zombieTimer->SetFillAmount(0.0f);
    data.zombieTimeText = InGameKit::Text("ZombieTime", root, {370.0f, -96.0f}, {150.0f, 46.0f}, "00:00", 32,
                                          UiKit::TopLeft, engine::TextAnchor::MiddleLeft);
    GameObject* warning = UiKit::Rect("ZombieAlert", root, {0.0f, 260.0f}, {720.0f, 170.0f});
    UiKit::Image(warning, {0.35f, 0.05f, 0.08f, 0.85f})->raycastTarget = false;
    data.zombieAlterText =
        InGameKit::Text("ZombieCount", warning->transform(), {-170.0f, 0.0f}, {300.0f, 120.0f}, "x10", 72);
    data.zombieAlterWaveText =
        InGameKit::Text("ZombieWave", warning->transform(), {170.0f, 0.0f}, {300.0f, 120.0f}, "x1", 72);
    warning->AddComponent<HideText>()->delayTime = ZombieWarningSeconds;
    // Count and wave are children of the warning, so activating this one object brings up both
    // with their backdrop.
    warning->SetActive(false);
    data.zombieAlter = warning;
}

// The level card of a row: tier background, icon, tier mark, hero mark, level and skill level.
InGameUnitInfoSlot* UnitCard(Transform* row, int index) {
    GameObject* object = UiKit::Rect("UnitCard" + std::to_string(index), row, {0.0f, 0.0f}, {172.0f, RowHeight}, UiKit::Left);
    auto* slot = object->AddComponent<InGameUnitInfoSlot>();
    engine::Image* bg = Picture("TierBg", object->transform(), {4.0f, 0.0f}, {62.0f, 62.0f}, "", UiKit::Left);
    engine::Image* icon = Picture("Icon", object->transform(), {8.0f, 0.0f}, {54.0f, 54.0f}, "", UiKit::Left);
    engine::Image* tier = Picture("TierMark", object->transform(), {44.0f, -18.0f}, {24.0f, 24.0f}, "", UiKit::Left);
    // The list order differs from the order of creation. The background is created first so that
    // it lies behind the icon, yet the icon is entry 0 and the background entry 1; swapping them
    // here would put pictures on the wrong image.
    slot->images = {icon, bg, tier};
    GameObject* hero = UiKit::Rect("HeroMark", object->transform(), {4.0f, -4.0f}, {18.0f, 18.0f}, UiKit::TopLeft);
    UiKit::Image(hero, InGameKit::Gold)->raycastTarget = false;
    slot->uiObjs.push_back(hero->rectTransform());
    // The order of these two calls makes the level text 0 and the skill level text 1.
    slot->textBoxes.push_back(InGameKit::Record(InGameKit::Text(
        "Level", object->transform(), {72.0f, 17.0f}, {98.0f, 32.0f}, "", 22, UiKit::Left, engine::TextAnchor::MiddleLeft)));
    slot->textBoxes.push_back(
        InGameKit::Record(InGameKit::Text("SkillLevel", object->transform(), {72.0f, -13.0f}, {98.0f, 40.0f}, "", 16,
                                          UiKit::Left, engine::TextAnchor::MiddleLeft)));
    // Hidden separately from its row, so a row can appear without its card.
    object->SetActive(false);
    return slot;
}

// A row of the list: the DPS row (portrait on its tier background and the DPS text), which carries
// the row's level card on its left, so that the list's layout counts the rows shown.
InGameUnitInfoSlot* UnitRow(Transform* list, int index) {
    GameObject* object = UiKit::Rect("UnitRow" + std::to_string(index), list, {0.0f, 0.0f},
                                     {ListWidth - 2.0f * ListPadding, RowHeight}, UiKit::TopLeft);
    auto* slot = object->AddComponent<InGameUnitInfoSlot>();
    engine::Image* bg = Picture("Bg", object->transform(), {180.0f, 0.0f}, {216.0f, RowHeight}, "", UiKit::Left);
    bg->color = {1.0f, 1.0f, 1.0f, 0.8f};
    engine::Image* portrait = Picture("Portrait", object->transform(), {184.0f, 0.0f}, {58.0f, 58.0f}, "", UiKit::Left);
    // Same order as on the card, picture first and background second, but without a tier mark as
    // entry 2.
    slot->images = {portrait, bg};
    slot->textBoxes.push_back(InGameKit::Record(InGameKit::Text(
        "Dps", object->transform(), {250.0f, 0.0f}, {142.0f, 60.0f}, "", 26, UiKit::Left, engine::TextAnchor::MiddleLeft)));
    // A hidden row takes no space in the layout, so the backdrop covers just the rows in use.
    object->SetActive(false);
    return slot;
}

// The list's open and close switch: the squad picture in a gold frame, with an arrow pointing at
// the list while it is open.
engine::Toggle* ListSwitch(Transform* parent) {
    GameObject* object = UiKit::Rect("MemberTgls", parent, {0.0f, 0.0f}, {SwitchSize, SwitchSize}, UiKit::TopLeft);
    auto* toggle = object->AddComponent<engine::Toggle>();
    GameObject* background = UiKit::Fill("Background", object->transform());
    // The gold background is the one graphic of the switch that still takes taps. Face, icon,
    // checkmark and arrow have that turned off, so a tap on any of them reaches the toggle's
    // background.
    toggle->targetGraphic = UiKit::Image(background, InGameKit::Gold);
    // The face is 10 units smaller than the switch, 94 against 104, which leaves 5 units of gold
    // on each side.
    GameObject* face = UiKit::Rect("Face", background->transform(), {}, {SwitchSize - 10.0f, SwitchSize - 10.0f});
    UiKit::Image(face, InGameKit::Box)->raycastTarget = false;
    Picture("Icon", face->transform(), {}, {SwitchSize - 30.0f, SwitchSize - 30.0f}, "Sprites/UI/UI_Party");
    GameObject* checkmark =
        UiKit::Rect("Checkmark", background->transform(), {-4.0f, 4.0f}, {40.0f, 40.0f}, {1.0f, 0.0f});
    checkmark->rectTransform()->SetPivot({1.0f, 0.0f});
    // The toggle's own graphic is fully transparent; what can be seen is the arrow picture placed
    // under it as a child.
    toggle->graphic = UiKit::Image(checkmark, engine::Color::clear);
    toggle->graphic->raycastTarget = false;
    Picture("checkpic", checkmark->transform(), {}, {40.0f, 40.0f}, "Sprites/UI/UI_ArrowLeft");
    return toggle;
}

// The squad list on the left below the top bar: its switch, and below it a row per unit (up to
// ten) on a light backdrop that grows with the rows shown, so the field shows around and through it.
InGameUnitPopup* BuildUnitList(Transform* root) {
    GameObject* object =
        UiKit::Rect("InGameUnitPopup", root, {ListLeft, ListTop}, {ListWidth, SwitchSize}, UiKit::TopLeft);
    auto* popup = object->AddComponent<InGameUnitPopup>();
    popup->toggles.push_back(ListSwitch(object->transform()));
    // The popup is only as high as the switch, and the list hangs below it at -(104 + 10) = -114.
    GameObject* list = UiKit::Rect("MemberList", object->transform(), {0.0f, -(SwitchSize + 10.0f)}, {ListWidth, 0.0f},
                                   UiKit::TopLeft);
    UiKit::Image(list, ListBackdrop)->raycastTarget = false;
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    // The cast drops a fraction, so ListPadding should stay a whole number; otherwise the padding
    // would no longer match the width UnitRow works out from it.
    constexpr int padding = static_cast<int>(ListPadding);
    column->padding = {padding, padding, padding, padding};
    column->spacing = RowSpacing;
    // With these four off, the layout only places the rows and leaves each at the size UnitRow
    // gave it.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Replaces the height of 0 set above with the height the layout asks for. The width is not
    // fitted and stays at ListWidth.
    list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    popup->uiObjs.push_back(list->rectTransform());
    // Row and card of one place in the list share the index i in slots and ingameSlots. The card
    // is a child of its row, so it disappears with the row and adds nothing to the list's height.
    for (int i = 0; i < InGameUnitPopup::SlotCount; ++i) {
        InGameUnitInfoSlot* row = UnitRow(list->transform(), i);
        popup->ingameSlots.emplace_back(UnitCard(row->transform(), i));
        popup->slots.emplace_back(row);
    }
    // Normal units and heroes share one list, normal units first, so hero h is at NormalUnitSize +
    // h. Leaving out an entry or swapping the two loops would shift the icons.
    for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit)
        popup->pics.push_back(InGameKit::Sprite("Sprites/NormalIcon/NormalIcon_" + std::to_string(unit)));
    for (int hero = 0; hero < GameDefine::HeroUnitSize; ++hero)
        popup->pics.push_back(InGameKit::Sprite("Sprites/HeroIcon/HeroIcon_" + std::to_string(hero)));
    // Entry t is TierBg_t, for tiers 0 to 11.
    for (int tier = 0; tier < 12; ++tier)
        popup->bgs.push_back(InGameKit::Sprite("Sprites/TierBg/TierBg_" + std::to_string(tier)));
    return popup;
}

} // namespace

void BuildInGameHud(InGameParts& parts) {
    GameObject* canvas = UiKit::Canvas("InGameCanvas", HudOrder);
    parts.hudCanvas = canvas->transform();
    GameObject* root = UiKit::Fill("InGameUI", canvas->transform());
    auto* hud = root->AddComponent<InGameUI>();
    hud->stageManager = parts.stageManager;
    BuildTopBar(*hud, root->transform());
    BuildDash(*hud, *parts.inGameData, root->transform());
    BuildCombo(*parts.inGameData, root->transform());
    parts.inGameData->gameUI = hud;
    // BuildInGameHelperTutorial takes the dash bar from this entry, so it finds one only if it
    // runs after this function.
    parts.hud = hud;
    // The squad list goes under the canvas, beside the InGameUI root and not inside it, so hiding
    // that root would leave the list in place.
    parts.unitPopup = BuildUnitList(canvas->transform());
}
