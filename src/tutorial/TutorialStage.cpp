/*
 * Runs the scripted battle as a state machine: tutorialIndex holds the chapter, isTutoPlaying its
 * step, and waitDelay the pause before the chapter may go on. Update either feeds the running
 * dialogue or advances the chapter. LoadDialogue opens a dialogue through EventBtn, which stops
 * the clock, and chapters advance only at time scale 1, so they wait until the dialogue is closed.
 * The drag and control drills come from the base class and report back through its hooks. An empty
 * squad halts everything until ReStartTutorial fades the screen and sets the chapter back.
 */
#include "tutorial/TutorialStage.h"

#include "battle/core/SceneLink.h"
#include "battle/enemy/Enemy.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/hud/InGameUI.h"
#include "battle/hud/PausePopup.h"
#include "battle/input/InputManager.h"
#include "battle/loot/RescueManager.h"
#include "battle/squad/Player.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitManager.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "login/TutorialCompletion.h"
#include "tutorial/CountDownText.h"
#include "ui/SoundSystem.h"

namespace {

using Chapter = TutorialStage::TutorialChapterName;
using engine::Vector3;

constexpr struct {
    Chapter chapter;
    const char* name;
} ChapterNames[]{
    {Chapter::TouchMove, "TouchMove"},
    {Chapter::RescuePlayer, "RescuePlayer"},
    {Chapter::ChoiceInputTypeAndDash, "ChoiceInputTypeAndDash"},
    {Chapter::KillBoss, "KillBoss"},
    {Chapter::Clear, "Clear"},
};

// The fixed texts before and after those of the choice panel (9 to 16).
using Word = TutorialStage::Word;
constexpr Word TipWords[]{
    {GlobalData::WORDNAME::TutorialText, "Tutorial_11"}, {GlobalData::WORDNAME::TutorialText, "Tutorial_12"},
    {GlobalData::WORDNAME::TutorialText, "Tutorial_13"}, {GlobalData::WORDNAME::TutorialText, "Tutorial_14"},
    {GlobalData::WORDNAME::TutorialText, "Tutorial_15"}, {GlobalData::WORDNAME::TutorialText, "Tutorial_16"},
    {GlobalData::WORDNAME::WordUI, "Controller0"},       {GlobalData::WORDNAME::WordUI, "Controller1"},
    {GlobalData::WORDNAME::WordUI, "Tip"},
};
constexpr Word RetryWords[]{{GlobalData::WORDNAME::WordUI, "TutorialRetry"}, {GlobalData::WORDNAME::WordUI, "Yes"}};
// The tables fill one row of texts: 9 at 0 to 8, the 8 of the choice panel at 9 to 16, and 2 at 17
// and 18, which makes 19. A word added to a table without moving these constants stops the build.
static_assert(std::size(TipWords) == TutorialStage::ChoiceTextsAt);
static_assert(TutorialStage::ChoiceTextsAt + TutorialStage::ChoiceWords.size() + std::size(RetryWords) == TutorialStage::TextCount);

// The boss chapter: two kinds of enemies, one every 3 s, 50 of each, and the boss kind 31.
constexpr int WaveKinds[] = {0, 1};
constexpr float WaveInterval = 3.0f;
constexpr int WaveCount = 50;
constexpr int BossKind = 31;
constexpr Vector3 BossPoint{0.0f, 10.0f, 0.0f};
// The obstacle run ends once the trap is below ObstacleEnd, so the greater height used after a
// restart gives it a longer way down.
constexpr Vector3 ObstacleStart{0.0f, 10.0f, 0.0f};
constexpr Vector3 ObstacleAgain{0.0f, 20.0f, 0.0f};
// The closing light grows by 30 a second until its timer reaches 30.
constexpr float LightGrowth = 30.0f;

InGameData& Run() {
    return InGameData::Instance();
}

// This is the live list of the unit manager, not a copy; the rescue chapter and the restart check
// go by its current size.
std::vector<engine::Ref<Player>>& Squad() {
    return UnitManager::Instance().players;
}

} // namespace

