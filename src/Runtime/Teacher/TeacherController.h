#pragma once

#include "Runtime/Teacher/Teacher.h"
#include "Runtime/Tween/SpawnType.h"
#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Graphic;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace KesUtil::TouchNotifier {
class TouchNotifier;
}

namespace KesUtil::Teacher {

class DottedLineController;

// The guide overlay: owns its objects (pointer hand, dimmed layer with its button, title,
// description, spotlights, dotted lines, a continue button) and plays scenarios written against
// the Teacher as one tween sequence on the default tween pool. The overlay starts hidden; a play
// shows the controller's object when its sequence starts and hides it again when it completes or is
// skipped. The scene wires the continue button and the dimmed layer's button to NextStep.
class TeacherController : public engine::Component {
public:
    using Action = std::function<void()>;

    TeacherController() = default;
    // A copy takes the scene's settings, not the run-time state.
    TeacherController(const TeacherController& other);

    void Awake() override;
    // A destroyed overlay stops the scenario it played last.
    void OnDestroy() override;

    // Builds the scenario into a sequence and plays it; returns the sequence. A second play while
    // one runs leaves the first running; the handles follow the newer one.
    Tween::Tween& Play(const Teacher::Scenario& scenario);
    // Ends the scenario played last at once: the steps not yet begun run their start callbacks in
    // order, every tween lands on its end and the overlay hides. A second Skip does nothing.
    void Skip();
    // Ends the wait step that is waiting: only while the wait that started last is still playing
    // under its id, so a stale call never reaches a recycled tween.
    void NextStep();
    // The group builders behind Teacher::Spawn and Teacher::Sequance: the action's steps become the
    // group's children, and the group takes its place among its siblings.
    void spawn(const Action& action, Tween::SpawnType spawnType);
    Tween::Tween& sequance(const Action& action, int repeat);
    // Hides every overlay object.
    void hideObjects();

    // The group the step operations append to; throws outside a scenario.
    Tween::Tween& CurrentGroup() const;
    // Called by a wait step when it starts.
    void SetWaitTween(Tween::Tween& wait);
    // The scenario played last while it plays; none once it is over.
    Tween::Tween* ScenarioTween() const { return tracker.IsComplete() ? nullptr : tracker.GetTween(); }

    // ---- Set in the scene ----
    std::shared_ptr<engine::Sprite> pointerOne, pointerOneDown, pointerTwo, pointerZoomReady, pointerZoomOut,
        pointerZoomIn;
    engine::Ref<engine::Image> pointer;
    engine::Ref<engine::Image> dimmed;
    engine::Ref<engine::Button> dimmedButton;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> discription;
    engine::Ref<engine::Graphic> discriptionBack;
    std::vector<engine::Ref<engine::Image>> spotlights;
    std::vector<engine::Ref<DottedLineController>> dottedLines;
    engine::Ref<TouchNotifier::TouchNotifier> touchModule;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;

private:
    // A group tween held with its id, so that a recycled tween is never taken for it.
    struct HeldTween {
        Tween::Tween* tween = nullptr;
        int id = -1;
        Tween::Tween* Get() const;
    };
    void setParentTween(Tween::Tween* group);
    // Makes the group current for the action, then appends it to the enclosing group.
    Tween::Tween& fillGroup(Tween::Tween& enclosing, Tween::Tween& group, const Action& action);

    HeldTween parentTween;
    Tween::TweenTracker waitTween;
    std::unique_ptr<Teacher> teacher;
    Tween::TweenTracker tracker;
};

} // namespace KesUtil::Teacher
