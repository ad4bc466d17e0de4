#include "tutorial/TutorialStage.h"

#include "battle/CameraSetting.h"
#include "battle/Enemy.h"
#include "battle/EnemyManager.h"
#include "battle/InGameData.h"
#include "battle/InGameUI.h"
#include "battle/InputManager.h"
#include "battle/InputTouch.h"
#include "battle/PausePopup.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "battle/SceneLink.h"
#include "battle/StageManager.h"
#include "battle/UnitManager.h"
#include "battle/attack/RescueManager.h"
#include "common/BaseSave.h"
#include "common/DataManager.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "network/FirebaseManager.h"
#include "network/TutorialCompletion.h"
#include "tutorial/CountDownText.h"
#include "ui/SoundSystem.h"

#include <algorithm>

namespace {

using Chapter = TutorialStage::TutorialChapterName;
using engine::Vector2;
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

// The fixed texts: the table and the key of each.
constexpr struct {
    GlobalData::WORDNAME table;
    const char* key;
} FixedTexts[TutorialStage::TextCount]{
    {GlobalData::WORDNAME::TutorialText, "Tutorial_11"},   {GlobalData::WORDNAME::TutorialText, "Tutorial_12"},
    {GlobalData::WORDNAME::TutorialText, "Tutorial_13"},   {GlobalData::WORDNAME::TutorialText, "Tutorial_14"},
    {GlobalData::WORDNAME::TutorialText, "Tutorial_15"},   {GlobalData::WORDNAME::TutorialText, "Tutorial_16"},
    {GlobalData::WORDNAME::WordUI, "Controller0"},         {GlobalData::WORDNAME::WordUI, "Controller1"},
    {GlobalData::WORDNAME::WordUI, "Tip"},                 {GlobalData::WORDNAME::TutorialText, "SelectInput"},
    {GlobalData::WORDNAME::TutorialText, "ChangeInput"},   {GlobalData::WORDNAME::WordUI, "Controller1"},
    {GlobalData::WORDNAME::WordUI, "Controller0"},         {GlobalData::WORDNAME::TutorialText, "TwoHandControl"},
    {GlobalData::WORDNAME::TutorialText, "OneHandControl"}, {GlobalData::WORDNAME::WordUI, "Choice"},
    {GlobalData::WORDNAME::WordUI, "Choice"},              {GlobalData::WORDNAME::WordUI, "TutorialRetry"},
    {GlobalData::WORDNAME::WordUI, "Yes"},
};

// The boss chapter: two kinds of enemies, one every 3 s, 50 of each, and the boss kind 31.
constexpr int WaveKinds[] = {0, 1};
constexpr float WaveInterval = 3.0f;
constexpr int WaveCount = 50;
constexpr int BossKind = 31;
constexpr Vector3 BossPoint{0.0f, 10.0f, 0.0f};
constexpr Vector3 ObstacleStart{0.0f, 10.0f, 0.0f};
constexpr Vector3 ObstacleAgain{0.0f, 20.0f, 0.0f};
// The closing light grows by 30 a second until its timer reaches 30.
constexpr float LightGrowth = 30.0f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T> void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

InGameData& Run() {
    return InGameData::Instance();
}

std::vector<engine::Ref<Player>>& Squad() {
    return UnitManager::Instance().players;
}

} // namespace

std::string TutorialStage::ChapterName(TutorialChapterName chapter) {
    for (const auto& entry : ChapterNames)
        if (entry.chapter == chapter) return entry.name;
    return std::to_string(static_cast<int>(chapter));
}

void TutorialStage::Start() {
    if (!rescueManager) rescueManager = SceneLink<RescueManager>::Find();
    if (!enemyManager) enemyManager = SceneLink<EnemyManager>::Find();
    if (!stageManager) stageManager = SceneLink<StageManager>::Find();
    if (!pausePopup) pausePopup = SceneLink<PausePopup>::Find();
    if (!inGameUI) inGameUI = SceneLink<InGameUI>::Find();
    if (!inputManager) inputManager = SceneLink<InputManager>::Find();
    SoundSystem::Instance().SetBgm("battle" + std::to_string(engine::Random::Range(1, 3)));
    gameEvent.eventEnd = true;
    SetLanguage();
    InitTutorial();
    MyTime::SetTimeReset();
}

void TutorialStage::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    for (std::size_t i = 0; i < tutorialTexts.size(); ++i)
        if (engine::Text* text = tutorialTexts[i].get()) text->text = words.GetWord(FixedTexts[i].table, FixedTexts[i].key);
}

