/*
 * Builds a guide script out of tweens: a step method makes a tween, hangs its work on the tween's
 * callbacks and passes it to append, which puts it in the overlay's current group. Building and
 * playing are thus separate times, and what a step needs from the scene is largely read when it
 * starts, after earlier steps have changed it. Callbacks hold the overlay through a ref and look
 * it up again, since it may be gone by then. Simulated touches share touchBeganPosition: a
 * simulated down or a pinch sets it, and later moves report it as where the touch began.
 */
#include "Runtime/Teacher/Teacher.h"

#include "Runtime/Teacher/DottedLineController.h"
#include "Runtime/Teacher/TeacherController.h"
#include "Runtime/TouchNotifier/TouchNotifier.h"
#include "Runtime/Tween/EaseType.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KesUtil::Teacher {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Tween::EaseType;
using Tween::KesTween;
using TweenRef = Tween::Tween;

namespace {

// How a pointer type looks and which touch it simulates.
enum class Simulate { None, Down, Up };
// The sprite is a pointer to a member of the overlay, so the table can be constexpr and still
// yield the sprite of whichever overlay is live. It is null just for a look that is not shown, and
// setPointer returns before using it in that case.
struct PointerLook {
    TeachPointerType type;
    bool shown;
    std::shared_ptr<engine::Sprite> TeacherController::*sprite;
    Simulate simulate;
};
// Types may share a sprite: One, OneUp and OneUpWithSimulate all show pointerOne, and the last
// differs in the touch it raises.
constexpr PointerLook PointerLooks[] = {
    {TeachPointerType::None, false, nullptr, Simulate::None},
    {TeachPointerType::One, true, &TeacherController::pointerOne, Simulate::None},
    {TeachPointerType::OneDown, true, &TeacherController::pointerOneDown, Simulate::None},
    {TeachPointerType::OneUp, true, &TeacherController::pointerOne, Simulate::None},
    {TeachPointerType::OneDownWithSimulate, true, &TeacherController::pointerOneDown, Simulate::Down},
    {TeachPointerType::OneUpWithSimulate, true, &TeacherController::pointerOne, Simulate::Up},
    {TeachPointerType::Two, true, &TeacherController::pointerTwo, Simulate::None},
    {TeachPointerType::ZoomIn, true, &TeacherController::pointerZoomIn, Simulate::None},
    {TeachPointerType::ZoomOut, true, &TeacherController::pointerZoomOut, Simulate::None},
    {TeachPointerType::ZoomReady, true, &TeacherController::pointerZoomReady, Simulate::None},
};

// Searches by type, so the order of the rows is free. A type without a row throws, which means a
// new enum value needs a row here before it can be used.
const PointerLook& LookOf(TeachPointerType type) {
    for (const PointerLook& look : PointerLooks)
        if (look.type == type) return look;
    throw std::out_of_range("[Teacher] unknown pointer type " + std::to_string(static_cast<int>(type)));
}

// The finger offset of a simulated pinch, in world units.
constexpr Vector2 PinchOffset{30, 30};
// The pause between the down and the up of a simulated tap.
constexpr float TapGap = 0.05f;
// The time of the pointer's and spotlights' pop-in and pop-out.
constexpr float PopTime = 0.2f;
// Setting this on an object also makes its z scale 0.
constexpr Vector3 FullScale{1, 1, 0};

Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}
// Puts the point at depth 0, whatever depth the object had before.
Vector3 Placed(Vector2 v) {
    return {v.x, v.y, 0};
}
Vector4 ColorValue(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// For parts a step cannot do without: a missing one raises an error that names it. Show and
// SetText below are for parts an overlay may lack, and skip those.
template <class T> T& Required(const engine::Ref<T>& part, const char* name) {
    T* component = part.get();
    if (component == nullptr) throw std::logic_error(std::string("[Teacher] the overlay has no ") + name);
    return *component;
}

template <class T> void Show(const engine::Ref<T>& part, bool active) {
    if (T* component = part.get()) component->gameObject()->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& part, const std::string& text) {
    if (engine::Text* label = part.get()) label->text = text;
}

// A tween whose origin is read when it starts: the current value from `now`, moved by `change`.
void OriginAtStart(TweenRef& tween, std::function<Vector3()> now, std::function<Vector3(const Vector3&)> change) {
    tween.SetLateSetValueFunc([now = std::move(now), change = std::move(change)](TweenRef& self) {
        const Vector3 origin = now();
        // `change` returns a difference, not an end value: to go from x 40 to x 100 it must return
        // 60. These two values replace the ones given when the tween was made.
        const Vector3 diff = change(origin);
        self.SetOriginValue({origin.x, origin.y, origin.z, 0});
        self.SetDiffValue({diff.x, diff.y, diff.z, 0});
    });
}

// Called while a step plays, when the object may have been destroyed since the step was built.
engine::Transform& TransformOf(const engine::Ref<GameObject>& object) {
    GameObject* live = object.get();
    if (live == nullptr) throw std::logic_error("[Teacher] the object the step works on is gone");
    return *live->transform();
}

} // namespace

