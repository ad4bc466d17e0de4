#pragma once

#include "Runtime/UI/CheckButtonBase.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
class Image;
}

namespace KesUtil::UI {

// A two-state button that shows its state by the sprite of an image.
class CheckButtonWithChangeSprite : public CheckButtonBase {
public:
    engine::Ref<engine::Image> targetImage;
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;

protected:
    void Show(bool isOn) override;
};

} // namespace KesUtil::UI
