#include "engine/backend/Screenshot.h"

#include "engine/backend/FileStamp.h"
#include "engine/backend/FrameRenderer.h"
#include "engine/backend/PictureStore.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/SdlBlockCache.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <mutex>
#include <optional>

namespace engine {

namespace {

// The last screenshot: its pixels (kept for the next one of the same size, so that its pages are
// not mapped afresh every time) and the file they went to, as it stood once written.
struct Last {
    std::mutex mutex;
    SDL_Surface* surface = nullptr;
    std::optional<FileStamp> file; // none when the pixels are not in a file
    PngWriter png;

    ~Last() {
        if (surface) SDL_FreeSurface(surface);
    }
};

Last& last() {
    static Last shot;
    return shot;
}

} // namespace

bool Screenshot(const std::string& path) {
    KeepSdlBlocks();
    Last& shot = last();
    const std::lock_guard lock(shot.mutex);
    shot.file.reset();
    const int width = Screen::width(), height = Screen::height();
    if (shot.surface && (shot.surface->w != width || shot.surface->h != height)) {
        SDL_FreeSurface(shot.surface);
        shot.surface = nullptr;
    }
    if (!shot.surface) {
        shot.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    } else {
        SDL_memset(shot.surface->pixels, 0, static_cast<std::size_t>(shot.surface->pitch) * height); // as new
    }
    SDL_Renderer* renderer = shot.surface ? SDL_CreateSoftwareRenderer(shot.surface) : nullptr;
    std::string error;
    bool written = false;
    if (renderer) {
        {
            FrameRenderer frame(renderer, FrameRenderer::Calls::Auto, &PictureStore::Shared());
            frame.Draw();
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        written = shot.png.Write(*shot.surface, path, error);
    } else {
        error = SDL_GetError();
    }
    if (!written) {
        Debug::LogError("Screenshot '" + path + "' failed: " + error);
        return false;
    }
    shot.file = FileStamp::Of(path);
    return true;
}

const SDL_Surface* LastScreenshot(const std::string& path) {
    Last& shot = last();
    const std::lock_guard lock(shot.mutex);
    return shot.file && shot.file == FileStamp::Of(path) ? shot.surface : nullptr;
}

} // namespace engine
