#pragma once

#include "battle/enemy/IEnemyManager.h"
#include "battle/flow/BoostState.h"
#include "battle/loot/ICardManager.h"
#include "battle/loot/IItemManager.h"
#include "battle/squad/IPlayerManager.h"
#include "common/SingletonOBJ.h"
#include "common/StageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

class InGameUI;
class InputTouch;
class MapManager;
class Player;

// The state of one battle run that the battle's parts share: the threat budget that paces the
// spawner, the distance run and the field's scroll speed, the changes of the field kind with
// distance, the dash gauge with its states, the combo with its attack-speed steps, the zombie-wave
// timer, the endless level and score, the blizzard slow-down and the hook that offers reward cards.
//
// Distances and speeds are field units; times are game time (the engine's frame time x the game
// clock) unless a line names the engine's frame time.
class InGameData : public SingletonOBJ<InGameData> {
public:
    // The field kinds, and the distance between field changes of the season and weekly runs and of
    // the endless runs.
    static constexpr int MapKindCount = 8;
    static constexpr float MapChangeDistance = 200.0f;
    static constexpr float EndlessMapChangeDistance = 50.0f;
    static constexpr float NormalScrollSpeed = 2.0f;
    static constexpr float DashScrollSpeed = 6.0f;
    // A dash needs more than this share of the gauge.
    static constexpr float DashThreshold = 0.2f;
    // Below this gauge at a dash end the over-use penalty starts.
    static constexpr float PenaltyGauge = -10.0f;
    static constexpr float HeartSoundTime = 2.8f;

    // ---- Threat budget ----
    // Earned so far (compared with the campaign boss threshold) and spendable.
    double totalRatio = 0.0;
    double currentRatio = 0.0;
    // Seconds between spawn passes.
    float createTime = 10.0f;
    float ratioAddvalue = 0.0f;
    float ratioAddTime = 0.0f;

    // ---- Distance and field ----
    float scrollSpeed = NormalScrollSpeed;
    float moveDistance = 0.0f;
    // Sideways speed of the squad; 30 % of currentSideSpeed while a blizzard acts.
    float sideSpeed = 7.0f;
    float currentSideSpeed = 7.0f;
    // Spread of the squad's formation: 1, or 0.4 during a dash.
    float dashPlayerMove = 1.0f;
    int mapKind = 0;
    // Element 1 the whole distance, element 12 the whole distance / 100.
    std::array<int, 13> clearConditions{};
    bool mapChange = false;
    int mapChangeCount = 0;
    engine::Ref<MapManager> mapManager;

    // ---- Score and run ----
    int itemScore = 0;
    int clearType = 0;
    bool playGame = false;
    bool isCreateBoss = false;
    int endlessTotalLevel = 0;
    int disCount = 0;
    // Enemy kind whose attack last downed a squad unit; -1 for none.
    int playerlastKillEnemyIndex = -1;
    // The squad (UnitManager's list), taken at first activation.
    std::vector<engine::Ref<Player>>* players = nullptr;

    // ---- Dash gauge ----
    float boostergauge = 0.0f;
    float maxBoostergauge = 0.0f;
    // Refill per second = value x 10; drain per second = value x 100.
    float boosterMultipleValue = 0.0f;
    float boosterConsumeValue = 1.0f;
    BoostState boosterState = BoostState::Normal;
    float boosterDelay = 0.0f;
    // Engine time spent dashing since the last dash start.
    float boosterAlluseTime = 0.0f;
    // A dash is requested (the dash control is held).
    bool booster = false;
    bool isNaturalBoosterRecovery = false;
    // Dashing is allowed at all (the tutorial switches it).
    bool isDash = true;
    bool boosterOverPenalty = false;
    float soundDelay = 0.0f;
    engine::Ref<InGameUI> gameUI;
    engine::Ref<engine::GameObject> boosterGaugeTooltip;
    // Seconds of a full gauge before the dash hint plays.
    float inputDashTouchTime = 60.0f;
    float inputDashTouchDelay = 0.0f;
    bool inputDashFlag = false;
    engine::Ref<engine::Animator> inputTooltips;
    engine::Ref<InputTouch> inputTouch;

