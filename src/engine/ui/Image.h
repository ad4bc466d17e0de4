#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite in a rectangle, optionally filled in part. It asks layouts for the sprite's size.
class Image : public Graphic, public LayoutSource {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // The rectangle takes the sprite's size in pixels (100 pixels per canvas unit as reference).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float fill = 1;
};

} // namespace engine
