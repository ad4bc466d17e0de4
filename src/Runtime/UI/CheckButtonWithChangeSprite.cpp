/*
 * Puts the sprite for the current state on the target image, or does nothing without an image.
 */
#include "Runtime/UI/CheckButtonWithChangeSprite.h"

#include "engine/ui/Image.h"

namespace KesUtil::UI {

void CheckButtonWithChangeSprite::Show(bool isOn) {
    if (engine::Image* image = targetImage.get()) image->sprite = isOn ? onSprite : offSprite;
}

} // namespace KesUtil::UI