    // ---- Combo ----
    int comboCount = 0;
    bool isComboResetDelay = false;
    std::string addHasteText;
    engine::Ref<engine::Text> comboText;

    // ---- Zombie waves ----
    float penaltyTime = 0.0f;
    float penaltyDelay = 0.0f;
    int zombieWaveCount = 0;
    bool isZombieAlter = false;
    engine::Ref<engine::GameObject> zombieAlter;
    engine::Ref<engine::Text> zombieAlterText;
    engine::Ref<engine::Text> zombieAlterWaveText;
    engine::Ref<engine::Text> zombieTimeText;
    engine::Ref<engine::Image> zombieTimer;

    // ---- Other ----
    int blizzardMonsterCount = 0;
    // Skill use allowed in the tutorial stage.
    bool isSkille = false;

    // The neighbours, found in the loaded scenes at first activation when not wired.
    engine::Ref<ICardManager> cardManager;
    engine::Ref<IPlayerManager> playerManager;
    engine::Ref<IEnemyManager> enemyManager;
    engine::Ref<IItemManager> itemManager;

    void Awake() override;
    void Start() override;
    // Distance, field changes and the dash gauge, while the stage runs.
    void Update() override;

    // ---- Budget ----
    // Copies the stage row's pacing values (the stage flow, at its creation).
    void SetStageData(const StageInfo& stageInfo);
    // currentRatio += value, kept at 0 or above; totalRatio grows only with a positive value.
    void AddRatio(double value);
    void AddKillRatio(float ratio);
    void AddTimeRatio();

    // ---- Zombie waves ----
    // The zombie-wave timer, once per frame; true when a wave is due (one call after its warning).
    bool Penalty(int penaltyCount);

    // ---- Blizzard, endless, cards ----
    void SetSideSpeed(int multValue);
    void EndlessLvUp();
    void SetEndlessSpeed(float boost, float side);
    // Offers a card choice while the stage has no result.
    void ChoiceCard(const std::string& enemyImageIndex);
    // (distance x 100 + item score) x 0.001 in single precision, rounded half to even.
    int GetEndlessScore() const;

    // ---- Dash ----
    void SetBooster(bool isBooster);
    // The dash gauge's step of one frame.
    void Booster();
    // A squad unit was hit while invincible: the gauge loses 80 % of the maximum.
    void HitInvincible();
    void AddBoosterGauge(float addGauge);
    void SetTutorialBooster(bool isOn);
    void SetMaxBoosterAddPercentage(float value);

    float Boostergauge() const { return boostergauge; }
    float MaxBoostergauge() const { return maxBoostergauge; }
    bool IsBooster() const { return booster; }
    void SetIsNaturalBoosterRecovery(bool value) { isNaturalBoosterRecovery = value; }
    int EndlessTotalLevel() const { return endlessTotalLevel; }
    int GetZobieWaveCount() const { return zombieWaveCount; }

    // ---- Combo ----
    // One more hit in the combo.
    void AddCombo();
    // A unit that joins gets the attack-speed step of the current count.
    void AddCombo(Player& player) const;
    // Whether a hit happened since the last call; clears the mark.
    bool ResetCombo();
    // The combo ended: texts empty, count 0, the squad's attack speed back to normal.
    void ResetComboHaste();
    int ComboCount() const { return comboCount; }
    void SetComboCount(int value) { comboCount = value; }
    bool IsComboResetDelay() const { return isComboResetDelay; }
    void SetIsComboResetDelay(bool value) { isComboResetDelay = value; }

private:
    // The whole seconds the zombie timer shows, so it is written only when they change.
    int shownPenaltySeconds = -1;

    void ChangeMap(float every, bool endless);
    // Starts (playing the dash sound) or resumes the dash.
    void BeginDash(bool withSound);
    // The dash's end by release or an empty gauge: normal speeds, invincibility off.
    void EndDash();
    // At a dash end: a penalty ends once the gauge is above 0; one starts below -10.
    void PenaltyCheck(bool startSound);
    void EndPenalty();
    void SetSquadInvincible(bool isOn);
    // The dash bar shows gauge / maximum (kept within 0..1); returns that fill.
    float ShowGauge();
    void PlayHint(const char* state);
    template <class F> void ForEachPlayer(F&& each);
};
