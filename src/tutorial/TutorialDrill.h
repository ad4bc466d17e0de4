#pragma once

#include "common/GlobalData.h"
#include "common/TouchType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Animator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <array>
#include <span>
#include <string>

class CountDownText;
class InputManager;

// The control drills that the scripted first battle and the first campaign stage share: the
// one-second drag drill, then the choice of the one- or two-hand control scheme with its move drill
// in the band below the squad's start line and its dash drill in the band above it. Each drill
// shows an instruction, highlights and hint animations and waits for a drag held for a second
// without lifting (the hold timer). What each owner does around the drills (its touch layer, its
// chapter wait, what follows a drill) it adds through the hooks.
class TutorialDrill : public engine::Component {
public:
    // The chapters of the scripted first battle; their names also name the analytics events.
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
    // The steps of the control chapter that the drills run.
    static constexpr int ChoiceStep = 1, WaitChoiceStep = 2, SchemeStep = 3, MoveStep = 4, DashStartStep = 5,
                         DashStep = 6, DrillsDoneStep = 7;

    // A fixed text: its word table and key.
    struct Word {
        GlobalData::WORDNAME table;
        const char* key;
    };
    // The texts of the choice panel: its title and subtitle, the two schemes' names and texts, and
    // their two "Choice" buttons.
    static constexpr std::array<Word, 8> ChoiceWords{{
        {GlobalData::WORDNAME::TutorialText, "SelectInput"},
        {GlobalData::WORDNAME::TutorialText, "ChangeInput"},
        {GlobalData::WORDNAME::WordUI, "Controller1"},
        {GlobalData::WORDNAME::WordUI, "Controller0"},
        {GlobalData::WORDNAME::TutorialText, "TwoHandControl"},
        {GlobalData::WORDNAME::TutorialText, "OneHandControl"},
        {GlobalData::WORDNAME::WordUI, "Choice"},
        {GlobalData::WORDNAME::WordUI, "Choice"},
    }};

    TutorialChapterName tutorialIndex = TutorialChapterName::TouchMove;
    int isTutoPlaying = 0;

    // ---- Scene-wired ----
    engine::Ref<engine::GameObject> tutorialPopup;
    engine::Ref<engine::Text> tutorialPopupText;
    engine::Ref<engine::GameObject> complete;
    // Hint animators: the control hint, the area hint, the dash button hint.
    std::array<engine::Ref<engine::Animator>, 3> tutorialGuideObjects;
    // Drag areas of the lower and the upper band.
    std::array<engine::Ref<engine::RectTransform>, 2> triggerObjects;
    // Highlights of the lower band, the upper band, and the upper band of the one-hand dash.
    std::array<engine::Ref<engine::RectTransform>, 3> popupObjects;
    engine::Ref<engine::GameObject> tutorialControllerChoiceObject;
    engine::Ref<CountDownText> countDown;
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::GameObject> dashGauge;
    engine::Ref<engine::GameObject> dashBtn;

    // Drag events of the drag areas: the hold timer shows while the drag counts for the running
    // drill and hides when it does not or when the finger lifts.
    void OnDrag(engine::PointerEventData& eventData);
    void EndDrag(engine::PointerEventData& eventData);
    // A button of the choice panel: the scheme applied, the touch controller re-centred, the scheme
    // saved under "TouchType" and the panel hidden.
    void ChangeTouchType(int touchType);
    // Hides the instruction panel (playing "ClosePopup") and every hint animator.
    virtual void CloseTutorialGuide();
    static void OpenPopupText(engine::GameObject* obj);
    static void ClosePopupText(engine::GameObject* obj);

protected:
    // The drag drill: its instruction and hand hint, then a one-second hold.
    void DragDrill();
    // The control chapter from the choice (step 1) to the end of the dash drill (step 7).
    void ControlDrill();

    // ---- What the owner adds ----
    virtual void ShowTouchLayer() {}
    // A drill's instruction has just shown.
    virtual void DrillShown() {}
    virtual void DragDrillDone() = 0;
    // The dash drill is over and its elements are hidden.
    virtual void DashDrillDone() = 0;

    // Fills texts[i] with the word of words[i] in the current language.
    static void SetWords(std::span<const engine::Ref<engine::Text>> texts, std::span<const Word> words);
    static void LogTutorialEvent(const std::string& name, TouchType touchType = TouchType::PC);
    void Instruction(const char* key);
    void Hint(int index, TutorialAniName state, bool atOrigin = true);
    void ShowDragAreas(bool shown);
    // Splits the canvas at the squad's start line: the lower band for the move drill, the upper one
    // for the dash drill.
    void SplitCanvas();

    template <class T> static void Show(const engine::Ref<T>& object, bool shown) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            if (object) object->SetActive(shown);
        } else {
            if (object) object->gameObject()->SetActive(shown);
        }
    }

private:
    float DashBoundary() const;
    bool HoldShown() const;
    void ShowHold(bool shown);
};
