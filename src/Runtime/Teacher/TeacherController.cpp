/*
 * Builds a scenario into one tween sequence and controls that sequence while it plays. Play
 * creates the sequence, makes it the current group and runs the scenario, whose steps attach
 * themselves to whatever CurrentGroup returns. Nested groups work by swapping that current group
 * for the length of an action, so build order alone decides the tree. Two trackers serve the
 * playing phase: one follows the newest sequence for Skip and OnDestroy, the other the newest wait
 * step for NextStep.
 */
#include "Runtime/Teacher/TeacherController.h"

#include "Runtime/Teacher/DottedLineController.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenType.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <any>
#include <stdexcept>
#include <string>

namespace KesUtil::Teacher {

using Tween::KesTween;

namespace {

// An empty reference is skipped, so a part that the scene leaves unset does not stop the others
// from being hidden.
template <class T> void Hide(const engine::Ref<T>& part) {
    if (T* component = part.get()) component->gameObject()->SetActive(false);
}

} // namespace

Tween::Tween* TeacherController::HeldTween::Get() const {
    if (tween == nullptr || tween->Id() != id || tween->IsDestroyed()) return nullptr;
    return tween;
}

// Fields are listed by hand, so a new scene field must be added here or copies lose it. The
// groups, trackers and Teacher are left at their defaults; the Teacher is bound to one controller,
// and a copy makes its own on its first Play.
TeacherController::TeacherController(const TeacherController& other)
    : engine::Component(other), pointerOne(other.pointerOne), pointerOneDown(other.pointerOneDown),
      pointerTwo(other.pointerTwo), pointerZoomReady(other.pointerZoomReady), pointerZoomOut(other.pointerZoomOut),
      pointerZoomIn(other.pointerZoomIn), pointer(other.pointer), dimmed(other.dimmed),
      dimmedButton(other.dimmedButton), title(other.title), discription(other.discription),
      discriptionBack(other.discriptionBack), spotlights(other.spotlights), dottedLines(other.dottedLines),
      touchModule(other.touchModule), button(other.button), buttonText(other.buttonText) {}

void TeacherController::Awake() {
    hideObjects();
}

void TeacherController::OnDestroy() {
    tracker.Cancel();
}

Tween::Tween& TeacherController::Play(const Teacher::Scenario& scenario) {
    if (!teacher) teacher = std::make_unique<Teacher>(*this);
    Tween::Tween& sequence = KesTween::Sequance();
    sequence.SetTracker(tracker);
    setParentTween(&sequence);
    // The callbacks run after this call has returned, so they hold a Ref and test it rather than
    // capture a bare this.
    const engine::Ref<TeacherController> self(this);
    sequence.SubscribeStart([self] {
        if (TeacherController* controller = self.get()) {
            controller->gameObject()->SetActive(true);
            controller->hideObjects();
        }
    });
    try {
        scenario(*teacher);
    } catch (...) {
        // A scenario that fails while it is built leaves no half-built sequence behind.
        sequence.Cancel(sequence.Id());
        throw;
    }
    sequence.SubscribeComplete([self] {
        if (TeacherController* controller = self.get()) {
            controller->gameObject()->SetActive(false);
            controller->hideObjects();
        }
    });
    return sequence.Play();
}

void TeacherController::Skip() {
    tracker.Skip();
}

void TeacherController::NextStep() {
    Tween::Tween* wait = waitTween.GetTween();
    if (wait == nullptr || wait->Id() != waitTween.Id() || !wait->IsPlaying()) return;
    if (wait->Type() != Tween::TweenType::WaitInput) {
        engine::Debug::LogError("Tween Type error, it's not TweenType.WaitInput");
        return;
    }
    // Only the data is set here; the tween is not completed by this call.
    wait->SetData(std::string("Next"));
}

void TeacherController::setParentTween(Tween::Tween* group) {
    parentTween = {group, group != nullptr ? group->Id() : -1};
}

Tween::Tween& TeacherController::CurrentGroup() const {
    Tween::Tween* group = parentTween.Get();
    if (group == nullptr)
        throw std::logic_error("[TeacherController] a guide step is built only inside the scenario given to Play");
    return *group;
}

void TeacherController::SetWaitTween(Tween::Tween& wait) {
    waitTween.SetTween(&wait);
}

void TeacherController::spawn(const Action& action, Tween::SpawnType spawnType) {
    // Fetched before the new group is created, so a call without a current group throws before any
    // tween is made.
    Tween::Tween& enclosing = CurrentGroup();
    fillGroup(enclosing, KesTween::Spawn(spawnType), action);
}

Tween::Tween& TeacherController::sequance(const Action& action, int repeat) {
    Tween::Tween& enclosing = CurrentGroup();
    Tween::Tween& group = KesTween::Sequance();
    // With repeat 2 the group plays three times in all.
    if (repeat > 0) group.SetRepeat(repeat);
    return fillGroup(enclosing, group, action);
}

Tween::Tween& TeacherController::fillGroup(Tween::Tween& enclosing, Tween::Tween& group, const Action& action) {
    setParentTween(&group);
    try {
        action();
    } catch (...) {
        // Restored before rethrowing, so a scenario that catches the error goes on appending to
        // the enclosing group.
        setParentTween(&enclosing);
        // The group has not joined its parent yet, so cancelling the outer sequence would not
        // cover it.
        group.Cancel(group.Id());
        throw;
    }
    group.AddTo(enclosing);
    setParentTween(&enclosing);
    return group;
}

void TeacherController::hideObjects() {
    Hide(pointer);
    Hide(dimmed);
    // Only the button component is switched off, leaving its object's active state alone.
    if (engine::Button* layerButton = dimmedButton.get()) layerButton->SetEnabled(false);
    Hide(title);
    Hide(discription);
    Hide(discriptionBack);
    Hide(button);
    for (const auto& spotlight : spotlights)
        Hide(spotlight);
    for (const auto& line : dottedLines)
        Hide(line);
}

} // namespace KesUtil::Teacher
