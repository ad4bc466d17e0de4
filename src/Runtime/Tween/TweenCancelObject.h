#pragma once

#include "Runtime/Tween/TweenTracker.h"

namespace KesUtil::Tween {

// The cancel handle of a tween; it behaves as a TweenTracker.
class TweenCancelObject : public TweenTracker {
public:
    using TweenTracker::TweenTracker;
};

} // namespace KesUtil::Tween