Teacher::Teacher(TeacherController& owner) : controller(&owner) {}

// Throws when the overlay is gone, which suits calls made while building. The step callbacks check
// the ref themselves and mostly return quietly instead.
TeacherController& Teacher::owner() const {
    TeacherController* live = controller.get();
    if (live == nullptr) throw std::logic_error("[Teacher] the guide overlay is gone");
    return *live;
}

GameObject& Teacher::pointerObject() const {
    return *Required(owner().pointer, "pointer").gameObject();
}

// The index is checked by at(): a negative one turns into a huge size_t and throws out_of_range,
// just as one past the end does. An empty entry throws from Required.
engine::Image& Teacher::spotlight(int index) const {
    return Required(owner().spotlights.at(static_cast<std::size_t>(index)), "spotlight");
}

DottedLineController& Teacher::dottedLine(int index) const {
    return Required(owner().dottedLines.at(static_cast<std::size_t>(index)), "dotted line");
}

// ---- Building ----

void Teacher::append(TweenRef& tween, const Caller& operation) {
    // The tween exists before its group is known. If the overlay is gone or the group cannot be
    // had, the tween is cancelled so that it is not left behind without a group, and the error
    // goes on to the caller.
    TweenRef* group = nullptr;
    try {
        group = &owner().CurrentGroup();
    } catch (...) {
        tween.Cancel(tween.Id());
        throw;
    }
    tween.SetCaller(operation);
    tween.AddTo(*group);
}

// Wraps an action in a zero-length delay, so that it runs in its place in the script instead of at
// the call. The action is skipped when the overlay is gone by then.
void Teacher::instant(std::function<void(TeacherController&)> action, const Caller& operation) {
    TweenRef& step = KesTween::Delay(0);
    step.SubscribeStart([ref = controller, action = std::move(action)] {
        if (TeacherController* live = ref.get()) action(*live);
    });
    append(step, operation);
}

TweenRef& Teacher::waitStep(const Caller& operation) {
    TweenRef& wait = KesTween::WaitInputData();
    TweenRef* self = &wait;
    wait.SubscribeStart([ref = controller, self] {
        // Handed over at the start, not while building: with two waits in a script the overlay
        // gets each one as its turn comes, rather than the last one built.
        if (TeacherController* live = ref.get()) live->SetWaitTween(*self);
    });
    append(wait, operation);
    return wait;
}

// The lambda captures by reference, so it is valid just during this call. The scenario gets this
// same Teacher, and its steps go through append into whatever group is current while it runs.
void Teacher::Spawn(const Scenario& scenario, Tween::SpawnType spawnType) {
    owner().spawn([&] { scenario(*this); }, spawnType);
}

TweenRef& Teacher::Sequance(const Scenario& scenario, int repeat) {
    return owner().sequance([&] { scenario(*this); }, repeat);
}

void Teacher::AddTween(TweenRef& tween) {
    append(tween);
}

void Teacher::Delay(float time) {
    append(KesTween::Delay(time));
}

void Teacher::Action(std::function<void()> action) {
    instant([action = std::move(action)](TeacherController&) { action(); });
}

void Teacher::Wait(std::function<bool()> condition) {
    TweenRef& wait = waitStep();
    TweenRef* self = &wait;
    // The condition is polled on the updates of the running wait, not at the call. Once it holds,
    // the tween is given the data it waits for.
    wait.SubscribeUpdate([self, condition = std::move(condition)](const Vector4&) {
        if (condition()) self->SetData(std::string("Next"));
    });
}

