/*
 * Keeps the shared numbers of a battle run and advances them frame by frame. Awake sets the gauge
 * and the rules of the stage kind, Start finds the neighbours, and Update then adds distance,
 * changes the field and runs the gauge while playGame is set. The dash goes from Normal to Dash to
 * Charge and back: SetBooster reacts to the control, Booster does the frame step, and both go
 * through BeginDash, EndDash and PenaltyCheck. The threat budget, zombie timer and combo move only
 * when other code calls their methods.
 */
#include "battle/flow/InGameData.h"

#include "battle/core/BattleSound.h"
#include "battle/core/SceneLink.h"
#include "battle/field/CameraSetting.h"
#include "battle/field/MapManager.h"
#include "battle/field/Weather.h"
#include "battle/hud/InGameUI.h"
#include "battle/input/InputTouch.h"
#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/UserData.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <array>
#include <charconv>

namespace {

// The set-up of each stage kind, in StageType order.
struct KindSetup {
    bool mapChange;
    bool naturalRecovery;
    float consumeValue;
    // Endless: the gauge's maximum and refill factor are fixed; tutorial: the gauge starts empty and
    // the dash hint never plays.
    bool endlessGauge;
    bool tutorialGauge;
};

// Indexed by the enum's value, so a new stage kind needs its row at the same position. A missing
// row would still compile and give a consume value of 0, a dash that never drains.
constexpr std::array<KindSetup, static_cast<std::size_t>(StageType::End)> KindSetups{{
    {false, true, 1.0f, false, false}, // CampaignStage
    {false, true, 1.0f, false, false}, // DestinyStage
    {false, true, 1.0f, false, false}, // IPStage
    {true, true, 1.0f, false, false},  // Season
    {true, false, 0.2f, false, false}, // Weekly
    {true, true, 1.0f, true, false},   // Endless
    {false, false, 1.0f, false, true}, // Tutorial
}};

constexpr float EndlessGauge = 100.0f;
constexpr float TutorialHintTime = 9999999.0f;

// The combo's attack-speed steps: at exactly this count the squad's attack-delay factor and label.
struct HasteStep {
    int count;
    float factor;
    const char* label;
};

constexpr std::array<HasteStep, 5> HasteSteps{{
    {10, 0.9f, " 111%"},
    {100, 0.8f, " 125%"},
    {500, 0.7f, " 142%"},
    {1000, 0.6f, " 157%"},
    {3000, 0.5f, " 200%"},
}};

// Matches the exact count. Between steps it gives nullptr, so the squad keeps the factor set last:
// hits 11 to 99 stay at 0.9.
const HasteStep* StepAt(int count) {
    for (const HasteStep& step : HasteSteps)
        if (step.count == count) return &step;
    return nullptr;
}

float GameFrame() {
    return engine::Time::deltaTime() * MyTime::TimeScale();
}

bool IsWeekly() {
    return GameStatic::stageType == StageType::Weekly;
}

// A value outside the table gives nullptr, and Awake then keeps its general defaults.
const KindSetup* SetupOf(StageType type) {
    const int kind = static_cast<int>(type);
    return kind >= 0 && kind < static_cast<int>(KindSetups.size()) ? &KindSetups[static_cast<std::size_t>(kind)]
                                                                   : nullptr;
}

} // namespace

// Falls back to UnitManager's list because players is null until Start has run. Empty references
// are skipped.
template <class F> void InGameData::ForEachPlayer(F&& each) {
    for (const engine::Ref<Player>& player : players ? *players : UnitManager::Instance().players)
        if (Player* unit = player.get()) each(*unit);
}

