#pragma once

namespace KesUtil::Tween {

// The ease of a tween; the values index the table of EaseFuncs.
enum class EaseType : int {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    Spring,
};

} // namespace KesUtil::Tween
