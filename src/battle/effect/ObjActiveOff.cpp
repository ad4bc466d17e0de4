/*
 * Hides the object once more than offTime of game time has passed since it was shown, running a
 * one-time callback just before.
 */
#include "battle/effect/ObjActiveOff.h"

#include "common/MyTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <utility>

void ObjActiveOff::OnEnable() {
    delay = 0.0f;
}

void ObjActiveOff::Update() {
    delay += engine::Time::deltaTime() * MyTime::TimeScale();
    if (delay <= offTime) return;
    delay = 0.0f;
    // Taken out first: the callback may set the next one.
    if (CallBack::CallBackVoid once = std::exchange(callBack, nullptr)) once();
    gameObject()->SetActive(false);
}

void ObjActiveOff::SetOff(float _offTime) {
    offTime = _offTime;
    SetOff();
}

// Clears the count itself, since OnEnable does not run for an object already shown; calling again
// thus restarts the wait.
void ObjActiveOff::SetOff() {
    delay = 0.0f;
    gameObject()->SetActive(true);
}

// Hides at once without running the callback, which stays set.
void ObjActiveOff::ActiveOff() {
    gameObject()->SetActive(false);
}

void ObjActiveOff::SetCallBack(CallBack::CallBackVoid callbackvoid) {
    callBack = std::move(callbackvoid);
}
