#include "Runtime/Tween/CoroutineTween.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace KesUtil::Tween {

namespace {

// Sets the image's alpha, keeping its colour; false when the image is gone.
bool Show(const engine::Ref<engine::Image>& image, float alpha) {
    engine::Image* shown = image.get();
    if (shown == nullptr) {
        return false;
    }
    shown->color.a = alpha;
    return true;
}

} // namespace

CoroutineTween::AlphaAnimationParam::AlphaAnimationParam(engine::Image* image, float startAlpha, float endAlpha,
                                                         float time, std::function<void()> callback)
    : Image(image), StartAlpha(startAlpha), EndAlpha(endAlpha), Time(time), Callback(std::move(callback)) {}

void CoroutineTween::Alpha(engine::Image* image, float startAlpha, float endAlpha, float time,
                           std::function<void()> callback) {
    Instance()->StartCoroutine(Fade(AlphaAnimationParam(image, startAlpha, endAlpha, time, std::move(callback))));
}

engine::Routine CoroutineTween::Fade(AlphaAnimationParam param) {
    float alpha = param.StartAlpha;
    if (!Show(param.Image, alpha)) {
        co_return;
    }
    while (alpha != param.EndAlpha) {
        // A fade of no length (or a negative one) is over in its first step, rather than stepping by NaN.
        const float step = param.Time > 0 ? engine::Time::unscaledDeltaTime() / param.Time : INFINITY;
        const float distance = param.EndAlpha - alpha;
        alpha = std::abs(distance) <= step ? param.EndAlpha : alpha + (distance > 0 ? step : -step);
        if (!Show(param.Image, alpha)) {
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    if (param.Callback) {
        param.Callback();
    }
}

} // namespace KesUtil::Tween
