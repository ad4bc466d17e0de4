#pragma once

#include "engine/core/Vector3.h"

// One field pickup as its dropper launches it.
class IInGameItem {
public:
    virtual ~IInGameItem() = default;

    // A short hop from `pt` along `dir`; it becomes collectable when it lands.
    virtual void SetPosition(engine::Vector3 pt, engine::Vector3 dir) = 0;
};
