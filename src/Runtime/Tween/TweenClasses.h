#pragma once

// The tween engine's classes that its front and its tweens hand to each other, declared for both.

namespace KesUtil::Tween {

class MultiTween;
class Tween;
class TweenCancelObject;
class TweenPool;
class TweenTracker;

} // namespace KesUtil::Tween