// The chapter values have gaps, so the table is searched, not indexed. A value without an entry
// gives its number as text.
std::string TutorialStage::ChapterName(TutorialChapterName chapter) {
    for (const auto& entry : ChapterNames)
        if (entry.chapter == chapter) return entry.name;
    return std::to_string(static_cast<int>(chapter));
}

// References wired in the scene are kept and only empty ones are searched for. A search may find
// nothing, which is why later uses test them again.
void TutorialStage::Start() {
    if (!rescueManager) rescueManager = SceneLink<RescueManager>::Find();
    if (!enemyManager) enemyManager = SceneLink<EnemyManager>::Find();
    if (!stageManager) stageManager = SceneLink<StageManager>::Find();
    if (!pausePopup) pausePopup = SceneLink<PausePopup>::Find();
    if (!inGameUI) inGameUI = SceneLink<InGameUI>::Find();
    if (!inputManager) inputManager = SceneLink<InputManager>::Find();
    SoundSystem::Instance().SetBgm("battle" + std::to_string(engine::Random::Range(1, 3)));
    // No dialogue is running yet. Left false, this flag would send every Update into EventUpdate
    // and no chapter would start.
    gameEvent.eventEnd = true;
    SetLanguage();
    InitTutorial();
    MyTime::SetTimeReset();
}

// Words and texts are matched by position alone, the retry words counted from the end, so the
// order of the wired texts must follow the tables.
void TutorialStage::SetLanguage() {
    const std::span<const engine::Ref<engine::Text>> texts(tutorialTexts);
    SetWords(texts.first(std::size(TipWords)), TipWords);
    SetWords(texts.subspan(ChoiceTextsAt, ChoiceWords.size()), ChoiceWords);
    SetWords(texts.last(std::size(RetryWords)), RetryWords);
}

void TutorialStage::InitTutorial() {
    InGameData& run = Run();
    run.SetTutorialBooster(false);
    // The factor is multiplied in, not set: a second call on the same run would make it 9 times
    // the original value.
    run.boosterMultipleValue *= 3.0f;
    // Both managers' own spawning is switched off; the chapters ask for units and enemies
    // themselves when they need them.
    if (rescueManager) rescueManager->SetIsCreateUnit(false);
    if (enemyManager) enemyManager->SetIsCreateMonster(false);
    if (pausePopup && !pausePopup->btns.empty()) Show(pausePopup->btns[0], false);
    Show(dashGauge, false);
    Show(dashBtn, false);
    if (inputManager) inputManager->touchType = TouchType::DirectOne;
    isTutorial = true;
    if (eventBtn) eventBtn->onClick.AddListener([this] { EventBtn(); });
    LogTutorialEvent(ChapterName(tutorialIndex));
}

void TutorialStage::Update() {
    if (!isTutorial) return;
    // While a dialogue runs, neither the chapter nor the restart check is reached, and the chapter
    // wait does not grow.
    if (!gameEvent.eventEnd) {
        gameEvent.EventUpdate();
        return;
    }
    waitDelay += engine::Time::deltaTime();
    if (waitDelay > ChapterWait && !Squad().empty()) CheckTutorialProgress();
    ReStartCheck();
}

void TutorialStage::CheckTutorialProgress() {
    // After the last line eventEnd is already true, but the clock stands until the closing press.
    // This test is what holds the chapter back in between, and also while a restart fade is still
    // raising the time scale.
    if (MyTime::TimeScale() != 1.0f) return;
    switch (tutorialIndex) {
    case Chapter::TouchMove:
        TouchMove_Tutorial();
        break;
    case Chapter::RescuePlayer:
        Rescue_Tutorial();
        break;
    case Chapter::ChoiceInputTypeAndDash:
        ChoiceInputTypeAndDash_Tutorial();
        break;
    case Chapter::KillBoss:
        KillBoss_Tutorial();
        break;
    case Chapter::Clear:
        Clear_Tutorial();
        break;
    }
}

