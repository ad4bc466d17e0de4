#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Shared textures ("pages") that hold many small pictures side by side, so that shapes drawn from
// different pictures of one page can go to the renderer in one call. Each picture sits in a slot of
// its own, ringed by `Border` pixels that repeat its edge pixels outward, so that sampling at or just
// past its edge (nearest or linear) reads the picture's own edge, never a neighbour. Slots are packed
// in shelves (rows of one height); a freed slot is taken again by a picture that fits it, and one at
// a shelf's end gives its room back to the shelf. The pages are bounded in number; a page is freed
// with the last picture it holds.
class TexturePages {
public:
    // Pixels of repeated edge around each picture.
    static constexpr int Border = 2;
    // The pages are squares of `side` pixels (at most what the renderer can make), at most `most`.
    TexturePages(SDL_Renderer* renderer, int side, int most);
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    // Where a picture lies: its page and its own pixels there (the border around them).
    struct Placed {
        SDL_Texture* page = nullptr;
        SDL_Rect picture{};
        SDL_Rect slot{}; // the picture with its border (or the larger freed slot it took)
    };

    // Puts an ARGB8888 picture on a page; none when it is too large for a page (more than a quarter
    // of its side) or every page is full.
    std::optional<Placed> Place(const SDL_Surface& picture);
    // Puts another picture in the slot of a placed one, when it fits there (the slot is kept);
    // none when it does not (the placed one is left as it was).
    std::optional<Placed> Refill(const Placed& placed, const SDL_Surface& picture);
    // Whether the picture is small enough for a page (more than a quarter of its side is not).
    bool Fits(const SDL_Surface& picture) const;
    // Frees the picture's slot; the page goes with its last picture.
    void Release(const Placed& placed);

    int pages() const { return static_cast<int>(held.size()); }
    int side() const { return size; }

private:
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int top = 0; // the first row below the last shelf
        std::vector<SDL_Rect> freed;
        int pictures = 0;
    };

    // A slot of that size on the page; none when it has no room.
    static std::optional<SDL_Rect> Room(Page& page, int width, int height, int side);
    // Gives the slot back to the page.
    static void Free(Page& page, const SDL_Rect& slot);
    // Copies the picture with its repeated border into the slot's corner.
    bool Upload(SDL_Texture* page, const SDL_Rect& at, const SDL_Surface& picture);

    SDL_Renderer* renderer;
    const int size, most;
    std::vector<std::unique_ptr<Page>> held;
    std::vector<Uint32> scratch;
};

} // namespace engine
