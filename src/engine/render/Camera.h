#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

// An orthographic camera looking down -z at its position (its turn is not used). It shows
// `orthographicSize` world units above and below its centre, and as many across as the screen's
// aspect gives. Screen points are pixels from the bottom left; their z is the distance in front of
// the camera.
//
// A camera with a `targetTexture` draws into that texture (its pixel size and aspect are the
// texture's) and never onto the screen. A camera draws only the objects whose layer is in its
// `cullingMask` (bit n for layer n; all layers by default).
class Camera : public Component {
public:
    static constexpr int Everything = ~0;

    bool orthographic = true;
    float orthographicSize = 5;
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::shared_ptr<RenderTexture> targetTexture;
    int cullingMask = Everything;

    // Whether objects of the layer (0 to 31) are drawn by this camera.
    bool Sees(int layer) const;

    // The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
