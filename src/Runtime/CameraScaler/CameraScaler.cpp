/*
 * Computes one scale, xyRate, in reference units per screen pixel, and derives from it the
 * camera's size and position and the managed rectangles' sizes. Awake and both setters lead to
 * init, which does the whole fitting and then notifies the subscribers. Awake's call does nothing
 * if a fitting has already been tried, whereas the setters force a new one. DisplayAreaResolution
 * multiplies by xyRate, so its result follows the last successful fitting.
 */
#include "Runtime/CameraScaler/CameraScaler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace KesUtil::CameraScaler {

namespace {

// Where the camera stands along one axis for an alignment: towards the start (Top, Left), the end
// (Bottom, Right), or centred.
float Aligned(int alignment, float towardsStart) {
    // Relies on both alignment enumerations numbering start, centre and end as 0, 1 and 2.
    return alignment == 0 ? towardsStart : alignment == 2 ? -towardsStart : 0.0f;
}

} // namespace

void CameraScaler::Awake() {
    instance = this;
    init(false);
}

void CameraScaler::OnDestroy() {
    // A scaler created later may have taken over the instance, and destroying this one must not
    // clear it.
    if (instance.get() == this) instance.reset();
}

engine::Vector2 CameraScaler::FullResolution() const {
    const engine::RectTransform* first = manageFullSizeRect.empty() ? nullptr : manageFullSizeRect.front().get();
    return first ? first->rect().size() : engine::Vector2();
}

engine::Vector2 CameraScaler::DisplayAreaResolution() const {
    return {xyRate * static_cast<float>(engine::Screen::width()),
            xyRate * static_cast<float>(engine::Screen::height())};
}

void CameraScaler::SetReferenceResolution(engine::Vector2 size) {
    // Lasts only while referenceTransform is unset; otherwise init overwrites it with that
    // rectangle's size.
    referenceResolution = size;
    init(true);
}

void CameraScaler::SetManageFullSizeOffset(engine::Vector2 offset) {
    manageFullSizeOffset = offset;
    init(true);
}

int CameraScaler::SubscribeChangedScreenSize(std::function<void()> action, bool invokeImmediately) {
    const int id = onChangedScreenSize.AddListener(action);
    // Runs just the new action; the other subscribers are not called.
    if (invokeImmediately && action) action();
    return id;
}

void CameraScaler::UnsubscribeChangedScreenSize(int id) {
    onChangedScreenSize.RemoveListener(id);
}

void CameraScaler::init(bool isForcedInit) {
    if (isInit && !isForcedInit) return;
    // Set before the checks below, so a fitting that gives up still counts as done and only a
    // forced call tries again.
    isInit = true;
    // The reference must not be a rectangle that init resizes, or each fitting would feed its
    // result into the next. The check covers the first entry only.
    if (!manageFullSizeRect.empty() && referenceTransform && manageFullSizeRect.front() == referenceTransform) {
        engine::Debug::LogWarning("[CameraScaler] Set referenceTransform != manageFullSizeRect");
        return;
    }
    if (const engine::RectTransform* reference = referenceTransform.get())
        referenceResolution = reference->rect().size();

    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 r = referenceResolution;
    const engine::Vector2 o = manageFullSizeOffset;
    // Keeps the divisions below away from zero. On this return the rate, camera and rectangles
    // keep their earlier values and no one is notified.
    if (r.x + o.x <= 0 || r.y + o.y <= 0 || w <= 0 || h <= 0) {
        engine::Debug::LogWarning("[CameraScaler] No reference resolution to fit the camera to");
        return;
    }
    const int vertical = static_cast<int>(verticalAlign);
    const int horizontal = static_cast<int>(horizonalAlign);
    const engine::Rect safeArea = engine::Screen::safeArea();
    float orthographicSize = 0;
    engine::Vector2 position;
    // Compares width-to-height ratios. With no offset, a 1080x1920 reference (0.5625) on a
    // 1200x1600 screen (0.75) takes this branch: the rate is 1.2, the visible width 1440, and Left
    // puts the camera at x = 180, so its left edge is at -540, the reference's own.
    if ((r.x + o.x) / (r.y + o.y) < w / h) {
        // Relatively wider screen: the reference height fills the screen height.
        xyRate = r.y / h;
        // An orthographic size is half the visible height.
        orthographicSize = r.y / 2;
        position.x = Aligned(horizontal, (xyRate * w - r.x) / 2);
        position.y = Aligned(vertical, o.y / 2);
    } else {
        // The reference width fills the screen width.
        xyRate = r.x / w;
        // On a 1080x2400 screen the same reference gives rate 1 and visible height 2400. Without
        // managed rectangles, Top puts the camera at y = -240, so its upper edge is at 960, the
        // reference's top.
        const float visibleHeight = xyRate * h;
        orthographicSize = visibleHeight / 2;
        position.y =
            manageFullSizeRect.empty() ? Aligned(vertical, -(visibleHeight - r.y) / 2) : Aligned(vertical, o.y / 2);
    }
    if (engine::Camera* camera = mainCamera.get()) {
        camera->orthographicSize = orthographicSize;
        camera->transform()->SetPosition({position.x, position.y, -10});
    } else {
        engine::Debug::LogWarning("[CameraScaler] Set mainCamera");
    }
    // Converts the safe area from pixels to reference units before adding the offset, which is
    // already in them.
    calculatedSafeAreaResolution = engine::Vector2(safeArea.width * xyRate, safeArea.height * xyRate) + o;
    for (const auto& rect : manageFullSizeRect) {
        if (rect) rect->SetSizeDelta(calculatedSafeAreaResolution);
    }
    for (const auto& rect : manageDisplaySizeRect) {
        if (rect) rect->SetSizeDelta(DisplayAreaResolution());
    }
    // Comes last so that subscribers read the new sizes. One that calls a setter from here starts
    // another fitting inside this one.
    onChangedScreenSize.Invoke();
}

} // namespace KesUtil::CameraScaler