void InGameData::Awake() {
    playerlastKillEnemyIndex = -1;
    dashPlayerMove = 1.0f;
    clearConditions.fill(0);
    itemScore = 0;
    sideSpeed = currentSideSpeed = 7.0f;
    boosterConsumeValue = 1.0f;
    isCreateBoss = false;
    // Level 10 gives a gauge of 420 and a multiple value of 12.6. The refill is then 126 per
    // second, about 3.3 seconds from empty to full at any level, while the normal drain of 100 per
    // second lets a full gauge last 4.2 seconds.
    maxBoostergauge = boostergauge = static_cast<float>(UserData::Instance().userInfo.userLevel * 12 + 300);
    boosterMultipleValue = maxBoostergauge * 0.01f * 3.0f;
    isDash = true;
    const KindSetup* setup = SetupOf(GameStatic::stageType);
    if (!setup) return;
    mapChange = setup->mapChange;
    // Starting at 1 puts the first field change at one full interval instead of at distance 0.
    mapChangeCount = setup->mapChange ? 1 : 0;
    isNaturalBoosterRecovery = setup->naturalRecovery;
    boosterConsumeValue = setup->consumeValue;
    if (setup->endlessGauge) {
        boostergauge = maxBoostergauge = EndlessGauge;
        boosterMultipleValue = 3.0f;
    }
    if (setup->tutorialGauge) {
        boostergauge = 0.0f;
        inputDashTouchTime = TutorialHintTime;
    }
}

void InGameData::Start() {
    PlayHint("None");
    players = &UnitManager::Instance().players;
    if (!cardManager) cardManager = SceneLink<ICardManager>::Find();
    if (!playerManager) playerManager = SceneLink<IPlayerManager>::Find();
    if (!enemyManager) enemyManager = SceneLink<IEnemyManager>::Find();
    if (!itemManager) itemManager = SceneLink<IItemManager>::Find();
}

void InGameData::Update() {
    if (!playGame) return;
    moveDistance += GameFrame() * scrollSpeed;
    // Both conditions are recomputed from the distance and not added up: at 250.7 units they are
    // 250 and 2.
    clearConditions[1] = static_cast<int>(moveDistance);
    clearConditions[12] = static_cast<int>(moveDistance * 0.01f);
    if (mapChange) {
        // Of the kinds up to Weekly, mapChange is set for Season and Weekly alone, so the story
        // stages never get here.
        if (GameStatic::stageType <= StageType::Weekly) ChangeMap(MapChangeDistance, false);
        if (GameStatic::stageType == StageType::Endless) ChangeMap(EndlessMapChangeDistance, true);
    }
    if (isDash) Booster();
}

void InGameData::ChangeMap(float every, bool endless) {
    // The next change is due at mapChangeCount times the interval: in an endless run at 50, 100,
    // 150 and so on. One call makes one change at most, so a large jump in distance is caught up
    // over the following frames.
    if (moveDistance < static_cast<float>(mapChangeCount) * every) return;
    ++mapChangeCount;
    if (enemyManager) enemyManager->SetMonsterSetting(false);
    if (endless) EndlessLvUp();
    const int current = mapKind;
    // Draws again until the kind differs from the current one. With a single field kind this loop
    // would not end.
    do {
        mapKind = engine::Random::Range(0, MapKindCount);
    } while (mapKind == current);
    if (mapManager) mapManager->ChangeScrollMap();
}

void InGameData::SetStageData(const StageInfo& stageInfo) {
    ratioAddvalue = stageInfo.ratioKillAddValue;
    createTime = stageInfo.startCreateSpeedTime;
    // A map index of -1 in the row asks for a random field.
    mapKind = stageInfo.mapIndex == -1 ? engine::Random::Range(0, MapKindCount) : stageInfo.mapIndex;
    clearType = stageInfo.clearType;
    totalRatio = currentRatio = stageInfo.startRatio;
    ratioAddTime = stageInfo.ratioTimeAddValue;
    penaltyTime = stageInfo.warningTime;
}

// Spending passes a negative value and lowers currentRatio alone. With 5 available and 20 earned,
// -8 leaves 0 and 20, so spending never pushes back the boss, which waits for totalRatio.
void InGameData::AddRatio(double value) {
    currentRatio += value;
    if (value > 0.0) totalRatio += value;
    if (currentRatio < 0.0) currentRatio = 0.0;
}

void InGameData::AddKillRatio(float ratio) {
    const float added = ratioAddvalue * ratio;
    totalRatio += added;
    currentRatio += added;
}