void TutorialStage::InitTutorial() {
    InGameData& run = Run();
    run.SetTutorialBooster(false);
    run.boosterMultipleValue *= 3.0f;
    if (rescueManager) rescueManager->SetIsCreateUnit(false);
    if (enemyManager) enemyManager->SetIsCreateMonster(false);
    if (pausePopup && !pausePopup->btns.empty()) Show(pausePopup->btns[0], false);
    Show(dashGauge, false);
    Show(dashBtn, false);
    if (inputManager) inputManager->touchType = TouchType::DirectOne;
    isTutorial = true;
    if (eventBtn) eventBtn->onClick.AddListener([this] { EventBtn(); });
    LogChapter(ChapterName(tutorialIndex));
}

void TutorialStage::Update() {
    if (!isTutorial) return;
    if (!gameEvent.eventEnd) {
        gameEvent.EventUpdate();
        return;
    }
    waitDelay += engine::Time::deltaTime();
    if (waitDelay > ChapterWait && !Squad().empty()) CheckTutorialProgress();
    ReStartCheck();
}

void TutorialStage::CheckTutorialProgress() {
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
            gameEvent.CompleteText();
            gameEvent.isNext = Event::Advance;
        }
        break;
    case Event::Waiting:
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

void TutorialStage::OnDrag(engine::PointerEventData&) {
    if (!countDown) return;
    switch (tutorialIndex) {
    case Chapter::TouchMove:
        if (!countDown->gameObject()->activeSelf()) countDown->gameObject()->SetActive(true);
        break;
    case Chapter::ChoiceInputTypeAndDash:
        if (isTutoPlaying == 4) {
            // The move drill: a drag from the lower band.
            const bool lower = TouchAtOrBelowBoundary(1);
            if (lower && !countDown->gameObject()->activeSelf()) countDown->gameObject()->SetActive(true);
            if (!lower) countDown->gameObject()->SetActive(false);
        } else if (isTutoPlaying == 6) {
            // The dash drill: either of the first two fingers in the upper band.
            const InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
            const float boundary = touch ? touch->BoosterLimitYpos() : 0.0f;
            bool upper = false;
            for (int i = 0; i < std::min(2, engine::Input::touchCount()); ++i)
                upper = upper || engine::Input::GetTouch(i).position.y >= boundary;
            if (upper && !countDown->gameObject()->activeSelf()) countDown->gameObject()->SetActive(true);
            if (!upper) countDown->gameObject()->SetActive(false);
        }
        break;
    default:
        break;
    }
}

void TutorialStage::EndDrag(engine::PointerEventData& eventData) {
    if (!countDown) return;
    if (tutorialIndex == Chapter::ChoiceInputTypeAndDash && (isTutoPlaying == 4 || isTutoPlaying == 6)) {
        const engine::RectTransform* area = triggerObjects[isTutoPlaying == 4 ? 0 : 1].get();
        if (area && engine::RectTransformUtility::RectangleContainsScreenPoint(*area, eventData.position, nullptr))
            Run().boosterAlluseTime = 0.0f;
    }
    countDown->gameObject()->SetActive(false);
}

bool TutorialStage::TouchAtOrBelowBoundary(int touches) const {
    const InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
    const float boundary = touch ? touch->BoosterLimitYpos() : 0.0f;
    return engine::Input::touchCount() >= touches && engine::Input::GetTouch(0).position.y <= boundary;
}

void TutorialStage::ChangeTouchType(int touchType) {
    if (inputManager) {
        inputManager->SetTouchType(static_cast<TouchType>(touchType));
        if (InputTouch* touch = inputManager->GetInputTouch()) touch->ChangeInput();
    }
    BaseSave::SaveBinary(InputManager::TouchTypeSave, touchType);
    Show(tutorialControllerChoiceObject, false);
}

void TutorialStage::ReStartTutorial() {
    isTutorial = true;
    MyTime::SetTimeOne();
    Show(reStartPopup, false);
    StartCoroutine(ReStartFade());
}

void TutorialStage::CloseTutorialGuide() {
    Show(tutorialPopup, false);
    Show(tutorialEventTrigger, false);
    for (const engine::Ref<engine::Animator>& hint : tutorialGuideObjects)
        Show(hint, false);
    if (tutorialPopup) ClosePopupText(tutorialPopup.get());
}

void TutorialStage::OpenPopupText(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    if (auto* clip = obj->GetComponent<engine::Animation>()) clip->Play("OpenPopup");
}

void TutorialStage::ClosePopupText(engine::GameObject* obj) {
    if (!obj) return;
    if (auto* clip = obj->GetComponent<engine::Animation>()) clip->Play("ClosePopup");
}

void TutorialStage::CompleteTutorial() {
    TutorialCompletion::CompleteTutorial();
}