// Show, wait and hide are three separate steps added straight to the current group, so that group
// has to play them one after another.
void Teacher::WaitClickedButton(const std::string& buttonText) {
    SetButton(buttonText);
    waitStep();
    HideButton();
}

void Teacher::WaitClickedDimmed() {
    // The three steps get a sequence of their own, which keeps enable, wait and disable in order
    // even when the current group is not a sequence.
    owner().sequance(
        [this] {
            EnableDimmedButton();
            waitStep();
            DisableDimmedButton();
        },
        0);
}

// ---- The pointer hand ----

void Teacher::setPointer(TeachPointerType type) {
    TeacherController& overlay = owner();
    engine::Image& image = Required(overlay.pointer, "pointer");
    image.gameObject()->SetActive(true);
    // An unknown type throws here, after the pointer has been made active.
    const PointerLook& look = LookOf(type);
    if (!look.shown) {
        image.gameObject()->SetActive(false);
        return;
    }
    image.sprite = overlay.*look.sprite;
    TouchNotifier::TouchNotifier* notifier = overlay.touchModule.get();
    // Without a touch notifier the hand still changes its look, but no touch is raised.
    if (notifier == nullptr) return;
    const Vector2 at = Flat(image.transform()->position());
    if (look.simulate == Simulate::Down) {
        // Remembered before the event goes out; MovePointerTo passes it on as the start of the
        // touch.
        touchBeganPosition = at;
        notifier->OnTouchDown.Invoke(at, 0);
    } else if (look.simulate == Simulate::Up) {
        notifier->OnTouchUp.Invoke(at, at, 0);
    }
}

void Teacher::SetPointer(TeachPointerType type) {
    // The step captures this Teacher by plain pointer, so the Teacher must live until the step has
    // played.
    instant([this, type](TeacherController&) { setPointer(type); });
}

void Teacher::SetPointerWithTween(TeachPointerType type, const PointerTweenBuilder& builder) {
    // The builder runs now, at the call, and may subscribe callbacks of its own. The look changes
    // later, in a further start callback, so the previous look stays until this tween begins.
    TweenRef& tween = builder(pointerObject());
    tween.SubscribeStart([ref = controller, this, type] {
        if (ref) setPointer(type);
    });
    append(tween);
}

void Teacher::SetPointerWithScaleUp(TeachPointerType type) {
    SetPointerWithTween(type, [](GameObject& pointer) -> TweenRef& {
        TweenRef& grow = KesTween::Scale(&pointer, {0, 0, 0}, FullScale, PopTime).SetEase(EaseType::OutBack);
        // Shrunk to nothing at the start rather than at the call, because the pointer may still be
        // showing for an earlier step.
        grow.SubscribeStart([object = engine::Ref<GameObject>(&pointer)] {
            TransformOf(object).SetLocalScale({0, 0, 0});
        });
        return grow;
    });
}

void Teacher::HidePointerWithScaleDown(TeachPointerType type) {
    SetPointerWithTween(type, [](GameObject& pointer) -> TweenRef& {
        const engine::Ref<GameObject> object(&pointer);
        // Both ends are the same here because the real origin and difference are set when the
        // tween starts, from the scale the pointer has then.
        TweenRef& shrink = KesTween::Scale(&pointer, FullScale, FullScale, PopTime).SetEase(EaseType::OutQuad);
        OriginAtStart(
            shrink, [object] { return TransformOf(object).localScale(); },
            [](const Vector3& scale) {
                // The negated scale ends at 0 from any size: 1 changes by -1, 0.8 by -0.8.
                return Vector3{-scale.x, -scale.y, 0};
            });
        shrink.SubscribeComplete([object] {
            // Full size is restored before hiding. SetPointer and SetPosition leave the scale
            // alone, so a pointer left at 0 would stay invisible when shown again.
            TransformOf(object).SetLocalScale(FullScale);
            object->SetActive(false);
        });
        return shrink;
    });
}

void Teacher::HidePointer(bool immediately) {
    // The immediate form acts at the call, ahead of any steps that are still to play.
    if (immediately) {
        pointerObject().SetActive(false);
        return;
    }
    instant([](TeacherController& overlay) { Show(overlay.pointer, false); });
}