void InGameData::AddTimeRatio() {
    totalRatio += ratioAddTime;
    currentRatio += ratioAddTime;
}

// Works in two phases on one timer. When the time has run out, the first call raises the warning
// and returns false; the timer is not reset, so the following call finds it still past the limit,
// resets it and returns true.
bool InGameData::Penalty(int penaltyCount) {
    penaltyDelay += GameFrame();
    const float left = engine::Mathf::Max(penaltyTime - penaltyDelay, 0.0f);
    const int seconds = static_cast<int>(left);
    if (zombieTimeText && seconds != shownPenaltySeconds) {
        // With 75.9 seconds left the text is 01:15.
        zombieTimeText->text = engine::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
        shownPenaltySeconds = seconds;
    }
    if (!isZombieAlter) {
        if (zombieTimer) zombieTimer->SetFillAmount(penaltyDelay / penaltyTime);
        if (penaltyDelay > penaltyTime) {
            ++zombieWaveCount;
            if (zombieAlter) zombieAlter->SetActive(true);
            if (zombieAlterText) zombieAlterText->text = engine::Format("x{0}", penaltyCount + 10);
            if (zombieAlterWaveText) zombieAlterWaveText->text = engine::Format("x{0}", zombieWaveCount);
            isZombieAlter = true;
        }
        return false;
    }
    if (penaltyDelay <= penaltyTime) return false;
    penaltyDelay = 0.0f;
    isZombieAlter = false;
    return true;
}

// The argument is a change in the number of acting blizzard enemies, not a factor. The slow-down
// does not stack: with a base speed of 7, a count of 1 or of 5 gives 2.1, and the full speed
// returns when the count is back at 0.
void InGameData::SetSideSpeed(int multValue) {
    blizzardMonsterCount += multValue;
    const bool blizzard = blizzardMonsterCount > 0;
    sideSpeed = blizzard ? currentSideSpeed * 0.3f : currentSideSpeed;
    if (Weather* weather = SceneLink<Weather>::Find()) weather->SetCameraEffect("Blizzard", blizzard);
}

void InGameData::EndlessLvUp() {
    ++endlessTotalLevel;
    disCount = endlessTotalLevel;
    // Level 3 gives a boost of 15, so the gauge maximum becomes 115 and the gauge is refilled.
    SetEndlessSpeed(5.0f * static_cast<float>(endlessTotalLevel), 0.0f);
    if (playerManager) playerManager->EndlessLevelUp();
}

void InGameData::SetEndlessSpeed(float boost, float) {
    // Built from the fixed base and not from the current maximum, so levels do not compound and an
    // earlier percentage raise is overwritten.
    boostergauge = maxBoostergauge = EndlessGauge + boost;
    boosterMultipleValue = (EndlessGauge + boost) * 0.01f * 3.0f;
    ShowGauge();
}

void InGameData::ChoiceCard(const std::string& enemyImageIndex) {
    if (GameStatic::gameClear == GameState::None && cardManager) cardManager->SetCardsInfo(enemyImageIndex);
}

int InGameData::GetEndlessScore() const {
    // A distance of 1234 and an item score of 600 give 124.
    const float score = (moveDistance * 100.0f + static_cast<float>(itemScore)) * 0.001f;
    return engine::Mathf::RoundToInt(score);
}

// A press starts a dash when none is requested and the gauge is above the threshold. Other presses
// play the failure sound, except one made while a dash is requested and the gauge is empty: that
// ends the request just as a release does.
void InGameData::SetBooster(bool isBooster) {
    if (!isDash) return;
    const float ratio = boostergauge / maxBoostergauge;
    if (!booster && isBooster && ratio > DashThreshold) {
        inputDashFlag = false;
        if (boosterGaugeTooltip) boosterGaugeTooltip->SetActive(false);
        PlayHint("None");
        booster = true;
        boosterAlluseTime = 0.0f;
        BeginDash(true);
    } else if (isBooster && !(booster && ratio <= 0.0f)) {
        BattleSound::Play("dashfailer", engine::Vector3::zero);
    } else {
        // Cleared first, so that the Charge state does not resume the dash by itself.
        booster = false;
        EndDash();
        if (!IsWeekly()) PenaltyCheck(true);
    }
}

