#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/FrameRenderer.h"
#include "engine/core/Vector2.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The desktop: a portrait window showing the 1080 x 1920 screen scaled to fit the display (kept
// whole, with bars when resized to another aspect), drawn each frame after the layouts; input
// from SDL's devices; sound through SDL_mixer; frames paced at 60 per second on a monotonic clock.
// The window carries `title` and, when the PNG file `icon` can be read, that icon. Throws
// std::runtime_error when no window can be opened.
class SdlBackend : public Backend {
public:
    static constexpr double FramesPerSecond = 60;

    explicit SdlBackend(const std::string& title = "Game", const std::filesystem::path& icon = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Attach(Engine& engine) override;
    bool WaitForFrame() override;

    // Draws the current frame into the window and shows it, with the screen saver allowed or held
    // off as Screen::sleepTimeout asks.
    void Present();

    SDL_Window* window() const { return sdlWindow; }
    // Whether the window is on a screen someone sees: false on SDL's dummy and offscreen drivers.
    bool OnDisplay() const;
    // A screen point (pixels from the bottom left) in window coordinates (from the top left).
    Vector2 ScreenToWindow(Vector2 screen) const;

private:
    void ApplySleepTimeout();

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    std::chrono::steady_clock::time_point nextFrame;
};

} // namespace engine
