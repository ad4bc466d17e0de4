#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "tutorial/Event.h"
#include "tutorial/TutorialDrill.h"

#include <array>
#include <string>
#include <vector>

class EnemyManager;
class InGameUI;
class PausePopup;
class RescueManager;
class StageManager;

// The scripted first battle of the tutorial scene "TutorialScene": with the battle's own spawning
// off it leads a new player through five chapters (drag the squad, rescue caged units, choose a one-
// or two-hand control scheme and practise the dash, beat a boss, a closing light), then reports the
// tutorial done and opens the lobby. A wiped squad stops it behind a retry panel; the retry replays
// the chapter with the squad revived.
class TutorialStage : public TutorialDrill {
public:
    static constexpr int TextCount = 19;
    // Texts 9 to 16 are those of the choice panel, in the order of ChoiceWords.
    static constexpr std::size_t ChoiceTextsAt = 9;
    // Seconds between two chapters, and between a drill's instruction and its check.
    static constexpr float ChapterWait = 2.0f;
    static constexpr float RescueInterval = 2.0f;
    static constexpr float RescueHeight = 8.0f;
    static constexpr float ObstacleEnd = -12.0f;

    // ---- State ----
    bool isTutorial = false;
    bool isagain = false;
    float delay = 0.0f;
    float waitDelay = 0.0f;
    Event gameEvent;

    // ---- The battle it drives (found in the scene when not wired) ----
    engine::Ref<RescueManager> rescueManager;
    engine::Ref<EnemyManager> enemyManager;
    engine::Ref<StageManager> stageManager;
    engine::Ref<PausePopup> pausePopup;
    engine::Ref<InGameUI> inGameUI;

    // ---- Scene-wired interface ----
    engine::Ref<engine::Button> eventBtn;
    engine::Ref<engine::GameObject> tutorialEventTrigger;
    // Tips[0] the tip panel, Tips[4] the tip of the obstacle run (the others unused).
    std::array<engine::Ref<engine::GameObject>, 5> Tips;
    // traps[3] the obstacle of the obstacle run.
    std::array<engine::Ref<engine::GameObject>, 4> traps;
    engine::Ref<engine::GameObject> reStartPopup;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> fadeLightImage;
    std::array<engine::Ref<engine::Text>, TextCount> tutorialTexts;

    void Start() override;
    void Update() override;

    void SetLanguage();
    void InitTutorial();
    void CheckTutorialProgress();
    // The dialogue control: right after a chapter loads a dialogue, and on every press of eventBtn.
    void EventBtn();
    void ReStartTutorial();
    // Also hides the touch layer.
    void CloseTutorialGuide() override;
    // Reports the tutorial done (its rewards and its completion) and opens the lobby, without
    // waiting for the replies; the player state in memory is left as it is.
    static void CompleteTutorial();

    static std::string ChapterName(TutorialChapterName chapter);

protected:
    void ShowTouchLayer() override;
    void DrillShown() override;
    void DragDrillDone() override;
    void DashDrillDone() override;

private:
    void TouchMove_Tutorial();
    void Rescue_Tutorial();
    void ChoiceInputTypeAndDash_Tutorial();
    void KillBoss_Tutorial();
    void Clear_Tutorial();
    // Step 0, the chapter wait restarted, the banner shown, the next chapter logged.
    void Finish(TutorialChapterName next);
    void LoadDialogue(int chapter);
    void ReStartCheck();
    engine::Routine ReStartFade();
    // A two-second fade of fadeImage to black or back, the game clock climbing to full speed.
    engine::Routine Fade(bool toBlack);
    void ResetChapter();
    void SquadInvincible(bool on);
};
