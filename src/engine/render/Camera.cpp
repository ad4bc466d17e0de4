/*
 * Keeps the current Display's list of enabled cameras and converts points between screen, viewport
 * and world. Conversions between screen and world pass through viewport space, where 0 to 1 spans
 * the picture on each axis. Pixel size, and so the aspect, comes from the target texture if there
 * is one, else from the screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    return Display::Current().cameras;
}
} // namespace

// The order of enabling decides between several tagged cameras; `depth` plays no part.
Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->gameObject()->tag == "MainCamera") return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    // The search keeps a camera from being listed twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

bool Camera::Sees(int layer) const {
    // The range is tested first because shifting by 32 or more is undefined. A mask of 5 shows
    // layers 0 and 2.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

// With size 5 and aspect 0.5625, viewport x 0.5 is the camera's own x and 1 lies 2.8125 to its
// right.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector3 at = transform()->position();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    return {at.x + (viewport.x * 2 - 1) * halfWidth, at.y + (viewport.y * 2 - 1) * halfHeight, at.z + viewport.z};
}

// Undoes ViewportToWorldPoint. Nothing is clamped, so points outside the view fall below 0 or
// above 1.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 at = transform()->position();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    return {((world.x - at.x) / halfWidth + 1) / 2, ((world.y - at.y) / halfHeight + 1) / 2, world.z - at.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

} // namespace engine
