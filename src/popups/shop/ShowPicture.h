#pragma once

#include "ui/ScreenElements.h"
#include "ui/SimpleUI.h"

#include <memory>

// Shows a sprite on a screen's wired image; an image without a picture is switched off, so it draws
// nothing rather than a blank box. An index the screen did not wire changes nothing.
inline void ShowPicture(const SimpleUI& screen, int index, std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* image = ScreenElements::Image(screen, index);
    if (!image) return;
    image->SetEnabled(sprite != nullptr);
    image->sprite = std::move(sprite);
}
