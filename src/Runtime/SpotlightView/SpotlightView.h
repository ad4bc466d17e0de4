#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
}

namespace KesUtil {

// Dims the screen with a back image and cuts bright holes (copies of a template image) at chosen
// positions, to point the user at something. The holes pop in and then pulse, and shrink away when
// the view closes. The back image fades through the framework's image alpha routine; the hole
// animations are routines of the view, one step per rendered frame.
class SpotlightView : public engine::Component {
public:
    using Callback = std::function<void()>;

    void SetBackImage(engine::Image* image);
    // Places hole `maskIndex` at the world position with the rectangle size, shown at scale 1. An
    // index one past the last hole adds a copy of the template under the template's parent.
    void SetMask(int maskIndex, engine::Vector2 position, engine::Vector2 size);
    void SetEnableMask(int number, bool isEnabled);
    void DisableAllMask();

    // Shows the view with every hole hidden and fades the back image in; the fade moves one alpha
    // unit per `animationTime` seconds, so the default fade to 0.7 lasts 0.35 s.
    void Open(Callback callback = nullptr, float dimmedAlpha = 0.7f, float animationTime = 0.5f);
    // Shrinks the holes and fades the back image out from its alpha now at the same rate; then hides
    // the view and runs the callback.
    void Close(float animationTime = 0.5f, Callback callback = nullptr);

    // Pops every hole in (scale 0 to 1.1), then pulses it between 1.1 and 1 without end.
    void ShowSpotAnimation();
    // Stops the pulse and shrinks every hole from its scale now to 0, then runs the callback one
    // frame after the last step.
    void HideSpotAnimation(Callback callback);

    // The template hole; it is also hole 0.
    engine::Ref<engine::Image> maskImage;
    // The dimming image.
    engine::Ref<engine::Image> backImage;
    // The holes by index.
    std::vector<engine::Ref<engine::Image>> maskList;
    // The holes' x and y scales at the start of the running hole animation.
    std::vector<engine::Vector2> sizeList;

    void Awake() override;

private:
    // The holes, with the template as hole 0 from the first use on.
    std::vector<engine::Ref<engine::Image>>& Holes();
    void SaveSizes();
    // Sets every hole's scale to its saved scale times the factor.
    void ScaleHoles(float factor);
    engine::Routine showSpotAnimation();
    engine::Routine hideSpotAnimation(Callback callback);

    engine::RoutineHandle showRoutine;
};

} // namespace KesUtil
