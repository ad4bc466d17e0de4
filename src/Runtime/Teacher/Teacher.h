#pragma once

#include "Runtime/Teacher/TeachPointerType.h"
#include "Runtime/Tween/SpawnType.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <source_location>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace KesUtil::Tween {
class Tween;
}

namespace KesUtil::Teacher {

class DottedLineController;
class TeacherController;

// The script side of the guide overlay. A scenario is a function that receives the Teacher and
// calls its step operations in order; each appends one step (a tween, or a small group of tweens)
// to the group under construction, and TeacherController::Play wraps the whole scenario into one
// tween sequence. Nothing shows while the scenario function runs: each step acts when the playing
// sequence reaches it, reading followed targets, scales, colours and positions then. Positions are
// world positions. The operations are valid only inside a scenario handed to Play (or inside a
// Spawn or Sequance within it); outside one they raise an error.
class Teacher {
public:
    using Scenario = std::function<void(Teacher&)>;
    // Builds a tween of the pointer hand's object.
    using PointerTweenBuilder = std::function<Tween::Tween&(engine::GameObject& pointer)>;

    explicit Teacher(TeacherController& controller);

    // ---- Groups and plain steps ----
    // The steps the scenario appends run in parallel, as one group of the type.
    void Spawn(const Scenario& scenario, Tween::SpawnType spawnType);
    // The steps the scenario appends run in order, as one group played `repeat` more times when
    // that is above 0.
    Tween::Tween& Sequance(const Scenario& scenario, int repeat);
    void AddTween(Tween::Tween& tween);
    void Delay(float time);
    void Action(std::function<void()> action);
    // Waits until the condition holds (tested on each tick from the step's first one; the step ends
    // on the tick after it held) or NextStep is called.
    void Wait(std::function<bool()> condition);
    // Shows the continue button with the text and waits for NextStep (the button's click).
    void WaitClickedButton(const std::string& buttonText);
    // Lets the dimmed layer's button take taps and waits for NextStep (its click).
    void WaitClickedDimmed();

    // ---- The pointer hand ----
    void SetPointer(TeachPointerType type);
    // Appends the builder's tween, which applies the type when it starts (after the builder's own
    // start callbacks).
    void SetPointerWithTween(TeachPointerType type, const PointerTweenBuilder& builder);
    void SetPointerWithScaleUp(TeachPointerType type);
    void HidePointerWithScaleDown(TeachPointerType type);
    void HidePointer(bool immediately);
    void SetPosition(engine::Vector2 position);
    void SetPositionFollow(engine::GameObject* target);
    // With `simulateTouch`, each tick raises a move of finger 0 from the last simulated touch-down.
    void MovePointerTo(engine::Vector2 position, float time, bool simulateTouch);
    void MovePointerFollow(engine::GameObject* target, float time);
    void MovePointerFollow(engine::GameObject* target, engine::Vector2 offset, float time);
    void SingleTapWithSimulate();
    void DoubleTapWithSimulate();
    // A two-finger pinch of `size` world units per finger over the time on the touch notifier
    // (which it needs): fingers 0 and 1 land 30 units either side of the pointer, finger 0 held
    // there and finger 1 moving outward for a positive size (zoom in), inward for a negative one.
    void ZoomWithSimulate(float size, float time);
    // Not provided: raises an error and appends nothing.
    void ClickButton(engine::Button* button);

    // ---- Dimmed layer, button, title and description ----
    void SetDimmed(bool isActive, const engine::Color& color, float time);
    void EnableDimmedButton();
    void DisableDimmedButton();
    void SetButton(const std::string& title);
    void HideButton();
    void SetButtonTextColorImmediately(const engine::Color& color);
    void SetTitle(const std::string& title, const engine::Color& color);
    void SetDiscription(const std::string& message, const engine::Color& color);
    void SetDiscriptionScaleUp(const std::string& message, const engine::Color& color);
    void SetDiscriptionTypeWriter(const std::string& message, const engine::Color& color, float time);
    void ClearTitleAndDiscription();
    void ClearTitle();
    void ClearDiscription();

    // ---- Spotlights and dotted lines (by index into the controller's arrays) ----
    void SetSpotlight(int index, engine::Vector2 position, engine::Vector2 size);
    void SetSpotlightWithScaleUp(int index, engine::Vector2 position, engine::Vector2 size);
    void HideSpotlightWithScaleDown(int index);
    // Pulses the spotlight; `repeat` is the nested group's repeat count (-1: without end).
    void HighlightSpotlight(int index, int repeat);
    void MoveSpotlight(int index, engine::Vector2 position, float time);
    void SetDottedLine(int index, engine::Vector2 positionStart, engine::Vector2 positionEnd,
                       const engine::Color& color, float width, float space, float speed, float startOffset,
                       float endOffset, bool immediately);
    // An index outside the array is ignored.
    void HideDottedLine(int index, bool immediately);

    TeacherController* Controller() const { return controller.get(); }
    // Where the last simulated touch-down or pinch began: the start of simulated moves.
    engine::Vector2 touchBeganPosition{0, 0};

private:
    using Caller = std::source_location;

    // Names the step after the operation that made it and adds it to the current group.
    void append(Tween::Tween& tween, const Caller& operation = Caller::current());
    // A delay of 0 s that runs the action when the sequence reaches it.
    void instant(std::function<void(TeacherController&)> action, const Caller& operation = Caller::current());
    // The wait step: the controller's current wait from its start.
    Tween::Tween& waitStep(const Caller& operation = Caller::current());
    // Applies a pointer type (sprite, shown or not, simulated touch).
    void setPointer(TeachPointerType type);
    void showDiscription(TeacherController& controller, const std::string& message, const engine::Color& color);
    engine::GameObject& pointerObject() const;
    engine::Image& spotlight(int index) const;
    DottedLineController& dottedLine(int index) const;
    TeacherController& owner() const;

    engine::Ref<TeacherController> controller;
};

} // namespace KesUtil::Teacher
