#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/FrameRenderer.h"
#include "engine/core/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop: a portrait window showing the 1080 x 1920 screen scaled to fit the display (kept
// whole, with bars when resized to another aspect), drawn each frame after the layouts; input
// from SDL's devices; sound through SDL_mixer. Frames are paced to the display's refresh by vsync
// where the renderer has it, else by a limiter at the display's rate (60 a second when it reports
// none) on a monotonic clock, never faster (FramePacer); the loop sleeps, it does not spin. A frame
// that would show the picture already shown is neither drawn nor presented; the window's picture is
// drawn again when the window is exposed, shown or resized. The window carries `title` and, when the
// PNG file `icon` can be read, that icon. Throws std::runtime_error when no window can be opened.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(const std::string& title = "Game", const std::filesystem::path& icon = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Attach(Engine& engine) override;
    bool WaitForFrame() override;

    // Draws the current frame into the window and shows it, with the screen saver allowed or held
    // off as Screen::sleepTimeout asks; false when the frame was the picture already shown.
    bool Present();
    const FramePacer& pacer() const { return framePacer; }

    SDL_Window* window() const { return sdlWindow; }
    // Whether the window is on a screen someone sees: false on SDL's dummy and offscreen drivers.
    bool OnDisplay() const;
    // A screen point (pixels from the bottom left) in window coordinates (from the top left).
    Vector2 ScreenToWindow(Vector2 screen) const;

private:
    void ApplySleepTimeout();
    // Marks the window's picture to be drawn again after the events that lose or resize it.
    static int WatchWindow(void* backend, SDL_Event* event);

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    FramePacer framePacer{FramePacer::PeriodOf(0), false, FramePacer::Clock::now()};
};

} // namespace engine
