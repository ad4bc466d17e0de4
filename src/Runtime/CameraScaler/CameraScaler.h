#pragma once

#include "Runtime/CameraScaler/HorizonalAlign.h"
#include "Runtime/CameraScaler/VerticalAlign.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Event.h"

#include <functional>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace KesUtil::CameraScaler {

// Fits an orthographic camera to a reference resolution on any screen shape, and sizes chosen
// rectangles to the device's safe area or to the whole display, in reference units. The fitting runs
// when the component is created and again whenever the reference or the offset is set; subscribers
// of the screen size hear of every fitting.
class CameraScaler : public engine::Component {
public:
    // The scaler created last, or none.
    static CameraScaler* Instance() { return instance.get(); }

    engine::Ref<engine::Camera> mainCamera;
    // When set, its size is the reference resolution.
    engine::Ref<engine::RectTransform> referenceTransform;
    engine::Vector2 referenceResolution;
    VerticalAlign verticalAlign = VerticalAlign::Center;
    HorizonalAlign horizonalAlign = HorizonalAlign::Center;
    // Sized to the safe area.
    std::vector<engine::Ref<engine::RectTransform>> manageFullSizeRect;
    // Sized to the whole display.
    std::vector<engine::Ref<engine::RectTransform>> manageDisplaySizeRect;
    // Added to the reference shape and to the safe-area size.
    engine::Vector2 manageFullSizeOffset;

    engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    // The size of the first safe-area rectangle (both names).
    engine::Vector2 FullResolution() const;
    engine::Vector2 SafeAreaResolution() const { return FullResolution(); }
    // The screen in reference units.
    engine::Vector2 DisplayAreaResolution() const;
    float XYRate() const { return xyRate; }
    engine::Vector2 CalculatedSafeAreaResolution() const { return calculatedSafeAreaResolution; }

    void SetReferenceResolution(engine::Vector2 size);
    void SetManageFullSizeOffset(engine::Vector2 offset);

    // Returns the id to unsubscribe with; with `invokeImmediately` the action also runs at once.
    int SubscribeChangedScreenSize(std::function<void()> action, bool invokeImmediately);
    void UnsubscribeChangedScreenSize(int id);

    void Awake() override;
    void OnDestroy() override;

private:
    void init(bool isForcedInit);

    static inline engine::Ref<CameraScaler> instance;

    engine::Vector2 calculatedSafeAreaResolution;
    float xyRate = 1;
    bool isInit = false;
    engine::Event<> onChangedScreenSize;
};

} // namespace KesUtil::CameraScaler
