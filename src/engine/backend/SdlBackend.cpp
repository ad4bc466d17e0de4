/*
 * Opens the SDL window and renderer, then serves the engine's loop: WaitForFrame sleeps until the
 * pacer's next time, and Present draws and shows a frame. Attach hands the engine its clock, input
 * and audio sources and binds the presenter to this object. An SDL event watch runs beside the
 * loop and invalidates the frame renderer when the window's picture has to be redrawn.
 * Construction and destruction mirror each other, because the watch uses the frame renderer, which
 * in turn uses the SDL renderer.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/MixerAudio.h"
#include "engine/backend/ScreenMapping.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/WindowPresenter.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

namespace {

constexpr float DisplayShare = 0.9f; // of the display's usable height

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace

SdlBackend::SdlBackend(const std::string& title, const std::filesystem::path& icon) {
    // Touches come as fingers and the mouse as the mouse, never one dressed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // These bounds are the fallback, since the result of the query below is not checked.
    SDL_Rect usable{0, 0, 1080, 1920};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Vector2 size = ScreenMapping::FitWindow(
        ScreenSize(), {static_cast<float>(usable.w) * DisplayShare, static_cast<float>(usable.h) * DisplayShare});
    sdlWindow =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                         static_cast<int>(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    // A null renderer covers both failures, as it stays null when there is no window. The
    // destructor does not run when a constructor throws, so the clean-up is done here, after
    // copying the error text that later SDL calls could replace.
    if (!renderer) {
        const std::string error = SDL_GetError();
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + error);
    }
    if (!icon.empty()) {
        if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
            SDL_SetWindowIcon(sdlWindow, picture);
            SDL_FreeSurface(picture);
        }
    }
    frame = std::make_unique<FrameRenderer>(renderer);
    SDL_RendererInfo info{};
    // Vsync was only requested above, so the pacer is told what the renderer actually reports.
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int rate = SDL_GetWindowDisplayMode(sdlWindow, &mode) == 0 ? mode.refresh_rate : 0;
    framePacer = FramePacer(FramePacer::PeriodOf(rate), vsync, FramePacer::Clock::now());
    // Added last, because the callback dereferences `frame` and may run as soon as it is
    // registered.
    SDL_AddEventWatch(&SdlBackend::WatchWindow, this);
}

// SDL calls this as an event is queued, without waiting for the loop to poll it. SDL ignores a
// watch's return value.
int SdlBackend::WatchWindow(void* backend, SDL_Event* event) {
    auto* self = static_cast<SdlBackend*>(backend);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(self->sdlWindow)) return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        self->frame->Invalidate();
        break;
    default:
        break;
    }
    return 0;
}

SdlBackend::~SdlBackend() {
    // The watch goes first, so that no event reaches a frame renderer that is already gone.
    SDL_DelEventWatch(&SdlBackend::WatchWindow, this);
    frame.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdlWindow);
    // All of SDL, so that its session-bus connection and video driver are let go as well.
    SDL_Quit();
}

bool SdlBackend::OnDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return !name.empty() && name != "dummy" && name != "offscreen";
}

void SdlBackend::Attach(Engine& engine) {
    // Captured by value, so the engine's time starts near 0 here and the clock does not depend on
    // this object's lifetime.
    const auto start = std::chrono::steady_clock::now();
    engine.SetRealtimeSource(
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    engine.Module<InputSystem>().SetSource(std::make_unique<SdlInput>(sdlWindow));
    engine.Module<AudioSystem>().SetBackend(std::make_unique<MixerAudio>());
    engine.Module<WindowPresenter>().Bind(this);
    MeasureTextsWithFonts(engine);
}

bool SdlBackend::WaitForFrame() {
    std::this_thread::sleep_until(framePacer.Next(FramePacer::Clock::now()));
    return true;
}

bool SdlBackend::Present() {
    // Done before drawing, so a changed setting takes effect even when the frame is skipped.
    ApplySleepTimeout();
    if (!frame->Draw()) return false;
    SDL_RenderPresent(renderer);
    return true;
}

void SdlBackend::ApplySleepTimeout() {
    const bool allowSleep = Screen::sleepTimeout() != SleepTimeout::NeverSleep;
    // SDL is called only when its state differs from the wanted one.
    if (allowSleep == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
    if (allowSleep) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

Vector2 SdlBackend::ScreenToWindow(Vector2 screen) const {
    int width = 0, height = 0;
    // The size is in window coordinates, which on a high-DPI display can differ from the
    // renderer's pixels. It is asked for on each call, so a resize needs no notice.
    SDL_GetWindowSize(sdlWindow, &width, &height);
    return ScreenMapping(ScreenSize(), {static_cast<float>(width), static_cast<float>(height)}).ScreenToTarget(screen);
}

} // namespace engine