void InGameData::BeginDash(bool withSound) {
    if (CameraSetting* camera = SceneLink<CameraSetting>::Find()) camera->SetDashCamera(true);
    scrollSpeed = DashScrollSpeed;
    if (itemManager) itemManager->SetGetDropDis(4.0f);
    boosterState = BoostState::Dash;
    dashPlayerMove = 0.4f;
    // In weekly runs the squad can still be hit while it dashes.
    if (!IsWeekly()) SetSquadInvincible(true);
    if (withSound) BattleSound::Play(EffectSoundTypes::InGame, 2, transform()->position());
}

void InGameData::EndDash() {
    if (CameraSetting* camera = SceneLink<CameraSetting>::Find()) camera->SetDashCamera(false);
    scrollSpeed = NormalScrollSpeed;
    if (itemManager) itemManager->SetGetDropDis(1.0f);
    dashPlayerMove = 1.0f;
    // The gauge goes to Charge even when it is still full; the next Booster step then finds it
    // full and returns to Normal.
    boosterState = BoostState::Charge;
    SetSquadInvincible(false);
}

// Ordinary drain stops just below 0, so the -10 limit is normally crossed through HitInvincible. A
// running penalty stays on while the gauge is at 0 or below, and Booster ends it during the
// recharge.
void InGameData::PenaltyCheck(bool startSound) {
    if (boosterOverPenalty) {
        if (boostergauge > 0.0f) EndPenalty();
        return;
    }
    if (boostergauge >= PenaltyGauge) return;
    boosterOverPenalty = true;
    ForEachPlayer([&](Player& player) {
        if (startSound) BattleSound::Play("brokenshield", engine::Vector3::zero);
        player.SynergyEffect(1, true);
    });
}

void InGameData::EndPenalty() {
    boosterOverPenalty = false;
    ForEachPlayer([](Player& player) { player.SynergyEffect(1, false); });
}

void InGameData::SetSquadInvincible(bool isOn) {
    ForEachPlayer([&](Player& player) { player.SetInvincible(isOn); });
}

float InGameData::ShowGauge() {
    // A negative gauge shows as an empty bar. The clamp also makes a full gauge return exactly 1,
    // which Booster compares against even when the refill has overshot the maximum.
    const float fill = engine::Mathf::Clamp01(boostergauge / maxBoostergauge);
    if (gameUI) {
        if (engine::Image* bar = gameUI->BoosterBar()) bar->SetFillAmount(fill);
    }
    return fill;
}

void InGameData::PlayHint(const char* state) {
    if (inputTooltips) inputTooltips->Play(state);
}

void InGameData::Booster() {
    switch (boosterState) {
    case BoostState::Normal:
        // The hint plays once per wait; the flag stays set until SetBooster starts a dash.
        if (inputDashFlag) break;
        // Waits in engine time, so a slowed or stopped game clock does not delay the hint.
        inputDashTouchDelay += engine::Time::deltaTime();
        if (inputDashTouchDelay < inputDashTouchTime) break;
        inputDashTouchDelay = 0.0f;
        inputDashFlag = true;
        if (inputTouch && inputTouch->touchType == TouchType::DirectTwo) PlayHint("area_twohands_dash");
        if (inputTouch && inputTouch->touchType == TouchType::DirectOne) PlayHint("area_onehand_dash");
        break;
    case BoostState::Charge:
        if (isNaturalBoosterRecovery) boostergauge += GameFrame() * boosterMultipleValue * 10.0f;
        if (boosterOverPenalty) {
            if (boostergauge > 0.0f) EndPenalty();
            soundDelay += engine::Time::deltaTime();
            if (soundDelay >= HeartSoundTime) {
                BattleSound::Play("heart", engine::Vector3::zero);
                soundDelay = 0.0f;
            }
        }
        if (ShowGauge() == 1.0f) {
            boosterState = BoostState::Normal;
            if (boosterGaugeTooltip) boosterGaugeTooltip->SetActive(true);
        }
        // An empty gauge ends the dash but leaves booster set. While the control is held, the dash
        // therefore resumes at 20 %, which is 84 of a 420 gauge, without the start sound.
        if (booster && boostergauge / maxBoostergauge >= DashThreshold) BeginDash(false);
        break;
    case BoostState::Dash:
        // A hit may already have pushed the gauge to 0 or below; it is then not drained further
        // before the dash ends.
        if (boostergauge > 0.0f) {
            boostergauge -= boosterConsumeValue * GameFrame() * 100.0f;
            boosterAlluseTime += engine::Time::deltaTime();
        }
        boosterDelay += GameFrame();
        if (boosterDelay > 0.4f) boosterDelay = 0.0f;
        if (ShowGauge() > 0.0f) break;
        EndDash();
        boosterDelay = 0.0f;
        if (!IsWeekly()) PenaltyCheck(false);
        break;
    }
}

