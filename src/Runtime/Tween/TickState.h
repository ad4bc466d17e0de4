#pragma once

#include "Runtime/Tween/EaseType.h"
#include "Runtime/Tween/TickLane.h"
#include "Runtime/Tween/TimeType.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

namespace engine {
class GameObject;
}

namespace KesUtil::Tween {

// The part of a tween that the pool's tick reads and writes every frame. The pool keeps these in
// dense blocks of its own, in hand-out order, so the tick walks contiguous memory and touches the
// tween object only when the tween's step has to run.
struct TickState {
    TickLane lane = TickLane::Step;
    bool isPlaying = false;
    // Whether the tween's ease is the table's ease of easeType, which a tick then evaluates directly.
    bool easeIsOwnType = false;
    EaseType easeType = EaseType::Linear;
    TimeType timeType = TimeType::Scaled;
    int destoryCount = 0;
    int createdFrameCount = 0;
    int currentRepeatCount = 0;
    float rate = 0;
    float time = 0;
    engine::Vector4 originValue{0, 0, 0, 0};
    engine::Vector4 diffValue{0, 0, 0, 0};
    engine::Vector4 currentValue{0, 0, 0, 0};
    engine::Ref<engine::GameObject> targetObject;
};

} // namespace KesUtil::Tween