// Serves both the button's click and LoadDialogue. In the typing state the time scale tells the
// two apart: a running clock means a dialogue is to be opened, a stopped one means the player
// pressed during a line.
void TutorialStage::EventBtn() {
    switch (gameEvent.isNext) {
    case Event::Typing:
        if (MyTime::TimeScale() != 0.0f) {
            // A chapter has just loaded its dialogue: the battle holds while it runs.
            SquadInvincible(true);
            Run().SetBooster(false);
            Run().isDash = false;
            MyTime::SetTimeZero();
            gameEvent.eventEnd = false;
            Show(eventBtn, true);
        } else {
            // The press completes the line. While the state stays at Advance, further presses fall
            // through to the default case and do nothing.
            gameEvent.CompleteText();
            gameEvent.isNext = Event::Advance;
        }
        break;
    case Event::Waiting:
        // With lines left, the press only asks for the next one; the code below the test runs for
        // the press after the last line.
        if (!gameEvent.eventEnd) {
            gameEvent.isNext = Event::Advance;
            break;
        }
        // After the last line the battle goes on.
        SquadInvincible(false);
        Run().isDash = true;
        if (tutorialPopupText) tutorialPopupText->text.clear();
        Show(tutorialEventTrigger, true);
        MyTime::SetTimeOne();
        Show(eventBtn, false);
        break;
    default:
        break;
    }
}

void TutorialStage::ReStartTutorial() {
    isTutorial = true;
    // The clock must run before the fade starts: ReStartFade remembers the time scale it finds and
    // restores it at its end, and a remembered 0 would hold the chapters for good.
    MyTime::SetTimeOne();
    Show(reStartPopup, false);
    StartCoroutine(ReStartFade());
}

void TutorialStage::CloseTutorialGuide() {
    TutorialDrill::CloseTutorialGuide();
    Show(tutorialEventTrigger, false);
}

void TutorialStage::CompleteTutorial() {
    TutorialCompletion::CompleteTutorial();
}

// ---- The chapters ----

void TutorialStage::TouchMove_Tutorial() {
    DragDrill();
}

void TutorialStage::DragDrillDone() {
    Show(Tips[0], false);
    Finish(Chapter::RescuePlayer);
    // The squad has held its fire until now.
    for (const engine::Ref<Player>& unit : Squad())
        if (unit) unit->onceAttack = false;
}

void TutorialStage::Rescue_Tutorial() {
    switch (isTutoPlaying) {
    case 0:
        LoadDialogue(0);
        isTutoPlaying = 1;
        break;
    case 1:
        Show(tutorialEventTrigger, true);
        Instruction("Tutorial_10");
        isTutoPlaying = 2;
        // The first rescue comes at once.
        delay = 4.0f;
        break;
    case 2:
        // The chapter ends as soon as the squad has three members. Until then another unit to
        // rescue is created each time the timer passes RescueInterval.
        if (Squad().size() > 2) {
            CloseTutorialGuide();
            Show(complete, true);
            Show(tutorialPopup, false);
            if (rescueManager) rescueManager->SetIsCreateUnit(false);
            Finish(Chapter::ChoiceInputTypeAndDash);
            break;
        }
        delay += engine::Time::deltaTime();
        if (delay > RescueInterval) {
            if (rescueManager) rescueManager->CreateTutorialUnit(RescueHeight);
            delay = 0.0f;
        }
        break;
    default:
        break;
    }
}

// Step 0 opens the dialogue, steps 1 to 6 belong to ControlDrill, and step 7 waits for the trap to
// come down. A restart enters again at step 7, so the choice and the drills are not repeated.
void TutorialStage::ChoiceInputTypeAndDash_Tutorial() {
    if (isTutoPlaying == 0) {
        LoadDialogue(4);
        isTutoPlaying = ChoiceStep;
    } else if (isTutoPlaying < DrillsDoneStep) {
        ControlDrill();
    } else if (isTutoPlaying == DrillsDoneStep && traps[3] && traps[3]->transform()->position().y < ObstacleEnd) {
        Show(Tips[4], false);
        Show(traps[3], false);
        tutorialIndex = Chapter::KillBoss;
        isTutoPlaying = 0;
        LogTutorialEvent(ChapterName(Chapter::KillBoss));
        waitDelay = 0.0f;
        Show(complete, true);
    }
}

