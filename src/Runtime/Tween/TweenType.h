#pragma once

namespace KesUtil::Tween {

// What a tween animates; the kind chooses its step and its target writer.
enum class TweenType : int {
    None = 0,
    Sequance = 1,
    Spawn = 2,
    MoveLocal = 3,
    Follow = 4,
    Active = 5,
    Scale = 6,
    Rotate = 7,
    Delay = 8,
    Value = 9,
    Bezier = 10,
    Virtual = 11,
    Alpha = 12,
    Size = 13,
    Shake = 14,
    TypeWriting = 15,
    Counter = 16,
    MoveWorld = 17,
    AlphaSprite = 18,
    AlphaUIGraphic = 19,
    BezierWorld = 20,
    WaitInput = 21,
};

// The kind's name as the debug text and the error log show it.
const char* TweenTypeName(TweenType type);

} // namespace KesUtil::Tween
