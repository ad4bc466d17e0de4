/*
 * Works out how a canvas is sorted, scaled and placed from the chain of canvases above it. Scale
 * and event camera come from the root canvas, while sorting stops at the nearest canvas that
 * overrides it. FitToScreen turns scale and camera into the rect's size, position and scale, and
 * enabling registers the canvas with the UI system before fitting it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

Canvas* ParentCanvas(const Canvas& canvas) {
    Transform* parent = canvas.transform()->parent();
    // Starting at the parent object keeps the canvas from finding itself.
    return parent ? parent->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

} // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* parent = ParentCanvas(*c);
        if (!parent) break;
        c = parent;
    }
    return c;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* parent = ParentCanvas(*c))
        c = parent;
    return c;
}

int Canvas::sortingOrder() const {
    const Canvas* owner = sortingCanvas();
    // The recursion ends after one step, because the owner is its own sorting canvas.
    return owner == this ? ownSortingOrder : owner->sortingOrder();
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    const CanvasScaler* scaler = root->gameObject()->GetComponent<CanvasScaler>();
    // A scaler on a nested canvas has no effect here; without an enabled one on the root the
    // factor is 1.
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = root->worldCamera.get()) return camera;
    // Only a world-space canvas falls back to the main camera; a camera canvas without its own
    // gets null.
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rect = gameObject()->rectTransform();
    if (!rect) return;
    // Without a camera, a camera canvas is placed as an overlay.
    Camera* camera = eventCamera();
    const float factor = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Vector3 position(screen.x / 2, screen.y / 2, 0);
    float scale = factor;
    if (camera) {
        const Vector3 eye = camera->transform()->position();
        position = {eye.x, eye.y, eye.z + planeDistance};
        // An orthographic camera shows 2 * orthographicSize units of height. With factor 2,
        // orthographicSize 5 and a screen 1080 high, the rect is 540 high and the scale 20 / 1080,
        // which gives those 10 units.
        scale = factor * 2 * camera->orthographicSize / screen.y;
    }
    const Vector2 size = screen / factor;
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    if (rect->position() != position) rect->SetPosition(position);
    if (rect->localScale() != Vector3(scale, scale, scale)) rect->SetLocalScale({scale, scale, scale});
}

void Canvas::OnEnable() {
    // A canvas brings the event system along, as every scene with a UI has one.
    EventSystem::Current();
    UISystem::Current().Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Existing()) ui->Remove(*this);
}

} // namespace engine
