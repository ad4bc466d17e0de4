/*
 * Feeds touches into the headless input script and steps frames between them. Calls by name first
 * turn the object into a screen point, then go through the calls by point; when the name is not
 * found they do nothing more. Press and Release each step a frame, while TouchDown, TouchMove and
 * TouchUp leave the stepping to the caller.
 */
#include "support/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

namespace {
// Fetched anew at each call, so touches go to the script Input has at that moment.
ScriptedInput& Script() {
    ScriptedInput* script = Input::script();
    if (!script) throw std::logic_error("UiDriver needs the headless input script");
    return *script;
}
} // namespace

Vector2 UiDriver::ScreenPoint(const GameObject& object) {
    const RectTransform* rect = object.rectTransform();
    if (!rect) return object.transform()->position();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The mean of two opposite corners: (0, 0) and (100, 40) give (50, 20).
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, centre);
}

Vector2 UiDriver::PivotPoint(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr,
                                                    object.transform()->position());
}

bool UiDriver::FindPoint(std::string_view name, Vector2& point) {
    const GameObject* object = GameObject::Find(name);
    // EXPECT_NE records the failure without leaving the function, so the null test below is still
    // needed.
    EXPECT_NE(object, nullptr) << "no active object named " << name;
    if (!object) return false;
    point = ScreenPoint(*object);
    return true;
}

void UiDriver::Click(std::string_view name) {
    if (Vector2 point; FindPoint(name, point)) Click(point);
}

void UiDriver::Click(Vector2 point, int finger) {
    Press(point, finger);
    Release(finger);
}

void UiDriver::Press(std::string_view name) {
    if (Vector2 point; FindPoint(name, point)) Press(point);
}

void UiDriver::Press(Vector2 point, int finger) {
    Script().TouchDown(finger, point);
    // Without this frame a Release straight after would fall in the same sample.
    step(1);
}

void UiDriver::Release(int finger) {
    Script().TouchUp(finger);
    step(1);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int frames, int finger) {
    Press(from, finger);
    for (int i = 1; i <= frames; ++i) {
        // With 5 frames the finger stands at 0.2, 0.4 and so on to 1.0 of the way, so it reaches
        // `to` before it lifts; press and release make it 7 frames in all.
        Script().TouchMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        step(1);
    }
    Release(finger);
}

void UiDriver::Drag(std::string_view name, Vector2 by, int frames) {
    if (Vector2 point; FindPoint(name, point)) Drag(point, point + by, frames);
}

void UiDriver::TouchDown(int finger, Vector2 point) {
    Script().TouchDown(finger, point);
}

void UiDriver::TouchMove(int finger, Vector2 point) {
    Script().TouchMove(finger, point);
}

void UiDriver::TouchUp(int finger) {
    Script().TouchUp(finger);
}

} // namespace engine::test
