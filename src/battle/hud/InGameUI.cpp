/*
 * Lays out and refreshes the battle screen's texts, bars and icons by stage kind. StartUp looks up
 * the kind's entry in a layout table, hides what that kind does not use and, where the entry asks
 * for it, takes over the chosen stage row. UpdateUI then runs every frame and writes values from
 * the run state, the item manager and the boss; it does nothing until StartUp has set the run
 * state. Counters go through ShowNumber, which remembers the last value per text. Images and texts
 * that are not wired are skipped.
 */
#include "battle/hud/InGameUI.h"

#include "battle/core/SceneLink.h"
#include "battle/enemy/Enemy.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/StageRow.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <array>

namespace {

// Masks name array positions: Bit(2) | Bit(5) | Bit(6) is 4 + 32 + 64 = 100 and hides entries 2, 5
// and 6.
constexpr unsigned Bit(int index) {
    return 1u << index;
}

// Where the boss icon comes from: not set, the stage row's bossIndex, or the fixed
// TutorialBossIndex.
enum class BossIcon { None, OfRow, Tutorial };

// The layout of each stage kind, in StageType order.
struct HudLayout {
    unsigned hiddenTexts;
    unsigned hiddenImages;
    bool bossGroupShown;
    BossIcon bossIcon;
    // The row is kept for the progress and the boss.
    bool takesRow;
};

// StartUp indexes this table with the numeric value of the stage kind, so an entry must move
// together with its enumerator. A kind added without an entry would get a zeroed one, which hides
// no text or image and takes no row.
constexpr std::array<HudLayout, static_cast<std::size_t>(StageType::End)> Layouts{{
    {Bit(2) | Bit(5) | Bit(6), 0, false, BossIcon::OfRow, true},               // CampaignStage
    {Bit(2) | Bit(4) | Bit(5) | Bit(6), Bit(2), true, BossIcon::OfRow, true},  // DestinyStage
    {Bit(2) | Bit(4) | Bit(5) | Bit(6), Bit(2), true, BossIcon::OfRow, true},  // IPStage
    {Bit(2) | Bit(4) | Bit(5), Bit(2) | Bit(5), false, BossIcon::None, false}, // Season
    {Bit(2) | Bit(4) | Bit(5), Bit(5), false, BossIcon::None, false},          // Weekly
    {Bit(4), Bit(5), false, BossIcon::None, false},                            // Endless
    {Bit(2) | Bit(5) | Bit(6), 0, false, BossIcon::Tutorial, false},           // Tutorial
}};

constexpr int ImageCount = 6;
constexpr const char* Infinity = "∞";

} // namespace

double InGameUI::Progress(double totalRatio, float bossRatio) {
    if (bossRatio <= 0.0f) return 1.0;
    // The quotient may pass 1, as 30 / 20 = 1.5 does; ShowProgress clamps it.
    return totalRatio / bossRatio;
}

engine::Image* InGameUI::ImageAt(int index) const {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(index)].get()
                                                                 : nullptr;
}

engine::Text* InGameUI::TextAt(int index) const {
    return index >= 0 && index < static_cast<int>(textBoxes.size())
               ? textBoxes[static_cast<std::size_t>(index)].textBoxes.get()
               : nullptr;
}

void InGameUI::SetText(int index, const std::string& text) {
    if (engine::Text* box = TextAt(index)) box->text = text;
    // Free text makes the remembered number stale. Without this reset, a later ShowNumber with the
    // same value would leave the free text standing.
    if (index >= 0 && index < TextCount) shownNumbers[static_cast<std::size_t>(index)].reset();
}

void InGameUI::ShowNumber(int index, std::int64_t value, const char* pattern) {
    if (index < 0 || index >= TextCount) return;
    std::optional<std::int64_t>& shown = shownNumbers[static_cast<std::size_t>(index)];
    // Only the value is compared, not the pattern, so a text has to keep one pattern; a change of
    // pattern alone would not be written.
    if (shown == value) return;
    if (engine::Text* box = TextAt(index)) box->text = engine::Format(pattern, value);
    shown = value;
}

engine::Image* InGameUI::BoosterBar() const {
    return ImageAt(1);
}

void InGameUI::ShowBossIcon(int bossIndex) const {
    const int number = DataManager::Instance().GetBossIndexNum(bossIndex);
    const SpriteZip::Sprites& icons = SpriteZip::Instance().bossIcons;
    // A number outside the icon list leaves both images with the sprite they already have.
    if (number < 0 || number >= static_cast<int>(icons.size())) return;
    for (int index : {4, 5})
        if (engine::Image* icon = ImageAt(index)) icon->sprite = icons[static_cast<std::size_t>(number)];
}

