#pragma once

#include "Runtime/SingletonBase/ActorHardBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {
class Image;
}

namespace KesUtil::Tween {

// Fades the alpha of UI images with routines on the engine's frame loop, independent of tween
// pools and of the time scale. A component singleton made on first use and kept across scenes.
class CoroutineTween : public SingletonBase::ActorHardBase<CoroutineTween> {
public:
    struct AlphaAnimationParam {
        AlphaAnimationParam(engine::Image* image, float startAlpha, float endAlpha, float time,
                            std::function<void()> callback);

        engine::Ref<engine::Image> Image;
        float StartAlpha;
        float EndAlpha;
        // The seconds a fade over the full alpha range of 1 takes.
        float Time;
        std::function<void()> Callback;
    };

    // Starts a fade: the first step runs inside the call, the next at the end of this frame, then
    // one at the end of every frame; the callback runs in the step after the alpha reached its end.
    // Fades may overlap, also on the same image.
    static void Alpha(engine::Image* image, float startAlpha, float endAlpha, float time,
                      std::function<void()> callback = nullptr);

private:
    static engine::Routine Fade(AlphaAnimationParam param);
};

} // namespace KesUtil::Tween