// With a maximum of 420 a hit costs 336: from 300 the gauge falls to -36, so the next Booster step
// ends the dash and, outside weekly runs, starts the penalty. The lower clamp keeps repeated hits
// from going below -336.
void InGameData::HitInvincible() {
    boostergauge =
        engine::Mathf::Clamp(boostergauge - 0.8f * maxBoostergauge, -0.8f * maxBoostergauge, maxBoostergauge);
    // Presets the delay so the heart sound comes on the first recharge frame under penalty instead
    // of 2.8 seconds later.
    if (boostergauge < 0.0f) soundDelay = HeartSoundTime;
}

void InGameData::AddBoosterGauge(float addGauge) {
    boostergauge = engine::Mathf::Min(boostergauge + addGauge, maxBoostergauge);
}

// boosterState is left as it is. An emptied gauge still prevents a dash, because SetBooster
// compares its share with the threshold.
void InGameData::SetTutorialBooster(bool isOn) {
    boostergauge = isOn ? maxBoostergauge : 0.0f;
    isNaturalBoosterRecovery = isOn;
    if (gameUI) {
        if (engine::Image* bar = gameUI->BoosterBar()) bar->SetFillAmount(isOn ? 1.0f : 0.0f);
    }
}

void InGameData::SetMaxBoosterAddPercentage(float value) {
    // The value is a fraction: 0.1 raises 420 to 462, and further calls compound. The refill rate
    // stays the same, so a full recharge takes a little longer.
    maxBoostergauge += maxBoostergauge * value;
    boostergauge = maxBoostergauge;
    if (gameUI) {
        if (engine::Image* bar = gameUI->BoosterBar()) bar->SetFillAmount(1.0f);
    }
}

void InGameData::AddCombo() {
    isComboResetDelay = true;
    ++comboCount;
    // Handled before the text is written, so the hit that reaches a step already shows its label.
    if (const HasteStep* step = StepAt(comboCount)) {
        if (playerManager) playerManager->AddHaste(step->factor);
        addHasteText = GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "AttackSpeedUp") + step->label;
    }
    if (comboCount >= 3 && comboText) {
        // Written in place, as hits come every frame: once the text has grown it allocates nothing.
        std::string& text = comboText->text;
        // Room for the longest int, 11 characters with its sign, so the conversion cannot run out
        // of space.
        char digits[12];
        text.assign("<size=120%><color=#FFD700><b>Combo ");
        text.append(digits, std::to_chars(digits, digits + sizeof digits, comboCount).ptr);
        text.append(" !!!</b></color></size>\n").append(addHasteText);
    }
}

void InGameData::AddCombo(Player& player) const {
    if (const HasteStep* step = StepAt(comboCount)) player.synergyAttackDelay = step->factor;
}

bool InGameData::ResetCombo() {
    const bool hit = isComboResetDelay;
    isComboResetDelay = false;
    return hit;
}

void InGameData::ResetComboHaste() {
    if (comboText) comboText->text.clear();
    // Without this the next combo would show the old speed label from its third hit on.
    addHasteText.clear();
    comboCount = 0;
    if (playerManager) playerManager->AddHaste(1.0f);
}