void InGameUI::StartUp() {
    SimpleUI::StartUp();
    inGameData = &InGameData::Instance();
    if (!stageManager) stageManager = SceneLink<StageManager>::Find();
    if (!itemManager) itemManager = SceneLink<IItemManager>::Find();
    const int kind = static_cast<int>(GameStatic::stageType);
    if (engine::Image* picture = ImageAt(0); picture && kind >= 0 && kind < static_cast<int>(pics.size()))
        picture->sprite = pics[static_cast<std::size_t>(kind)];
    // An unlisted kind stops here, with the managers linked but no layout applied.
    if (kind < 0 || kind >= static_cast<int>(Layouts.size())) return;
    const HudLayout& layout = Layouts[static_cast<std::size_t>(kind)];
    // The row has to be taken before ShowBossIcon below reads its bossIndex.
    if (layout.takesRow) {
        if (const StageInfo* row = StageRow::Chosen()) stageInfo.SetTageInfo(*row);
    }
    const bool tutorial = GameStatic::stageType == StageType::Tutorial;
    if (tutorial) {
        SetText(1, "Master");
    } else {
        ShowNumber(1, UserData::Instance().userInfo.userLevel);
    }
    for (int index = 0; index < TextCount; ++index)
        if (engine::Text* box = TextAt(index); box && (layout.hiddenTexts & Bit(index)))
            box->gameObject()->SetActive(false);
    for (int index = 0; index < ImageCount; ++index)
        if (engine::Image* image = ImageAt(index); image && (layout.hiddenImages & Bit(index)))
            image->gameObject()->SetActive(false);
    if (!uiObjs.empty() && uiObjs[0]) uiObjs[0]->gameObject()->SetActive(layout.bossGroupShown);
    if (layout.bossIcon == BossIcon::OfRow) ShowBossIcon(stageInfo.bossIndex);
    if (layout.bossIcon == BossIcon::Tutorial) ShowBossIcon(TutorialBossIndex);
    if (GameStatic::stageType == StageType::Endless) bestScore = UserData::Instance().dungeonDatas[2].score;
    // UpdateUI writes neither of these texts in the tutorial, so the signs stay for the whole
    // stage.
    if (tutorial) {
        SetText(3, Infinity);
        SetText(4, Infinity);
    }
}

void InGameUI::Update() {
    UpdateUI();
}

// Shows progress as a bar and, with the marker, also as a percentage and a position. For 0.456 the
// fill is 0.456, the text "45%" because the cast drops the fraction, and the marker stands at 308
// * 0.456, about 140.4 units.
void InGameUI::ShowProgress(double progress, bool withMarker) {
    const float fill = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    if (engine::Image* bar = ImageAt(2)) bar->SetFillAmount(fill);
    if (!withMarker) return;
    ShowNumber(4, static_cast<std::int64_t>(std::clamp(progress * 100.0, 0.0, 100.0)), "{0}%");
    if (uiObjs.size() > 1 && uiObjs[1]) uiObjs[1]->SetAnchoredPosition({ProgressLength * fill, 0.0f});
}

void InGameUI::ShowBossHealth(bool withNumber) {
    // The bar and number keep their last state until the run state reports that the boss was
    // created.
    if (!inGameData || !inGameData->isCreateBoss || !stageManager) return;
    if (engine::Image* bar = ImageAt(3)) bar->SetFillAmount(stageManager->EnemyHp());
    if (!withNumber) return;
    const Enemy* boss = stageManager->BossUnit();
    // Health is a float and has its own cache, since ShowNumber compares whole numbers; it is
    // formatted again only when the value differs.
    if (!boss || shownBossHp == boss->hp) return;
    SetText(7, engine::FormatNumber(boss->hp, "N0"));
    shownBossHp = boss->hp;
}

void InGameUI::ShowMoney() {
    ShowNumber(3, itemManager ? itemManager->MoneyCount() : 0);
}

// The share of the distance covered so far, measured against the map change count times the
// distance per change: 100 of 400 gives 0.25. A stretch of zero shows a full bar instead of
// dividing by zero. The run state must be set, which UpdateUI checks before calling.
float InGameUI::FieldFill() const {
    const float stretch = static_cast<float>(inGameData->mapChangeCount) * InGameData::MapChangeDistance;
    return stretch > 0.0f ? engine::Mathf::Clamp01(inGameData->moveDistance / stretch) : 1.0f;
}

void InGameUI::UpdateUI() {
    const InGameData* data = inGameData.get();
    if (!data) return;
    switch (GameStatic::stageType) {
    case StageType::CampaignStage:
        ShowProgress(Progress(data->totalRatio, stageInfo.bossRatio), true);
        ShowMoney();
        ShowBossHealth(true);
        break;
    case StageType::DestinyStage:
    case StageType::IPStage:
        ShowMoney();
        ShowProgress(Progress(data->totalRatio, stageInfo.bossRatio), false);
        ShowBossHealth(false);
        break;
    case StageType::Season:
        ShowNumber(3, bestScore);
        ShowNumber(6, data->GetEndlessScore());
        break;
    case StageType::Weekly:
        if (engine::Image* bar = ImageAt(2)) bar->SetFillAmount(FieldFill());
        ShowNumber(3, bestScore);
        ShowNumber(6, engine::Mathf::RoundToInt(data->moveDistance));
        break;
    case StageType::Endless:
        if (engine::Image* bar = ImageAt(2)) bar->SetFillAmount(FieldFill());
        ShowNumber(3, bestScore);
        // Widened to 64 bits before multiplying, so a score of 25,000,000 gives 2,500,000,000,
        // which would not fit in a 32-bit int.
        ShowNumber(6, static_cast<std::int64_t>(data->GetEndlessScore()) * 100);
        break;
    case StageType::Tutorial:
        ShowBossHealth(false);
        break;
    default:
        break;
    }
}
