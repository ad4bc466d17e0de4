/*
 * Runs the control drills as a step machine over isTutoPlaying. A subclass calls DragDrill or
 * ControlDrill repeatedly, and a call handles at most one step: it sets a drill up, or tests
 * whether its countdown has reached zero. The input side works through the same countDown: OnDrag
 * shows it while the fingers are where the drill wants them, and EndDrag hides it, so a hold must
 * last to be counted. DragDrillDone and DashDrillDone hand control back to the subclass when a
 * drill is complete.
 */
#include "tutorial/TutorialDrill.h"

#include "battle/core/SceneLink.h"
#include "battle/field/CameraSetting.h"
#include "battle/flow/InGameData.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "common/BaseSave.h"
#include "common/GlobalData.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "login/FirebaseManager.h"
#include "tutorial/CountDownText.h"

#include <algorithm>

namespace {

using engine::Vector2;
using Chapter = TutorialDrill::TutorialChapterName;
using Ani = TutorialDrill::TutorialAniName;

} // namespace

// ---- The drag drill ----

void TutorialDrill::DragDrill() {
    // Step 0 sets the drill up once and step 1 only waits, so the popup and hint are not restarted
    // on later calls. Without a countDown the drill stays in step 1.
    if (isTutoPlaying == 0) {
        if (countDown) countDown->SetCount();
        Show(triggerObjects[0], true);
        ShowTouchLayer();
        Instruction("Tutorial_0");
        OpenPopupText(tutorialPopup.get());
        Hint(0, Ani::Hand);
        isTutoPlaying = 1;
    } else if (isTutoPlaying == 1 && countDown && countDown->count <= 0.0f) {
        Show(countDown, false);
        Show(triggerObjects[0], false);
        Show(tutorialGuideObjects[0], false);
        CloseTutorialGuide();
        // Called last because the subclass moves the state on here: HelperTutorial resets
        // isTutoPlaying to 0 and changes tutorialIndex, so its next Update goes to ControlDrill.
        DragDrillDone();
    }
}

// ---- The choice, the move drill and the dash drill ----

void TutorialDrill::ControlDrill() {
    InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
    // Read again on every call, since ChangeTouchType can change the scheme between two steps.
    // DirectOne stands in when there is no input manager.
    const TouchType scheme = inputManager ? inputManager->touchType : TouchType::DirectOne;
    const bool twoHands = scheme == TouchType::DirectTwo;
    switch (isTutoPlaying) {
    case ChoiceStep:
        ShowTouchLayer();
        Show(tutorialControllerChoiceObject, true);
        Instruction("Tutorial_2");
        OpenPopupText(tutorialPopup.get());
        isTutoPlaying = WaitChoiceStep;
        break;
    case WaitChoiceStep:
        // ChangeTouchType hides this panel after it has set the scheme, so a hidden panel means
        // the choice is settled. A missing panel counts as chosen too.
        if (tutorialControllerChoiceObject && tutorialControllerChoiceObject->activeSelf()) break;
        if (touch) Show(touch->dashCutlineObj, false);
        // Sizes the highlights and drag areas before SchemeStep first shows them.
        SplitCanvas();
        isTutoPlaying = SchemeStep;
        break;
    case SchemeStep:
        // Only the two offered schemes have drills; any other keeps the drill waiting here.
        if (twoHands || scheme == TouchType::DirectOne) {
            DrillShown();
            if (countDown) countDown->SetCount();
            ShowTouchLayer();
            Instruction(twoHands ? "Tutorial_3" : "Tutorial_5");
            OpenPopupText(tutorialPopup.get());
            Show(popupObjects[0], true);
            Hint(0, twoHands ? Ani::ControlsTwoHandsPopup : Ani::ControlsOneHandPopup);
            Hint(1, Ani::AreaTwoHandsMove);
            if (!twoHands && touch) Show(touch->dashCutlineObj, true);
            isTutoPlaying = MoveStep;
            ShowDragAreas(true);
        }
        LogTutorialEvent("DashControlSelected", scheme);
        break;
    case MoveStep:
        // Holds the step until the countdown runs out; a missing countDown holds it for good.
        if (!countDown || countDown->count > 0.0f) break;
        Show(tutorialGuideObjects[1], false);
        Show(popupObjects[0], false);
        Show(complete, true);
        isTutoPlaying = DashStartStep;
        break;
    case DashStartStep:
        Show(dashGauge, true);
        if (twoHands) Show(dashBtn, true);
        DrillShown();
        // The move drill left the count at zero or below, so without this restart DashStep would
        // end on its first call.
        if (countDown) countDown->SetCount();
        // A full gauge that refills by itself, so the dash can be practised at once.
        InGameData::Instance().SetTutorialBooster(true);
        Instruction(twoHands ? "Tutorial_4" : "Tutorial_6");
        // popupObjects 1 and 2 cover the same upper band, so just one is shown: 1 for two hands, 2
        // for one hand.
        if (twoHands) {
            Show(popupObjects[1], true);
            Hint(1, Ani::AreaTwoHandsMove, false);
            Hint(2, Ani::AreaTwoHandsDashBtn);
        } else {
            Hint(1, Ani::AreaOneHandDash, false);
            Show(popupObjects[2], true);
        }
        isTutoPlaying = DashStep;
        break;
    case DashStep:
        if (!countDown || countDown->count > 0.0f) break;
        Show(tutorialPopup, false);
        // Hides the elements of both schemes, so this step need not know which drill was played.
        for (const engine::Ref<engine::RectTransform>& highlight : popupObjects)
            Show(highlight, false);
        for (const engine::Ref<engine::Animator>& hint : tutorialGuideObjects)
            Show(hint, false);
        Show(complete, true);
        ShowDragAreas(false);
        // Kept last because HelperTutorial's override deactivates its own object here and moves
        // isTutoPlaying past the drills.
        DashDrillDone();
        break;
    default:
        break;
    }
}

