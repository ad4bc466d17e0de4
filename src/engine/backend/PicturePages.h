#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

// A picture as the renderer samples it: a texture and the picture's area in it, in the texture's
// 0..1 coordinates (the whole texture unless the picture shares a page).
struct TexturePiece {
    SDL_Texture* texture = nullptr;
    SDL_FRect area{0, 0, 1, 1};
};

// Small pictures packed onto shared textures (pages), so that shapes showing different pictures can
// go to the renderer in one call. Pictures are laid in rows across a page, a new row under the
// tallest of the last one, a new page when one is full. Each keeps a border of one pixel copied
// from its own edge, so that sampling at its edge never reads its neighbour. Pages live as long as
// the store.
class PicturePages {
public:
    static constexpr int PageSize = 2048;
    static constexpr int MaxPicture = 256; // wider or taller pictures keep textures of their own
    static constexpr int Border = 1;

    explicit PicturePages(SDL_Renderer* renderer) : renderer(renderer) {}
    ~PicturePages();
    PicturePages(const PicturePages&) = delete;
    PicturePages& operator=(const PicturePages&) = delete;

    // Places the picture (ARGB8888, straight alpha) on a page; none when it is too large for one or
    // no page can be made.
    std::optional<TexturePiece> Place(SDL_Surface& picture);
    int pageCount() const { return static_cast<int>(pages.size()); }

private:
    struct Page {
        SDL_Texture* texture;
        int x = 0, rowTop = 0, rowHeight = 0; // where the next picture of the row goes
    };
    // A spot of w x h pixels on the last page, or on a new one; false when none can be made.
    bool Reserve(int w, int h, Page*& page, SDL_Rect& spot);

    SDL_Renderer* renderer;
    std::vector<Page> pages;
};

} // namespace engine
