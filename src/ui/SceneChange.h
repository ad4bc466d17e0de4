#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// The work of the overlay scene "Loading", started when its component first becomes active: fade
// to black, unload the scene being left and the assets nothing uses any more, load the requested
// scene (created and started while the screen is black), fade back, wait 0.1 s and unload the overlay.
class SceneChange : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float LingerSeconds = 0.1f;

    // Full-screen, transparent black when the overlay loads.
    engine::Ref<engine::Image> fadeImage;

    // One fade over 1 s of frame time: to transparent from opaque black, else to opaque black.
    engine::Routine Fade();

    void Start() override;

private:
    engine::Routine Change();
    engine::Routine UnloadCurrentScene();
    engine::Routine LoadNextScene();
    engine::Routine Linger();
    engine::Routine CloseOverlay();
};