// ---- Input ----

float TutorialDrill::DashBoundary() const {
    // Gives 0 without an InputTouch, in which case any finger at y 0 or higher counts as being in
    // the upper band.
    const InputTouch* touch = inputManager ? inputManager->GetInputTouch() : nullptr;
    return touch ? touch->BoosterLimitYpos() : 0.0f;
}

bool TutorialDrill::HoldShown() const {
    return countDown && countDown->gameObject()->activeSelf();
}

void TutorialDrill::ShowHold(bool shown) {
    // Showing a hidden timer starts its second again; a shown one runs on.
    if (countDown && HoldShown() != shown) countDown->gameObject()->SetActive(shown);
}

void TutorialDrill::OnDrag(engine::PointerEventData&) {
    if (tutorialIndex == Chapter::TouchMove) {
        ShowHold(true);
        return;
    }
    // Outside the move and dash steps, a drag in this chapter leaves the timer as it is.
    if (tutorialIndex != Chapter::ChoiceInputTypeAndDash) return;
    const float boundary = DashBoundary();
    if (isTutoPlaying == MoveStep) {
        // The move drill: a drag whose first finger is in the lower band.
        ShowHold(engine::Input::touchCount() >= 1 && engine::Input::GetTouch(0).position.y <= boundary);
    } else if (isTutoPlaying == DashStep) {
        // The dash drill: either of the first two fingers in the upper band.
        bool upper = false;
        // One finger is enough: with the boundary at 400 and fingers at y 200 and 900, the second
        // sets upper. Both drills include the boundary itself, so a first finger at exactly 400
        // satisfies either.
        for (int i = 0; i < std::min(2, engine::Input::touchCount()); ++i)
            upper = upper || engine::Input::GetTouch(i).position.y >= boundary;
        ShowHold(upper);
    }
}

void TutorialDrill::EndDrag(engine::PointerEventData& eventData) {
    if (tutorialIndex == Chapter::ChoiceInputTypeAndDash && (isTutoPlaying == MoveStep || isTutoPlaying == DashStep)) {
        // Area 0 is the lower band of the move drill and area 1 the upper band of the dash drill.
        // The time is cleared only if the drag ends inside the current drill's area, while the
        // hold below ends in any case.
        const engine::RectTransform* area = triggerObjects[isTutoPlaying == MoveStep ? 0 : 1].get();
        if (area && engine::RectTransformUtility::RectangleContainsScreenPoint(*area, eventData.position, nullptr))
            InGameData::Instance().boosterAlluseTime = 0.0f;
    }
    ShowHold(false);
}

