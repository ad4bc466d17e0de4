#pragma once

// An area hit whose motion waits until it is switched on: an ember lies on the field until a
// drop-bullet unit launches it.
class IEffectMotion {
public:
    virtual ~IEffectMotion() = default;

    virtual void SetAttackFuncOn(bool on) = 0;
};