void TutorialStage::ShowTouchLayer() {
    Show(tutorialEventTrigger, true);
}

void TutorialStage::DrillShown() {
    // Setting the wait back keeps Update from advancing the drill until ChapterWait has passed
    // again, so the player has that long to take in the new instruction.
    waitDelay = 0.0f;
}

// The obstacle run follows the drills.
void TutorialStage::DashDrillDone() {
    Show(Tips[0], true);
    Show(Tips[4], true);
    if (traps[3]) {
        // The trap is placed before it is shown and before step 7 begins; left below ObstacleEnd
        // from earlier, it would end the chapter at the next check.
        traps[3]->transform()->SetPosition(ObstacleStart);
        traps[3]->SetActive(true);
    }
    if (enemyManager) enemyManager->StopAllCoroutines();
    isTutoPlaying = DrillsDoneStep;
}

void TutorialStage::KillBoss_Tutorial() {
    if (isTutoPlaying == 0) {
        // Step 0 does nothing while the run already counts a boss as created, so ResetChapter has
        // to clear this flag before the chapter can start over.
        if (Run().isCreateBoss) return;
        if (auto* squad = SceneLink<PlayerManager>::Find()) squad->SetPlayerSkilleUse(true);
        Run().isSkille = true;
        LoadDialogue(6);
        isTutoPlaying = 1;
        if (enemyManager) {
            for (int kind : WaveKinds)
                enemyManager->TutorialCreateMonster(kind, WaveInterval, WaveCount);
            enemyManager->SpawnEnemy(BossKind, BossPoint);
        }
        if (inGameUI && !inGameUI->uiObjs.empty()) Show(inGameUI->uiObjs[0], true);
        if (stageManager) stageManager->SetTutorial();
        // Leaving here keeps the health test below out of the call that has only just spawned the
        // boss.
        return;
    }
    if (isTutoPlaying != 1) return;
    // Units to rescue keep coming during the boss fight, here without a limit on the squad's size.
    delay += engine::Time::deltaTime();
    if (delay > RescueInterval) {
        if (rescueManager) rescueManager->CreateTutorialUnit(RescueHeight);
        delay = 0.0f;
    }
    if (stageManager && stageManager->EnemyHp() <= 0.0f) Finish(Chapter::Clear);
}

void TutorialStage::Clear_Tutorial() {
    switch (isTutoPlaying) {
    case 0:
        LoadDialogue(7);
        isTutoPlaying = 1;
        Show(fadeLightImage, true);
        break;
    case 1: {
        const float frameTime = engine::Time::deltaTime();
        // The timer and the light's scale grow by the same amount, 0.5 a frame at 60 frames a
        // second, so counted from 0 the limit of 30 is reached after one second.
        delay += frameTime * LightGrowth;
        if (fadeLightImage)
            fadeLightImage->SetLocalScale(fadeLightImage->localScale() + Vector3::one * (frameTime * LightGrowth));
        if (delay >= LightGrowth) isTutoPlaying = 2;
        break;
    }
    case 2:
        MyTime::SetTimeOne();
        CompleteTutorial();
        // Step 3 has no case of its own, so completion is reported once and later calls do
        // nothing.
        isTutoPlaying = 3;
        break;
    default:
        break;
    }
}

// Clearing the wait makes the next chapter's first step come only after ChapterWait. The event
// logged carries the name of the chapter being entered, not of the one just finished.
void TutorialStage::Finish(TutorialChapterName next) {
    isTutoPlaying = 0;
    waitDelay = 0.0f;
    Show(complete, true);
    tutorialIndex = next;
    LogTutorialEvent(ChapterName(next));
}

