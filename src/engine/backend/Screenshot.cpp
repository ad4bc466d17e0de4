#include "engine/backend/Screenshot.h"

#include "engine/backend/FrameRenderer.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool Screenshot(const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool written = false;
    if (renderer) {
        {
            FrameRenderer frame(renderer);
            frame.Draw();
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        written = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!written) Debug::LogError("Screenshot '" + path + "' failed: " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return written;
}

} // namespace engine
