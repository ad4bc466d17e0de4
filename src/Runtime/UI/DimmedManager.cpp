/*
 * Keeps one full-screen image and its message in step with a count of holds, and plays alpha fades
 * on that image. Enable and Disable both end in SetCount, which switches the image object and, at
 * zero, clears colour and text. Fades hand themselves to tweenTracker, and Enable reads it to
 * decide whether it may write the colour. Both transitions take one hold up front and give it back
 * from the completion callback of their tween.
 */
#include "Runtime/UI/DimmedManager.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/MultiTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace KesUtil::UI {

using Tween::KesTween;

DimmedManager* DimmedManager::Instance() {
    // The found dimmer is kept for later calls, even one with isSingleton off, until a singleton
    // dimmer records itself over it.
    if (!instance) instance = engine::FindObjectOfType<DimmedManager>();
    return instance.get();
}

void DimmedManager::Awake() {
    RecordInstance();
}

void DimmedManager::OnEnable() {
    RecordInstance();
}

void DimmedManager::OnDestroy() {
    // Only the recorded dimmer clears the entry, so destroying an older one leaves a newer one in
    // place.
    if (isSingleton && instance == this) instance.reset();
}

void DimmedManager::RecordInstance() {
    if (isSingleton) instance = this;
}

void DimmedManager::Enable() {
    Enable(baseColor, "");
}

void DimmedManager::Enable(const engine::Color& color, const std::string& text) {
    // A running fade keeps control of the colour.
    if (tweenTracker.IsComplete()) {
        if (engine::Image* dim = image.get()) dim->color = color;
    }
    SetMessage(text);
    SetCount(count + 1);
}

void DimmedManager::EnableWithKeepMessage(const engine::Color& color) {
    Enable(color, KEEP_MESSAGE);
}

void DimmedManager::Disable() {
    SetCount(count - 1);
}

void DimmedManager::SetCount(int value) {
    // A Disable at count 0 passes -1, which is stored as 0, so the next Enable gives 1 and shows
    // the image. Without the clamp that Enable would only get back to 0 and the image would stay
    // hidden.
    count = std::max(value, 0);
    engine::Image* dim = image.get();
    if (dim) dim->gameObject()->SetActive(count > 0);
    lastDimmedFrame = engine::Time::frameCount();
    if (count == 0) {
        if (dim) dim->color = {0, 0, 0, 0};
        SetMessage("");
    }
}

void DimmedManager::SetMessage(const std::string& text) {
    engine::Text* shown = message.get();
    if (shown && text != KEEP_MESSAGE) shown->text = text;
}

Tween::Tween& DimmedManager::PlayAlphaTween(const engine::Color& color, float fromAlpha, float toAlpha, float time) {
    // The update callback captures the image reference and not the manager, and tests it on every
    // step.
    const engine::Ref<engine::Image> dim = image;
    Tween::Tween& fade = KesTween::Value(fromAlpha, toAlpha, time).SubscribeUpdate([dim, color](const auto& value) {
        if (engine::Image* shown = dim.get()) shown->color = {color.r, color.g, color.b, value.x};
    });
    fade.SetTracker(tweenTracker);
    return fade;
}

Tween::Tween& DimmedManager::PlayTransitionTween(std::function<void()> transitionAction, float time) {
    return PlayTransitionTween(std::move(transitionAction), {0, 0, 0, 1}, time);
}

Tween::Tween& DimmedManager::PlayTransitionTween(std::function<void()> transitionAction, const engine::Color& color,
                                                 float time) {
    Enable({0, 0, 0, 0}, "");
    SetMessage("");
    Tween::MultiTween multi;
    multi.Sequance([&] {
        // With a time of 2 each half lasts 1 second, and the action runs between them, when the
        // image has reached full alpha.
        PlayAlphaTween(color, 0, 1, time * 0.5f)
            .SubscribeComplete([action = std::move(transitionAction)] {
                if (action) action();
            })
            .AddTo(multi);
        PlayAlphaTween(color, 1, 0, time * 0.5f).AddTo(multi);
    });
    Tween::Tween& group = *multi.Play();
    group.SetTracker(tweenTracker);
    DisableOnComplete(group);
    return group;
}

Tween::Tween& DimmedManager::PlayHalfTransitionTween(std::function<void()> transitionAction, float time) {
    SetMessage("");
    // The hold is taken before the action runs, so an action that enables and disables the dimmer
    // itself cannot bring the count to zero.
    Enable({0, 0, 0, 1}, "");
    if (transitionAction) transitionAction();
    Tween::Tween& fade = PlayAlphaTween({0, 0, 0, 1}, 1, 0, time);
    DisableOnComplete(fade);
    return fade;
}

void DimmedManager::DisableOnComplete(Tween::Tween& tween) {
    // The callback goes through a reference, so a tween that completes after the dimmer is gone
    // does nothing.
    const engine::Ref<DimmedManager> self(this);
    tween.SubscribeComplete([self] {
        if (DimmedManager* dimmer = self.get()) dimmer->Disable();
    });
}

} // namespace KesUtil::UI