void Teacher::SetPosition(Vector2 position) {
    instant([position](TeacherController& overlay) {
        Required(overlay.pointer, "pointer").transform()->SetPosition(Placed(position));
    });
}

void Teacher::SetPositionFollow(GameObject* target) {
    // The target's position is read once, when the step starts; later movement of the target is
    // not tracked. A target destroyed by then throws.
    instant([followed = engine::Ref<GameObject>(target)](TeacherController& overlay) {
        Required(overlay.pointer, "pointer").transform()->SetPosition(TransformOf(followed).position());
    });
}

void Teacher::MovePointerTo(Vector2 position, float time, bool simulateTouch) {
    GameObject& pointer = pointerObject();
    const engine::Ref<GameObject> object(&pointer);
    TweenRef& move = KesTween::MoveWorld(&pointer, Placed(position), time);
    OriginAtStart(
        move, [object] { return TransformOf(object).position(); },
        [position](const Vector3& from) {
            // No change in z, so the pointer keeps its depth.
            return Vector3{position.x - from.x, position.y - from.y, 0};
        });
    move.SubscribeUpdate([ref = controller, this, simulateTouch](const Vector4& value) {
        TeacherController* overlay = ref.get();
        if (!simulateTouch || overlay == nullptr || !overlay->touchModule) return;
        // touchBeganPosition is read at each update and not captured, so it is the position of the
        // latest simulated down. A OneDownWithSimulate step should therefore play before a move
        // that simulates touch.
        overlay->touchModule->OnTouchMove.Invoke(touchBeganPosition, {value.x, value.y}, 0);
    });
    append(move);
}

void Teacher::MovePointerFollow(GameObject* target, float time) {
    MovePointerFollow(target, {0, 0}, time);
}

void Teacher::MovePointerFollow(GameObject* target, Vector2 offset, float time) {
    GameObject& pointer = pointerObject();
    const engine::Ref<GameObject> object(&pointer);
    const engine::Ref<GameObject> followed(target);
    TweenRef& move = KesTween::MoveWorld(&pointer, pointer.transform()->position(), time);
    // The target is read once at the start, so this heads for where it is then. From (10, 20) to a
    // target at (50, 20) with offset (0, 5) the difference is (40, 5).
    OriginAtStart(
        move, [object] { return TransformOf(object).position(); },
        [followed, offset](const Vector3& from) { return TransformOf(followed).position() + Placed(offset) - from; });
    append(move);
}

// Three steps for the current group, which must play them in order, or the up would not follow the
// down.
void Teacher::SingleTapWithSimulate() {
    SetPointer(TeachPointerType::OneDownWithSimulate);
    Delay(TapGap);
    SetPointer(TeachPointerType::OneUpWithSimulate);
}

void Teacher::DoubleTapWithSimulate() {
    // In a sequence the downs and ups fall at 0, 0.05, 0.10 and 0.15.
    SingleTapWithSimulate();
    Delay(TapGap);
    SingleTapWithSimulate();
}

