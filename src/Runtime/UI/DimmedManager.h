#pragma once

#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace KesUtil::Tween {
class Tween;
}

namespace KesUtil::UI {

// Darkens the screen with one full-screen image, optionally with a message, while one or more
// operations run. Dimming is counted: every Enable adds one, every Disable removes one, and the
// image shows while the count is above zero. It also plays alpha fades of the image: a plain
// fade, a transition (fade in, run an action, fade out) and a half transition (start opaque, run
// an action, fade out); a transition holds one count for its whole length.
class DimmedManager : public engine::Component {
public:
    // A message argument that leaves the current message as it is.
    static inline const std::string KEEP_MESSAGE = "KEEP_MESSAGE";

    // The recorded dimmer; when none is recorded, the first one found in the loaded scenes.
    static DimmedManager* Instance();

    bool IsEnabled() const { return count > 0; }
    int dimmedCount() const { return count; }
    // The engine frame of the last count change.
    int LastDimmedFrame() const { return lastDimmedFrame; }

    // Dims in `baseColor` with no message.
    void Enable();
    // Dims in the colour (unless a fade holds the colour) with the message.
    void Enable(const engine::Color& color, const std::string& text = "");
    void EnableWithKeepMessage(const engine::Color& color);
    // Removes one enable; more disables than enables keep the dimmer off.
    void Disable();

    // Fades the image's alpha in the colour; the count does not change.
    Tween::Tween& PlayAlphaTween(const engine::Color& color, float fromAlpha, float toAlpha, float time);
    // Opaque black: fades in over half the time, runs the action, fades out over the other half.
    Tween::Tween& PlayTransitionTween(std::function<void()> transitionAction, float time = 2);
    Tween::Tween& PlayTransitionTween(std::function<void()> transitionAction, const engine::Color& color,
                                      float time = 2);
    // Starts opaque black, runs the action at once and fades out over the time.
    Tween::Tween& PlayHalfTransitionTween(std::function<void()> transitionAction, float time = 1);

    // The dimming image: its object is active exactly while dimming.
    engine::Ref<engine::Image> image;
    // The message over the image; optional.
    engine::Ref<engine::Text> message;
    // The colour of the plain Enable.
    engine::Color baseColor{0, 0, 0, 0};
    // Whether this dimmer makes itself the Instance.
    bool isSingleton = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetCount(int value);
    void SetMessage(const std::string& text);
    void RecordInstance();
    // Ends a transition's hold when its tween completes.
    void DisableOnComplete(Tween::Tween& tween);

    static inline engine::Ref<DimmedManager> instance;

    int count = 0;
    int lastDimmedFrame = 0;
    Tween::TweenTracker tweenTracker;
};

} // namespace KesUtil::UI
