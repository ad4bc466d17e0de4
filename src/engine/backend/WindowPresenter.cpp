/*
 * Has the bound backend present the frame, if one is bound, and flips a window between windowed
 * and full screen according to the flags SDL reports.
 */
#include "engine/backend/WindowPresenter.h"

#include "engine/backend/SdlBackend.h"
#include "engine/core/Debug.h"

#include <SDL.h>

#include <string>

namespace engine {

void WindowPresenter::OnRender() {
    if (backend) backend->Present();
}

bool WindowPresenter::ToggleFullScreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so both kinds of full screen count.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Debug::LogWarning(std::string("The window cannot switch to ") + (full ? "its window" : "full screen") + ": " +
                          SDL_GetError());
        return full;
    }
    return !full;
}

} // namespace engine