void Teacher::ZoomWithSimulate(float size, float time) {
    // The value is how far each finger has moved along x and along y. With the pointer at (100,
    // 100) and size 50, the fingers go from (130, 130) to (180, 180) and from (70, 70) to (20,
    // 20); a negative size brings them together.
    TweenRef& pinch = KesTween::Value(0, size, time);
    const auto notifierOf = [](TeacherController& overlay) -> TouchNotifier::TouchNotifier& {
        return Required(overlay.touchModule, "touch notifier for a simulated pinch");
    };
    pinch.SubscribeStart([ref = controller, this, size, notifierOf] {
        TeacherController* overlay = ref.get();
        if (overlay == nullptr) return;
        setPointer(size > 0 ? TeachPointerType::ZoomIn : TeachPointerType::ZoomOut);
        // The pointer marks the middle of the pinch. Later callbacks work both fingers out from
        // this stored point, so the pinch stays in place even if the pointer moves.
        touchBeganPosition = Flat(pointerObject().transform()->position());
        TouchNotifier::TouchNotifier& notifier = notifierOf(*overlay);
        // The forced state is set before the downs are raised, so a listener that asks the
        // notifier during them already finds it in place.
        notifier.SetEnableUpdate(false);
        notifier.SetGetTouchReturnForced(true);
        notifier.SetTouchCountForced(2);
        notifier.SetStartPositionForced(0, touchBeganPosition + PinchOffset);
        notifier.OnTouchDown.Invoke(touchBeganPosition + PinchOffset, 0);
        notifier.OnTouchDown.Invoke(touchBeganPosition - PinchOffset, 1);
    });
    pinch.SubscribeUpdate([ref = controller, this](const Vector4& value) {
        TeacherController* overlay = ref.get();
        // Updates skip a missing notifier, while the start and the completion throw through
        // notifierOf.
        if (overlay == nullptr || !overlay->touchModule) return;
        TouchNotifier::TouchNotifier& notifier = *overlay->touchModule;
        const Vector2 spread{value.x, value.x};
        const Vector2 first = touchBeganPosition + PinchOffset, second = touchBeganPosition - PinchOffset;
        notifier.SetTouchCountForced(2);
        notifier.SetStartPositionForced(0, first);
        notifier.OnTouchMove.Invoke(first, first + spread, 0);
        notifier.OnTouchMove.Invoke(second, second - spread, 1);
    });
    pinch.SubscribeComplete([ref = controller, this, size, notifierOf] {
        TeacherController* overlay = ref.get();
        if (overlay == nullptr) return;
        setPointer(TeachPointerType::ZoomReady);
        TouchNotifier::TouchNotifier& notifier = notifierOf(*overlay);
        // Uses the full size instead of the last updated value, so the fingers lift exactly at the
        // end of the pinch.
        const Vector2 spread{size, size};
        const Vector2 first = touchBeganPosition + PinchOffset, second = touchBeganPosition - PinchOffset;
        notifier.SetTouchCountForced(2);
        notifier.OnTouchUp.Invoke(first, first + spread, 0);
        notifier.OnTouchUp.Invoke(second, second - spread, 1);
        // The count stays at 2 until both ups are out and then drops to 0 before the notifier's
        // update is turned on again. Leaving these three calls out would keep the notifier in its
        // forced state after the pinch.
        notifier.SetTouchCountForced(0);
        notifier.SetEnableUpdate(true);
        notifier.SetGetTouchReturnForced(false);
    });
    append(pinch);
}

void Teacher::ClickButton(engine::Button*) {
    throw std::logic_error("[Teacher] ClickButton is not supported");
}

// ---- Dimmed layer, button, title and description ----

void Teacher::SetDimmed(bool isActive, const Color& color, float time) {
    TweenRef& fade = KesTween::Value(ColorValue(color), ColorValue(color), time);
    fade.SetLateSetValueFunc([ref = controller, isActive, color](TweenRef& self) {
        TeacherController* overlay = ref.get();
        if (overlay == nullptr) return;
        engine::Image& layer = Required(overlay->dimmed, "dimmed layer");
        // A hidden layer starts from transparent black; otherwise the fade would begin at whatever
        // colour it was left with. A layer already showing goes on from its present colour.
        if (isActive && !layer.gameObject()->activeSelf()) {
            layer.color = {0, 0, 0, 0};
            layer.gameObject()->SetActive(true);
        }
        self.SetOriginValue(ColorValue(layer.color));
        // Taken per channel: an alpha of 0.2 on the way to 0.7 changes by 0.5. `color` is where
        // the fade ends for hiding too, so a fade-out needs a colour with alpha 0.
        self.SetDiffValue(ColorValue(color) - ColorValue(layer.color));
    });
    fade.SubscribeUpdate([ref = controller](const Vector4& value) {
        if (TeacherController* overlay = ref.get())
            Required(overlay->dimmed, "dimmed layer").color = {value.x, value.y, value.z, value.w};
    });
    fade.SubscribeComplete([ref = controller, isActive] {
        // Hiding waits for the end of the fade, since an inactive layer would not show it.
        if (TeacherController* overlay = ref.get()) Show(overlay->dimmed, isActive);
    });
    append(fade);
}

void Teacher::EnableDimmedButton() {
    // Changes the button's enabled state and leaves its object active or inactive as it was.
    instant([](TeacherController& overlay) { Required(overlay.dimmedButton, "dimmed button").SetEnabled(true); });
}

void Teacher::DisableDimmedButton() {
    instant([](TeacherController& overlay) { Required(overlay.dimmedButton, "dimmed button").SetEnabled(false); });
}

