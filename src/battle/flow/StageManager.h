#pragma once

#include "battle/enemy/IEnemyManager.h"
#include "battle/loot/ICardManager.h"
#include "battle/loot/IItemManager.h"
#include "battle/result/IStageRewardPopup.h"
#include "battle/squad/IPlayerManager.h"
#include "common/CallBack.h"
#include "common/StageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Enemy;
class InGameUI;
class Player;

// Drives one stage of the battle scene from set-up to the hand-off to the result: it reads the
// chosen stage row, starts the stage by its kind, watches every frame for its kind's end (a wipe of
// the squad, the weekly time limit, the boss's death), offers the campaign's one add-life choice,
// and runs the ending sequence: the outcome into GameStatic, enemies and squad stopped, the title,
// the fades, the result popup.
//
// Stage kinds: the campaign clears when its boss (placed once the earned budget reaches the row's
// boss threshold) dies and offers one add-life choice at a wipe; destiny and side stories place
// their boss at the start and clear on its death; season and endless end only with a wipe, weekly
// also after 120 s, always as Fail; the tutorial never ends here (its script ends it).
class StageManager : public engine::Component {
public:
    static constexpr float WeeklyLimitTime = 120.0f;
    static constexpr int AddLifeSteps = 5;
    // Share of a step the add-life gauge fills per second of the engine's frame time.
    static constexpr float AddLifeStepRate = 0.2f;
    static constexpr int MostRevivals = 5;

    engine::Ref<IPlayerManager> playerManager;
    engine::Ref<IEnemyManager> enemyManager;
    engine::Ref<IStageRewardPopup> stageRewardPopup;
    // The live squad list (UnitManager's), taken at first activation.
    std::vector<engine::Ref<Player>>* players = nullptr;
    int stage = 0;
    // The stage manager's own copy of the stage row.
    StageInfo stageInfo{0};
    engine::Ref<Enemy> bossUnit;
    // Seconds left in a weekly run.
    float limitTime = 0.0f;
    engine::Ref<engine::GameObject> limitTimeObj;
    engine::Ref<engine::Text> limitTimeText;
    engine::Ref<InGameUI> inGameUI;
    engine::Ref<IItemManager> itemManager;
    engine::Ref<engine::GameObject> addLife;
    // [0] one revival, [1] five revivals, [2] give up.
    std::array<engine::Ref<engine::Button>, 3> addLifeBtns;
    engine::Ref<engine::Text> addLifeTimeText;
    engine::Ref<engine::Image> lifeCountGauge;
    engine::Ref<engine::Animator> resultAni;
    engine::Ref<engine::Image> resultImage;
    // [0] the title of scored runs, [1] the failure title.
    std::vector<std::shared_ptr<engine::Sprite>> resultSprites;
    engine::Ref<ICardManager> cardManager;
    // The add-life offer is used up or not offered: a wipe then ends the stage at once.
    bool openAddLifePopup = false;
    std::array<engine::Ref<engine::Text>, 7> addLifeTexts;
    engine::Ref<engine::GameObject> bossAlert;
    engine::RoutineHandle addLifeRoutine;
    engine::Ref<engine::Image> fadeImage;
    // The add-life countdown holds one pause of the game clock; only a revival that finds it held
    // releases it.
    bool addLifePauseHeld = false;

    // Creation: the clock reset, the outcome cleared, the stage row copied and handed to the run
    // state, the add-life buttons bound.
    void Awake() override;
    // First activation: the start of the stage by its kind.
    void Start() override;
    // The end checks, while the stage runs.
    void Update() override;

    Enemy* BossUnit() const;
    // The fill of the boss's health bar (0..1); 0 without a boss.
    float EnemyHp() const;
    void SetLanguege();
    // The weekly time left as "mm:ss" of whole minutes and seconds.
    std::string LimitTimer() const;
    // The stage has ended in failure.
    bool overCheck();
    // The campaign boss's arrival and the boss's death.
    void StageCheck();
    // A squad entry is marked dead while its object is still shown.
    bool liveUnitCheck() const;
    engine::Routine AddLife();
    void OneResurrection();
    void FiveResurrection();
    void CloseBtn();
    engine::Routine OverGame(bool isClear);
    // The tutorial's boss step: the last enemy on the field is the boss.
    void SetTutorial();
    void ResetEnterCount();
    void FireBaseLog();
    // A wait that also restarts the held game clock slowly, from 0 to full speed in about a second.
    engine::Routine WaitTimeEvent(float waitTime, float playEvent, CallBack::CallBackVoid callBack);
    // A wait of the engine's frame time; the callback runs once playEvent seconds have passed (a
    // playEvent above 1 means none).
    engine::Routine WaitEvent(float waitTime, float playEvent, CallBack::CallBackVoid callBack);
    // Fades the fade image to black (rightDir) or from black over waitTime seconds.
    engine::Routine FadeEvent(bool rightDir, float waitTime);
    void ResultAniUI();

private:
    // The whole seconds the weekly timer shows, so it is written only when they change.
    int shownLimitSeconds = -1;

    void ShowLimitTime();
    // No live squad unit is listed.
    bool SquadEmpty() const;
    bool Wiped() const { return SquadEmpty() || liveUnitCheck(); }
    // Places a boss at a random point above the squad; it becomes bossUnit.
    void SpawnBoss();
    // The end of a revival choice: panel hidden, the countdown's pause released when it holds one,
    // the checks resumed.
    void ResumeAfterRevival();
    void StopAddLife();
    void ShowBossGroup(bool shown) const;
    std::vector<engine::Ref<Player>> Fallen() const;
};