void TutorialStage::LoadDialogue(int chapter) {
    const Event::Lines* lines = Event::StoryLines(StageType::Tutorial, chapter);
    // Without lines the clock is not stopped and no dialogue opens. The calling chapter sets its
    // next step regardless, so the tutorial goes on without the text.
    if (!lines) {
        engine::Debug::LogError("TutorialScene: the story table EventInfo has no tutorial dialogue " +
                                std::to_string(chapter));
        return;
    }
    // The lines must be in place before EventBtn opens them. Chapters run only at time scale 1, so
    // that call takes the opening branch.
    gameEvent.SetEventInfo(*lines);
    EventBtn();
}

// ---- The restart after a wipe ----

void TutorialStage::ReStartCheck() {
    // The isagain flag stays set from the wipe to the end of the fade, so the squad, still empty,
    // does not open the popup a second time.
    if (!Squad().empty() || isagain) return;
    isagain = true;
    isTutorial = false;
    // The rescue chapter resumes at its wait for units, past its dialogue and instruction. For the
    // choice and boss chapters ResetChapter replaces this step.
    isTutoPlaying = 2;
    MyTime::SetTimeZero();
    Show(reStartPopup, true);
}

engine::Routine TutorialStage::ReStartFade() {
    const float remembered = MyTime::TimeScale();
    if (fadeImage) {
        fadeImage->color = {0.0f, 0.0f, 0.0f, 0.0f};
        fadeImage->gameObject()->SetActive(true);
    }
    ResetChapter();
    // Two seconds to black while the game clock climbs to full speed, one second held, two back.
    co_await StartCoroutine(Fade(true));
    MyTime::SetTimeOne();
    for (float t = 0.0f; t <= 1.0f;) {
        t += engine::Time::deltaTime() * MyTime::TimeScale();
        co_await engine::NextFrame{};
    }
    co_await StartCoroutine(Fade(false));
    Show(fadeImage, false);
    if (stageManager) stageManager->FiveResurrection();
    // Released only after the resurrection call; released earlier, an empty squad would open the
    // restart popup again at the next check.
    isagain = false;
    waitDelay = 0.0f;
    MyTime::SetTimeScale(remembered);
}

engine::Routine TutorialStage::Fade(bool toBlack) {
    for (float t = 0.0f; t <= 1.0f;) {
        MyTime::SetTimeScale(engine::Mathf::Clamp(MyTime::TimeScale() + engine::Time::deltaTime(), 0.0f, 1.0f));
        // Half the scaled frame time is added, so at full speed t needs two seconds to reach 1.
        // The last step may overshoot, which is why alpha is clamped.
        t += engine::Time::deltaTime() * MyTime::TimeScale() * 0.5f;
        const float alpha = engine::Mathf::Clamp01(t);
        if (fadeImage) fadeImage->color = {0.0f, 0.0f, 0.0f, toBlack ? alpha : 1.0f - alpha};
        co_await engine::NextFrame{};
    }
}

void TutorialStage::ResetChapter() {
    if (tutorialIndex == Chapter::ChoiceInputTypeAndDash) {
        if (traps[3]) {
            traps[3]->transform()->SetPosition(ObstacleAgain);
            traps[3]->SetActive(true);
        }
        isTutoPlaying = 7;
    } else if (tutorialIndex == Chapter::KillBoss) {
        Run().isCreateBoss = false;
        // SetDie takes the enemy out of the list: walk a copy.
        for (const engine::Ref<Enemy>& enemy : std::vector(UnitManager::Instance().enemys))
            if (enemy && !enemy->die) enemy->SetDie();
        // Back at step 0 the boss chapter plays its dialogue and orders its waves and boss anew,
        // so the enemies left over and the enemy manager's coroutines are ended here first.
        isTutoPlaying = 0;
        if (enemyManager) enemyManager->StopAllCoroutines();
    }
}

// ---- Helpers ----

void TutorialStage::SquadInvincible(bool on) {
    // Covers the units in the squad at the time of the call. EventBtn switches it on when a
    // dialogue opens and off when it closes.
    for (const engine::Ref<Player>& unit : Squad())
        if (unit) unit->specialInvincible = on;
}
