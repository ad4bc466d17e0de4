#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in a screen space mode owns its rectangle: it is the size
// of the screen divided by the scale factor, scaled by the factor, and placed so that it fills the
// screen (an overlay canvas: world units are screen pixels; a camera canvas: on the plane
// `planeDistance` in front of its camera, filling that camera's view).
//
// Order, front to back: overlay canvases before camera and world ones; within each kind the higher
// `sortingOrder` first, then on ties the canvas later in search order (a later-loaded scene, then
// later in the hierarchy). A nested canvas is part of its parent's tree unless it overrides sorting.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;

    int sortingOrder() const;
    void SetSortingOrder(int order) { ownSortingOrder = order; }

    bool isRootCanvas() const;
    // The canvas whose tree this one belongs to (itself when it is a root or overrides sorting).
    const Canvas* sortingCanvas() const;
    // The canvas at the root of the hierarchy above (or this one).
    Canvas* rootCanvas();
    // The scaler's factor on the root canvas (1 without a scaler).
    float scaleFactor() const;
    // The camera that sees this canvas: none for overlay (and for camera mode without a camera).
    Camera* eventCamera() const;

    // Fits a root screen-space canvas's rectangle to the screen (the UI system does this each frame).
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;

private:
    int ownSortingOrder = 0;
};

} // namespace engine