void Teacher::SetButton(const std::string& title) {
    instant([title](TeacherController& overlay) {
        Show(overlay.button, true);
        SetText(overlay.buttonText, title);
    });
}

void Teacher::HideButton() {
    instant([](TeacherController& overlay) { Show(overlay.button, false); });
}

void Teacher::SetButtonTextColorImmediately(const Color& color) {
    // Acts at the call and adds no step, so it also affects a button already on screen.
    Required(owner().buttonText, "button text").color = color;
}

void Teacher::SetTitle(const std::string& title, const Color& color) {
    instant([title, color](TeacherController& overlay) {
        engine::Text& label = Required(overlay.title, "title");
        label.gameObject()->SetActive(true);
        label.text = title;
        label.color = color;
    });
}

// Shared by the plain, scaling and typewriter steps. The background may be missing here, the label
// may not.
void Teacher::showDiscription(TeacherController& overlay, const std::string& message, const Color& color) {
    Show(overlay.discriptionBack, true);
    engine::Text& label = Required(overlay.discription, "description");
    label.gameObject()->SetActive(true);
    label.text = message;
    label.color = color;
}

void Teacher::SetDiscription(const std::string& message, const Color& color) {
    instant([this, message, color](TeacherController& overlay) { showDiscription(overlay, message, color); });
}

void Teacher::SetDiscriptionScaleUp(const std::string& message, const Color& color) {
    // The background is needed at the call, because the tween is built on its object; the scaling
    // step fails here without one.
    GameObject& back = *Required(owner().discriptionBack, "description background").gameObject();
    TweenRef& grow = KesTween::Scale(&back, {0.5f, 0.5f, 0}, FullScale, 0.5f).SetEase(EaseType::OutBack);
    grow.SubscribeStart([ref = controller, this, message, color] {
        TeacherController* overlay = ref.get();
        if (overlay == nullptr) return;
        showDiscription(*overlay, message, color);
        // Matches the tween's origin, so the box does not show at its old size first.
        Required(overlay->discriptionBack, "description background").transform()->SetLocalScale({0.5f, 0.5f, 0});
    });
    append(grow);
}

void Teacher::SetDiscriptionTypeWriter(const std::string& message, const Color& color, float time) {
    TweenRef& typing = KesTween::TypeWriter(&Required(owner().discription, "description"), message, time);
    typing.SubscribeStart([ref = controller, this, color] {
        // The text is emptied as the label appears; the previous message would otherwise still be
        // there when typing begins.
        if (TeacherController* overlay = ref.get()) showDiscription(*overlay, "", color);
    });
    append(typing);
}

void Teacher::ClearTitleAndDiscription() {
    instant([](TeacherController& overlay) {
        Show(overlay.title, false);
        // Emptied as well as hidden, so old text cannot reappear if the label is shown again.
        SetText(overlay.title, "");
        Show(overlay.discription, false);
        SetText(overlay.discription, "");
        Show(overlay.discriptionBack, false);
    });
}

void Teacher::ClearTitle() {
    instant([](TeacherController& overlay) {
        Show(overlay.title, false);
        SetText(overlay.title, "");
    });
}

void Teacher::ClearDiscription() {
    instant([](TeacherController& overlay) {
        Show(overlay.discription, false);
        SetText(overlay.discription, "");
        Show(overlay.discriptionBack, false);
    });
}

// ---- Spotlights and dotted lines ----

namespace {

// Leaves the scale untouched, so whoever scales a spotlight down has to restore it.
void PlaceSpotlight(engine::Image& spot, Vector2 position, Vector2 size) {
    spot.gameObject()->SetActive(true);
    spot.transform()->SetPosition(Placed(position));
    if (engine::RectTransform* rect = spot.rectTransform()) rect->SetSizeDelta(size);
}

} // namespace

void Teacher::SetSpotlight(int index, Vector2 position, Vector2 size) {
    // The index is looked up when the step plays, so a wrong one throws then; the tweened
    // spotlight methods look theirs up at the call.
    instant([this, index, position, size](TeacherController&) { PlaceSpotlight(spotlight(index), position, size); });
}

