/*
 * Builds the tweens that bring a screen's layer in and out. Every slide goes through one helper
 * that places the layer at its start and then moves it along one axis; opening and closing are the
 * same motion with the ends swapped. Small helpers add the finish callback and, for both close
 * operations, the ease and the answer handed back to the navigator.
 */
#include "Runtime/UIFlow/UIFlowAnimations.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <stdexcept>

namespace KesUtil::UIFlow {

namespace {

using Tween::EaseType;
using Tween::KesTween;

enum class Axis { X, Y };

// Places the layer at `position` on the axis, 0 elsewhere, and slides it to `to` on that axis.
Tween::Tween& Slide(engine::GameObject* layer, Axis axis, float position, float to, float animationTime) {
    // Tested before anything else because the next steps go through the layer's transform.
    if (!layer) throw std::invalid_argument("[UIFlowAnimations] The layer is missing");
    const bool horizontal = axis == Axis::X;
    // The start is set before the tween is made, so the motion begins there wherever the layer
    // was: a close starts from 0 even when an opening slide had not arrived yet.
    layer->transform()->SetLocalPosition(horizontal ? engine::Vector3{position, 0, 0}
                                                    : engine::Vector3{0, position, 0});
    return horizontal ? KesTween::MoveLocalX(layer, to, animationTime) : KesTween::MoveLocalY(layer, to, animationTime);
}

Tween::Tween& WhenComplete(Tween::Tween& tween, UIFlowAnimations::Callback finishCallback) {
    // Calling an empty std::function throws, so an empty callback is not subscribed.
    if (finishCallback) tween.SubscribeComplete(std::move(finishCallback));
    return tween;
}

// With the defaults of CloseSwipeHorizontal, x runs from 0 to -600 in 0.3 seconds. The result is
// returned at once, before the slide has run; its end is reported through the callback.
OnCloseUIResult SlideOut(engine::GameObject* layer, Axis axis, UIFlowAnimations::Callback finishCallback,
                         float firstPosition, float animationTime) {
    WhenComplete(Slide(layer, axis, 0, firstPosition, animationTime).SetEase(EaseType::InOutQuart),
                 std::move(finishCallback));
    return OnCloseUIResult::WaitForFinishCallbackAndFastDisplayNext;
}

} // namespace

Tween::Tween& UIFlowAnimations::OpenSwipeHorizontal(engine::GameObject* layer, float firstPosition,
                                                    float animationTime) {
    return Slide(layer, Axis::X, firstPosition, 0, animationTime).SetEase(EaseType::InOutQuart);
}

OnCloseUIResult UIFlowAnimations::CloseSwipeHorizontal(engine::GameObject* layer, Callback finishCallback,
                                                       float firstPosition, float animationTime) {
    return SlideOut(layer, Axis::X, std::move(finishCallback), firstPosition, animationTime);
}

Tween::Tween& UIFlowAnimations::OpenSwipeVertical(engine::GameObject* layer, float firstPosition, float animationTime,
                                                  Callback finishCallback, EaseType ease) {
    return WhenComplete(Slide(layer, Axis::Y, firstPosition, 0, animationTime).SetEase(ease),
                        std::move(finishCallback));
}

Tween::Tween& UIFlowAnimations::OpenSwipeVertical(engine::GameObject* layer, float firstPosition, float animationTime) {
    return Slide(layer, Axis::Y, firstPosition, 0, animationTime);
}

OnCloseUIResult UIFlowAnimations::CloseSwipeVertical(engine::GameObject* layer, Callback finishCallback,
                                                     float firstPosition, float animationTime) {
    return SlideOut(layer, Axis::Y, std::move(finishCallback), firstPosition, animationTime);
}

Tween::Tween& UIFlowAnimations::OpenScaleDown(engine::GameObject* layer, float startScale, float animationTime) {
    if (!layer) throw std::invalid_argument("[UIFlowAnimations] The layer is missing");
    engine::Transform& transform = *layer->transform();
    // Read first and used in both the start and the end scale, so just x and y change: with the
    // defaults they go from 1.3 to 1 in 0.15 seconds.
    const float z = transform.localScale().z;
    transform.SetLocalScale({startScale, startScale, z});
    return KesTween::Scale(layer, engine::Vector3{1, 1, z}, animationTime);
}

} // namespace KesUtil::UIFlow
