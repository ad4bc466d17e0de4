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

#include <array>
#include <string>
#include <vector>

class CountDownText;
class EnemyManager;
class InGameUI;
class InputManager;
class PausePopup;
class RescueManager;
class StageManager;

// The scripted first battle of the tutorial scene "TutorialScene": with the battle's own spawning
// off it leads a new player through five chapters (drag the squad, rescue caged units, choose a one-
// or two-hand control scheme and practise the dash, beat a boss, a closing light), then reports the
// tutorial done and opens the lobby. A wiped squad stops it behind a retry panel; the retry replays
// the chapter with the squad revived.
class TutorialStage : public engine::Component {
public:
    // The chapters; their names also name the analytics events.
    enum class TutorialChapterName { TouchMove = 0, RescuePlayer = 1, ChoiceInputTypeAndDash = 4, KillBoss = 6, Clear = 7 };
    // Keys of tutorialAniNames, the states of the hint animators.
    enum class TutorialAniName {
        Hand = 0,
        UltGauge = 1,
        ControlsTwoHands = 2,
        DashGauge = 3,
        ControlsOneHand = 4,
        ControlsTwoHandsPopup = 5,
        ControlsOneHandPopup = 6,
        AreaTwoHandsMove = 7,
        AreaTwoHandsDash = 8,
        AreaOneHandDash = 9,
        AreaTwoHandsDashBtn = 10,
    };
    static constexpr std::array<const char*, 11> tutorialAniNames{
        "hand",
        "ult_gauge",
        "controls_twohands",
        "dash_gauge",
        "controls_onehand",
        "controls_twohands_popup",
        "controls_onehand_popup",
        "area_twohands_move",
        "area_twohands_dash",
        "area_onehand_dash",
        "area_twohands_dashBtn",
    };
    static constexpr int TextCount = 19;
    // Seconds between two chapters, and between a drill's instruction and its check.
    static constexpr float ChapterWait = 2.0f;
    static constexpr float RescueInterval = 2.0f;
    static constexpr float RescueHeight = 8.0f;
    static constexpr float ObstacleEnd = -12.0f;

    // ---- State ----
    TutorialChapterName tutorialIndex = TutorialChapterName::TouchMove;
    int isTutoPlaying = 0;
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
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::RectTransform> canvas;

    // ---- Scene-wired interface ----
    engine::Ref<engine::Button> eventBtn;
    engine::Ref<engine::GameObject> tutorialPopup;
    engine::Ref<engine::Text> tutorialPopupText;
    engine::Ref<engine::GameObject> tutorialEventTrigger;
    // Drag areas of the lower and the upper band.
    std::array<engine::Ref<engine::RectTransform>, 2> triggerObjects;
    // Hint animators: the control hint, the area hint, the dash button hint.
    std::array<engine::Ref<engine::Animator>, 3> tutorialGuideObjects;
    // Highlights of the lower band, the upper band, and the upper band of the one-hand dash.
    std::array<engine::Ref<engine::RectTransform>, 3> popupObjects;
    engine::Ref<engine::GameObject> tutorialControllerChoiceObject;
    engine::Ref<CountDownText> countDown;
    engine::Ref<engine::GameObject> complete;
    // Tips[0] the tip panel, Tips[4] the tip of the obstacle run (the others unused).
    std::array<engine::Ref<engine::GameObject>, 5> Tips;
    // traps[3] the obstacle of the obstacle run.
    std::array<engine::Ref<engine::GameObject>, 4> traps;
    engine::Ref<engine::GameObject> dashGauge;
    engine::Ref<engine::GameObject> dashBtn;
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
    void OnDrag(engine::PointerEventData& eventData);
    void EndDrag(engine::PointerEventData& eventData);
    void ChangeTouchType(int touchType);
    void ReStartTutorial();
    void CloseTutorialGuide();
    static void OpenPopupText(engine::GameObject* obj);
    static void ClosePopupText(engine::GameObject* obj);
    // Reports the tutorial done (its rewards and its completion) and opens the lobby, without
    // waiting for the replies; the player state in memory is left as it is.
    static void CompleteTutorial();

    static std::string ChapterName(TutorialChapterName chapter);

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
    void Instruction(const char* key);
    void Hint(int index, TutorialAniName state, bool atOrigin = true);
    void ShowDragAreas(bool shown);
    void SplitCanvas();
    void SquadInvincible(bool on);
    bool TouchAtOrBelowBoundary(int touches) const;
    void LogChapter(const std::string& name) const;
};