void Teacher::SetSpotlightWithScaleUp(int index, Vector2 position, Vector2 size) {
    engine::Image& spot = spotlight(index);
    TweenRef& grow = KesTween::Scale(spot.gameObject(), {0, 0, 0}, FullScale, PopTime).SetEase(EaseType::OutBack);
    grow.SubscribeStart([spotRef = engine::Ref<engine::Image>(&spot), position, size] {
        engine::Image& live = Required(spotRef, "spotlight");
        // Scaled to 0 before PlaceSpotlight activates the object, so it does not appear at full
        // size first.
        live.transform()->SetLocalScale({0, 0, 0});
        PlaceSpotlight(live, position, size);
    });
    append(grow);
}

void Teacher::HideSpotlightWithScaleDown(int index) {
    engine::Image& spot = spotlight(index);
    const engine::Ref<GameObject> object(spot.gameObject());
    TweenRef& shrink = KesTween::Scale(spot.gameObject(), FullScale, FullScale, PopTime).SetEase(EaseType::OutBack);
    OriginAtStart(
        shrink,
        [object] {
            // Made active first, so that the shrinking can be seen even if the spotlight was
            // hidden.
            object->SetActive(true);
            return TransformOf(object).localScale();
        },
        [](const Vector3& scale) { return -scale; });
    shrink.SubscribeComplete([object] {
        // Full size comes back before hiding because SetSpotlight does not set the scale.
        TransformOf(object).SetLocalScale(FullScale);
        object->SetActive(false);
    });
    append(shrink);
}

void Teacher::HighlightSpotlight(int index, int repeat) {
    GameObject& spot = *spotlight(index).gameObject();
    TweenRef& pulse = owner().sequance(
        [&] {
            // One pulse takes 0.5 up and 0.5 down and ends at the scale it began with, so repeats
            // join without a jump.
            append(KesTween::Scale(&spot, FullScale, {1.1f, 1.1f, 0}, 0.5f));
            append(KesTween::Scale(&spot, {1.1f, 1.1f, 0}, FullScale, 0.5f));
        },
        0);
    pulse.SetRepeat(repeat);
}

void Teacher::MoveSpotlight(int index, Vector2 position, float time) {
    GameObject& spot = *spotlight(index).gameObject();
    const engine::Ref<GameObject> object(&spot);
    TweenRef& move = KesTween::MoveWorld(&spot, Placed(position), time);
    // The start is read when the step begins, so moves can be chained: one to x 100 and then one
    // to x 160 changes x by 60 in the second.
    OriginAtStart(
        move, [object] { return TransformOf(object).position(); },
        [position](const Vector3& from) {
            return Vector3{position.x - from.x, position.y - from.y, 0};
        });
    append(move);
}

void Teacher::SetDottedLine(int index, Vector2 positionStart, Vector2 positionEnd, const Color& color, float width,
                            float space, float speed, float startOffset, float endOffset, bool immediately) {
    // Looked up at the call even when the work is deferred, so a wrong index fails while the
    // script is built.
    DottedLineController& line = dottedLine(index);
    const auto configure = [line = engine::Ref<DottedLineController>(&line), positionStart, positionEnd, color, width,
                            space, speed, startOffset, endOffset] {
        DottedLineController& live = Required(line, "dotted line");
        live.SetColor(color);
        // Made anew on each run because SetPosition trims the points in place; a kept vector would
        // be trimmed again if the step repeats.
        std::vector<Vector3> points{Placed(positionStart), Placed(positionEnd)};
        live.SetPosition(points, startOffset, endOffset, false);
        live.SetDotSize(width, false);
        live.SetSpeed(speed);
        // The last setter alone reloads: the repeat count needs points, width and spacing, and all
        // three are in place by now.
        live.SetSpacing(space, true);
        live.gameObject()->SetActive(true);
    };
    if (immediately) {
        configure();
        return;
    }
    instant([configure](TeacherController&) { configure(); });
}

void Teacher::HideDottedLine(int index, bool immediately) {
    // The lookup sits inside the lambda, so the immediate and the deferred form treat a missing
    // line alike. The catch takes in a wrong index, an empty entry and an overlay that is gone, as
    // all of these throw types derived from std::exception.
    const auto hide = [this, index] {
        try {
            dottedLine(index).gameObject()->SetActive(false);
        } catch (const std::exception&) {
            // A line the overlay does not have needs no hiding.
        }
    };
    if (immediately) {
        hide();
        return;
    }
    instant([hide](TeacherController&) { hide(); });
}

} // namespace KesUtil::Teacher