// ---- The chapters ----

void TutorialStage::TouchMove_Tutorial() {
    if (isTutoPlaying == 0) {
        if (countDown) countDown->SetCount();
        Show(triggerObjects[0], true);
        Show(tutorialEventTrigger, true);
        Instruction("Tutorial_0");
        OpenPopupText(tutorialPopup.get());
        Hint(0, TutorialAniName::Hand);
        isTutoPlaying = 1;
    } else if (isTutoPlaying == 1 && countDown && countDown->count <= 0.0f) {
        Show(Tips[0], false);
        Show(countDown, false);
        Show(triggerObjects[0], false);
        Show(tutorialGuideObjects[0], false);
        CloseTutorialGuide();
        Finish(Chapter::RescuePlayer);
        for (const engine::Ref<Player>& unit : Squad())
            if (unit) unit->onceAttack = false;
    }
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

void TutorialStage::ChoiceInputTypeAndDash_Tutorial() {
    InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
    const TouchType scheme = inputManager ? inputManager->touchType : TouchType::DirectOne;
    const bool twoHands = scheme == TouchType::DirectTwo;
    switch (isTutoPlaying) {
    case 0:
        LoadDialogue(4);
        isTutoPlaying = 1;
        break;
    case 1:
        Show(tutorialEventTrigger, true);
        Show(tutorialControllerChoiceObject, true);
        Instruction("Tutorial_2");
        OpenPopupText(tutorialPopup.get());
        isTutoPlaying = 2;
        break;
    case 2:
        if (tutorialControllerChoiceObject && tutorialControllerChoiceObject->activeSelf()) break;
        if (touch) Show(touch->dashCutlineObj, false);
        SplitCanvas();
        isTutoPlaying = 3;
        break;
    case 3:
        if (scheme == TouchType::DirectTwo || scheme == TouchType::DirectOne) {
            waitDelay = 0.0f;
            if (countDown) countDown->SetCount();
            Show(tutorialEventTrigger, true);
            Instruction(twoHands ? "Tutorial_3" : "Tutorial_5");
            OpenPopupText(tutorialPopup.get());
            Show(popupObjects[0], true);
            Hint(0, twoHands ? TutorialAniName::ControlsTwoHandsPopup : TutorialAniName::ControlsOneHandPopup);
            Hint(1, TutorialAniName::AreaTwoHandsMove);
            if (!twoHands && touch) Show(touch->dashCutlineObj, true);
            isTutoPlaying = 4;
            ShowDragAreas(true);
        }
        LogChapter("DashControlSelected");
        break;
    case 4:
        if (!countDown || countDown->count > 0.0f) break;
        Show(tutorialGuideObjects[1], false);
        Show(popupObjects[0], false);
        Show(complete, true);
        isTutoPlaying = 5;
        break;
    case 5:
        Show(dashGauge, true);
        if (twoHands) Show(dashBtn, true);
        waitDelay = 0.0f;
        if (countDown) countDown->SetCount();
        Run().boostergauge = Run().maxBoostergauge;
        Run().SetTutorialBooster(true);
        Instruction(twoHands ? "Tutorial_4" : "Tutorial_6");
        if (twoHands) {
            Show(popupObjects[1], true);
            Hint(1, TutorialAniName::AreaTwoHandsMove, false);
            Hint(2, TutorialAniName::AreaTwoHandsDashBtn);
        } else {
            Hint(1, TutorialAniName::AreaOneHandDash, false);
            Show(popupObjects[2], true);
        }
        isTutoPlaying = 6;
        break;
    case 6:
        if (!countDown || countDown->count > 0.0f) break;
        Show(tutorialPopup, false);
        for (const engine::Ref<engine::RectTransform>& highlight : popupObjects)
            Show(highlight, false);
        for (const engine::Ref<engine::Animator>& hint : tutorialGuideObjects)
            Show(hint, false);
        Show(complete, true);
        ShowDragAreas(false);
        Show(Tips[0], true);
        Show(Tips[4], true);
        if (traps[3]) {
            traps[3]->transform()->SetPosition(ObstacleStart);
            traps[3]->SetActive(true);
        }
        if (enemyManager) enemyManager->StopAllCoroutines();
        isTutoPlaying = 7;
        break;
    case 7:
        if (!traps[3] || traps[3]->transform()->position().y >= ObstacleEnd) break;
        Show(Tips[4], false);
        Show(traps[3], false);
        tutorialIndex = Chapter::KillBoss;
        isTutoPlaying = 0;
        LogChapter(ChapterName(Chapter::KillBoss));
        waitDelay = 0.0f;
        Show(complete, true);
        break;
    default:
        break;
    }
}

void TutorialStage::KillBoss_Tutorial() {
    if (isTutoPlaying == 0) {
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
        return;
    }
    if (isTutoPlaying != 1) return;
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
        delay += frameTime * LightGrowth;
        if (fadeLightImage)
            fadeLightImage->SetLocalScale(fadeLightImage->localScale() + Vector3::one * (frameTime * LightGrowth));
        if (delay >= LightGrowth) isTutoPlaying = 2;
        break;
    }
    case 2:
        MyTime::SetTimeOne();
        CompleteTutorial();
        isTutoPlaying = 3;
        break;
    default:
        break;
    }
}

