#pragma once

#include "Runtime/Tween/Tween.h"

namespace KesUtil::Tween {

// The concrete tween a pool hands out; it adds nothing to Tween.
class TweenModel : public Tween {
public:
    using Tween::Tween;
};

} // namespace KesUtil::Tween
