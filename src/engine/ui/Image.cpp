#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {
// Canvas units per world unit of sprites: a sprite's pixels map to canvas units at this density.
constexpr float ReferencePixelsPerUnit = 100;

Vector2 NativeSize(const Sprite& sprite) {
    return sprite.size * (ReferencePixelsPerUnit / sprite.pixelsPerUnit);
}
} // namespace

void Image::SetFillAmount(float amount) {
    fill = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    const Vector2 size = NativeSize(*sprite);
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(size);
}

float Image::preferredWidth() const {
    return sprite ? NativeSize(*sprite).x : 0;
}

float Image::preferredHeight() const {
    return sprite ? NativeSize(*sprite).y : 0;
}

} // namespace engine