void TutorialStage::Finish(TutorialChapterName next) {
    isTutoPlaying = 0;
    waitDelay = 0.0f;
    Show(complete, true);
    tutorialIndex = next;
    LogChapter(ChapterName(next));
}

void TutorialStage::LoadDialogue(int chapter) {
    const auto& stories = DataManager::Instance().eventInfos;
    const Event::Lines* lines = nullptr;
    if (stories) {
        if (const auto kind = stories->find(StageType::Tutorial); kind != stories->end()) {
            if (const auto found = kind->second.find(chapter); found != kind->second.end()) lines = &found->second;
        }
    }
    if (!lines) {
        engine::Debug::LogError("TutorialScene: the story table EventInfo has no tutorial dialogue " +
                                std::to_string(chapter));
        return;
    }
    gameEvent.SetEventInfo(*lines);
    EventBtn();
}

// ---- The restart after a wipe ----

void TutorialStage::ReStartCheck() {
    if (!Squad().empty() || isagain) return;
    isagain = true;
    isTutorial = false;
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
    isagain = false;
    waitDelay = 0.0f;
    MyTime::SetTimeScale(remembered);
}

engine::Routine TutorialStage::Fade(bool toBlack) {
    for (float t = 0.0f; t <= 1.0f;) {
        MyTime::SetTimeScale(engine::Mathf::Clamp(MyTime::TimeScale() + engine::Time::deltaTime(), 0.0f, 1.0f));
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
        isTutoPlaying = 0;
        if (enemyManager) enemyManager->StopAllCoroutines();
    }
}

// ---- Helpers ----

void TutorialStage::Instruction(const char* key) {
    if (tutorialPopupText)
        tutorialPopupText->text = GlobalData::Instance().GetWord(GlobalData::WORDNAME::TutorialText, key);
}

void TutorialStage::Hint(int index, TutorialAniName state, bool atOrigin) {
    engine::Animator* hint = tutorialGuideObjects[static_cast<std::size_t>(index)].get();
    if (!hint) return;
    if (atOrigin)
        if (auto* rect = hint->gameObject()->rectTransform()) rect->SetAnchoredPosition({0.0f, 0.0f});
    hint->gameObject()->SetActive(true);
    hint->Play(tutorialAniNames[static_cast<std::size_t>(state)]);
}

void TutorialStage::ShowDragAreas(bool shown) {
    for (const engine::Ref<engine::RectTransform>& area : triggerObjects)
        Show(area, shown);
}

void TutorialStage::SplitCanvas() {
    const CameraSetting* camera = SceneLink<CameraSetting>::Find();
    if (!canvas || !camera) return;
    const Vector2 size = canvas->rect().size();
    const float b = camera->unitStartWorldScreenPositions.y / static_cast<float>(engine::Screen::height()) * size.y;
    const auto place = [](engine::RectTransform* rect, Vector2 sizeDelta, Vector2 position) {
        if (!rect) return;
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
    };
    const Vector2 lowerSize{size.x, b}, upperSize{size.x, size.y - b};
    const Vector2 lowerAt{0.0f, (size.y - b) * -0.5f}, upperAt{0.0f, b * 0.5f};
    place(popupObjects[0].get(), lowerSize, lowerAt);
    place(popupObjects[1].get(), upperSize, upperAt);
    place(popupObjects[2].get(), upperSize, upperAt);
    place(triggerObjects[0].get(), lowerSize, lowerAt);
    place(triggerObjects[1].get(), upperSize, upperAt);
}

void TutorialStage::SquadInvincible(bool on) {
    for (const engine::Ref<Player>& unit : Squad())
        if (unit) unit->specialInvincible = on;
}

void TutorialStage::LogChapter(const std::string& name) const {
    const TouchType scheme = inputManager && name == "DashControlSelected" ? inputManager->touchType : TouchType::PC;
    if (auto* front = engine::FindObjectOfType<FirebaseManager>()) front->TryLogTutorialEvent(name, scheme);
}
