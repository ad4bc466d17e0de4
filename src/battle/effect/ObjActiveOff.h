#pragma once

#include "common/CallBack.h"
#include "engine/core/Component.h"

// A timed effect: shown by SetOff, it hides itself once its lifetime of game time has passed and
// then runs its callback once. With the game clock paused it stays shown.
class ObjActiveOff : public engine::Component {
public:
    float offTime = 0.0f;
    float delay = 0.0f;
    CallBack::CallBackVoid callBack;

    void OnEnable() override;
    void Update() override;

    // Shown for `_offTime` seconds from now.
    void SetOff(float _offTime);
    // Shown for its lifetime from now.
    void SetOff();
    void ActiveOff();
    void SetCallBack(CallBack::CallBackVoid callbackvoid);
};
