#include "engine/backend/Screenshot.h"

#include "engine/backend/FrameRenderer.h"
#include "engine/backend/PictureStore.h"
#include "engine/backend/SdlBlockCache.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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

void PngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Writes an ARGB8888 surface as an 8-bit RGBA PNG, rows filtered by the pixels above them and
// deflated at the fastest level: a fifth of the default's time, a third larger. Only plain data
// lives in this function, as the jump back from an error needs.
bool WritePng(const SDL_Surface& surface, std::FILE* out, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.w), static_cast<png_uint_32>(surface.h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_set_bgr(png); // ARGB8888 lies in memory as B, G, R, A
    for (int y = 0; y < surface.h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(surface.pixels) + y * surface.pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the picture to the file, removing what was begun when it fails.
bool WriteFile(const SDL_Surface& surface, const std::string& path, std::string& error) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool written = WritePng(surface, out, error);
    if (std::fclose(out) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(path.c_str());
    return written;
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
        written = WriteFile(*shot.surface, path, error);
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
