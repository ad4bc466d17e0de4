/*
 * Copies small pictures with a border onto shared textures and returns where each one lies. Place
 * checks size and format, builds the bordered copy in memory, has Reserve choose a spot and
 * uploads the copy there. Reserve looks at the last page alone, so space left on earlier pages or
 * at the end of a finished row is not used again.
 */
#include "engine/backend/PicturePages.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The pitch is in bytes and may include padding, so the row is found through a byte pointer.
Uint32* Row(SDL_Surface& s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

} // namespace

PicturePages::~PicturePages() {
    for (const Page& page : pages)
        SDL_DestroyTexture(page.texture);
}

bool PicturePages::Reserve(int w, int h, Page*& page, SDL_Rect& spot) {
    if (!pages.empty()) {
        Page& last = pages.back();
        // Widths include the border: seven pictures of 258 take 1806 pixels, and an eighth would
        // reach 2064, past 2048.
        if (last.x + w > PageSize) { // the row is full: a new one under it
            last.rowTop += last.rowHeight;
            last.x = 0;
            last.rowHeight = 0;
        }
        if (last.rowTop + h <= PageSize) {
            // Points into the vector, so it holds only until another page is added.
            page = &last;
            spot = {last.x, last.rowTop, w, h};
            last.x += w;
            last.rowHeight = std::max(last.rowHeight, h);
            return true;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pages.push_back({texture, w, 0, h});
    page = &pages.back();
    spot = {0, 0, w, h};
    return true;
}

std::optional<TexturePiece> PicturePages::Place(SDL_Surface& picture) {
    if (picture.w <= 0 || picture.h <= 0 || picture.w > MaxPicture || picture.h > MaxPicture ||
        picture.format->format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    const int w = picture.w + 2 * Border, h = picture.h + 2 * Border;
    std::unique_ptr<SDL_Surface, FreeSurface> framed(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!framed) return std::nullopt;
    // The picture, then each border pixel copied from the nearest pixel of the picture.
    SDL_LockSurface(&picture);
    for (int y = 0; y < h; ++y) {
        // Row 0 maps to -1 and is clamped to the picture's first row; the last framed row is
        // clamped to its last.
        const Uint32* from = Row(picture, std::clamp(y - Border, 0, picture.h - 1));
        Uint32* to = Row(*framed, y);
        for (int x = 0; x < w; ++x)
            to[x] = from[std::clamp(x - Border, 0, picture.w - 1)];
    }
    SDL_UnlockSurface(&picture);
    Page* page = nullptr;
    SDL_Rect spot{};
    if (!Reserve(w, h, page, spot) || SDL_UpdateTexture(page->texture, &spot, framed->pixels, framed->pitch) != 0)
        return std::nullopt;
    constexpr float size = PageSize;
    return TexturePiece{page->texture,
                        {static_cast<float>(spot.x + Border) / size, static_cast<float>(spot.y + Border) / size,
                         static_cast<float>(picture.w) / size, static_cast<float>(picture.h) / size}};
}

} // namespace engine
