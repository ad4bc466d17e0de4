#include "engine/backend/Screenshot.h"

#include "engine/backend/FrameRenderer.h"
#include "engine/backend/PictureStore.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/SdlBlockCache.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>

namespace engine {

namespace {

// The last screenshot: its pixels (kept for the next one of the same size, so that its pages are
// not mapped afresh every time) and the file they went to, as it stood once written.
struct Last {
    std::mutex mutex;
    SDL_Surface* surface = nullptr;
    std::filesystem::path file; // empty when the pixels are not in a file
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    PngWriter png;

    ~Last() {
        if (surface) SDL_FreeSurface(surface);
    }
};

Last& last() {
    static Last shot;
    return shot;
}

// The file as the path names it from anywhere; empty when it cannot be told.
std::filesystem::path Absolute(const std::string& path) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(path, error);
    return error ? std::filesystem::path() : file;
}

} // namespace

bool Screenshot(const std::string& path) {
    KeepSdlBlocks();
    Last& shot = last();
    const std::lock_guard lock(shot.mutex);
    shot.file.clear();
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
    std::error_code statError;
    shot.file = Absolute(path);
    shot.size = std::filesystem::file_size(shot.file, statError);
    shot.written = std::filesystem::last_write_time(shot.file, statError);
    if (statError) shot.file.clear();
    return true;
}

const SDL_Surface* LastScreenshot(const std::string& path) {
    Last& shot = last();
    const std::lock_guard lock(shot.mutex);
    const std::filesystem::path file = Absolute(path);
    if (shot.file.empty() || file != shot.file) return nullptr;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const auto written = std::filesystem::last_write_time(file, error);
    return !error && size == shot.size && written == shot.written ? shot.surface : nullptr;
}

} // namespace engine
