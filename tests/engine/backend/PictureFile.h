#pragma once

#include "engine/backend/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::test {

// A PNG read back for pixel checks (ARGB8888), and small pictures written for sprites. The file
// the last screenshot wrote, as it was written, is not decoded again: its pixels are copied from
// the screenshot (Decoded always reads the file).
class PictureFile {
public:
    struct Pixel {
        int r, g, b, a;
    };

    explicit PictureFile(const std::filesystem::path& path) {
        if (const SDL_Surface* shot = engine::LastScreenshot(path.string()))
            Adopt(SDL_DuplicateSurface(const_cast<SDL_Surface*>(shot)));
        else
            Read(path);
    }

    static PictureFile Decoded(const std::filesystem::path& path) {
        PictureFile picture;
        picture.Read(path);
        return picture;
    }

    bool loaded() const { return surface != nullptr; }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }

    // (x, y) from the top left.
    Pixel At(int x, int y) const {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * pitch);
        const Uint32 p = row[x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
    }

    // How many pixels of the area differ from `background`.
    template <class Predicate> int Count(int x0, int y0, int x1, int y1, Predicate predicate) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += predicate(At(x, y)) ? 1 : 0;
        return n;
    }

    // Writes a picture of `width` x `height` whose left half is `left` and right half `right`.
    static bool WriteHalves(const std::filesystem::path& path, int width, int height, SDL_Color left, SDL_Color right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect l{0, 0, width / 2, height}, r{width / 2, 0, width - width / 2, height};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        const bool written = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return written;
    }

private:
    PictureFile() = default;

    void Read(const std::filesystem::path& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            Adopt(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_FreeSurface(loaded);
        }
    }

    // Takes the surface; its rows are read through plain pointers, as every check reads each pixel.
    void Adopt(SDL_Surface* taken) {
        surface.reset(taken);
        pixels = taken ? static_cast<const Uint8*>(taken->pixels) : nullptr;
        pitch = taken ? taken->pitch : 0;
    }

    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface;
    const Uint8* pixels = nullptr;
    int pitch = 0;
};

} // namespace engine::test