void TutorialDrill::ChangeTouchType(int touchType) {
    if (inputManager) {
        // The scheme is set before ChangeInput is told of it. The number must be a TouchType
        // value, as it is cast without a check.
        inputManager->SetTouchType(static_cast<TouchType>(touchType));
        if (InputTouch* touch = inputManager->GetInputTouch()) touch->ChangeInput();
    }
    BaseSave::SaveBinary(InputManager::TouchTypeSave, touchType);
    // Hiding the panel is what releases WaitChoiceStep, so it comes after the scheme is in place.
    Show(tutorialControllerChoiceObject, false);
}

// ---- Elements ----

void TutorialDrill::CloseTutorialGuide() {
    Show(tutorialPopup, false);
    for (const engine::Ref<engine::Animator>& hint : tutorialGuideObjects)
        Show(hint, false);
    if (tutorialPopup) ClosePopupText(tutorialPopup.get());
}

void TutorialDrill::OpenPopupText(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    if (auto* clip = obj->GetComponent<engine::Animation>()) clip->Play("OpenPopup");
}

void TutorialDrill::ClosePopupText(engine::GameObject* obj) {
    if (!obj) return;
    // Only plays the clip; the object is not deactivated here.
    if (auto* clip = obj->GetComponent<engine::Animation>()) clip->Play("ClosePopup");
}

void TutorialDrill::SetWords(std::span<const engine::Ref<engine::Text>> texts, std::span<const Word> words) {
    const GlobalData& table = GlobalData::Instance();
    // Pairs by index up to the shorter list. A null text still uses up its word, so the later
    // pairs keep their places.
    for (std::size_t i = 0; i < texts.size() && i < words.size(); ++i)
        if (engine::Text* text = texts[i].get()) text->text = table.GetWord(words[i].table, words[i].key);
}

void TutorialDrill::LogTutorialEvent(const std::string& name, TouchType touchType) {
    // Without a FirebaseManager in the scene the event is dropped.
    if (auto* front = engine::FindObjectOfType<FirebaseManager>()) front->TryLogTutorialEvent(name, touchType);
}

void TutorialDrill::Instruction(const char* key) {
    if (tutorialPopupText)
        tutorialPopupText->text = GlobalData::Instance().GetWord(GlobalData::WORDNAME::TutorialText, key);
}

void TutorialDrill::Hint(int index, TutorialAniName state, bool atOrigin) {
    engine::Animator* hint = tutorialGuideObjects[static_cast<std::size_t>(index)].get();
    if (!hint) return;
    if (atOrigin)
        if (auto* rect = hint->gameObject()->rectTransform()) rect->SetAnchoredPosition({0.0f, 0.0f});
    hint->gameObject()->SetActive(true);
    // The state's number is the index into tutorialAniNames, so the enum and that table must keep
    // the same order.
    hint->Play(tutorialAniNames[static_cast<std::size_t>(state)]);
}

void TutorialDrill::ShowDragAreas(bool shown) {
    for (const engine::Ref<engine::RectTransform>& area : triggerObjects)
        Show(area, shown);
}

void TutorialDrill::SplitCanvas() {
    const CameraSetting* camera = SceneLink<CameraSetting>::Find();
    if (!canvas || !camera) return;
    const Vector2 size = canvas->rect().size();
    // Converts the units' start height from screen pixels to canvas units. At y 800 on a screen
    // 2400 high, a canvas 1920 high gives b = 800 / 2400 * 1920 = 640.
    const float b = camera->unitStartWorldScreenPositions.y / static_cast<float>(engine::Screen::height()) * size.y;
    const auto place = [](engine::RectTransform* rect, Vector2 sizeDelta, Vector2 position) {
        if (!rect) return;
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
    };
    const Vector2 lowerSize{size.x, b}, upperSize{size.x, size.y - b};
    // Offsets from the canvas centre, for rects anchored and pivoted there. With height 1920 and b
    // 640, the lower band is centred at -640 and spans -960 to -320; the upper is centred at 320
    // and spans -320 to 960, so they meet without a gap.
    const Vector2 lowerAt{0.0f, (size.y - b) * -0.5f}, upperAt{0.0f, b * 0.5f};
    place(popupObjects[0].get(), lowerSize, lowerAt);
    place(popupObjects[1].get(), upperSize, upperAt);
    place(popupObjects[2].get(), upperSize, upperAt);
    // EndDrag tests these areas, whereas OnDrag compares with DashBoundary, which comes from
    // InputTouch; a change to the split has to consider both.
    place(triggerObjects[0].get(), lowerSize, lowerAt);
    place(triggerObjects[1].get(), upperSize, upperAt);
}
