/*
 * Packs small pictures onto a few square textures, in rows called shelves that are filled from
 * left to right. Place asks each page for a slot, opens a new page when none has one, and uploads
 * the picture with a border around it. The Placed it returns is the caller's claim on that slot,
 * to be passed to Refill to change the picture or to Release once to give it up. Freed slots are
 * reused whole or melted back into the end of their shelf, and a page goes away with its last
 * picture.
 */
#include "engine/backend/TexturePages.h"

#include <algorithm>

namespace engine {

namespace {

// Shelf heights are rounded up to this step, so pictures of nearly one height share a shelf.
constexpr int ShelfStep = 16;

} // namespace

TexturePages::TexturePages(SDL_Renderer* renderer, int side, int most) : renderer(renderer), size(side), most(most) {}

TexturePages::~TexturePages() {
    for (const auto& page : held)
        SDL_DestroyTexture(page->texture);
}

// A reused slot is handed out at its full size, even to a smaller picture. Slots thus keep tiling
// their shelf without gaps, which Free relies on when it joins them.
std::optional<SDL_Rect> TexturePages::Room(Page& page, int width, int height, int side) {
    // A freed slot that holds it, the smallest such.
    auto best = page.freed.end();
    for (auto it = page.freed.begin(); it != page.freed.end(); ++it)
        if (it->w >= width && it->h >= height && (best == page.freed.end() || it->w * it->h < best->w * best->h))
            best = it;
    if (best != page.freed.end()) {
        const SDL_Rect slot = *best;
        page.freed.erase(best);
        return slot;
    }
    // Heights of 17 to 32 all become 32, and one of 33 becomes 48.
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height != shelfHeight || shelf.used + width > side) continue;
        const SDL_Rect slot{shelf.used, shelf.y, width, shelf.height};
        shelf.used += width;
        return slot;
    }
    // No rows are left for a new shelf on this page; the caller tries the next one.
    if (page.top + shelfHeight > side) return std::nullopt;
    page.shelves.push_back({page.top, shelfHeight, width});
    page.top += shelfHeight;
    return SDL_Rect{0, page.shelves.back().y, width, shelfHeight};
}

// Borders count towards the quarter: on a side of 2048, picture and borders may take 512 each way.
// The format must match because Upload copies whole 32-bit pixels without converting them.
bool TexturePages::Fits(const SDL_Surface& picture) const {
    return picture.w > 0 && picture.h > 0 && picture.w + 2 * Border <= size / 4 && picture.h + 2 * Border <= size / 4 &&
           picture.format->format == SDL_PIXELFORMAT_ARGB8888;
}

std::optional<TexturePages::Placed> TexturePages::Place(const SDL_Surface& picture) {
    if (!Fits(picture)) return std::nullopt;
    const int width = picture.w + 2 * Border, height = picture.h + 2 * Border;
    std::optional<SDL_Rect> slot;
    Page* on = nullptr;
    for (const auto& page : held)
        if ((slot = Room(*page, width, height, size))) {
            on = page.get();
            break;
        }
    if (!on) {
        // Pages are only added when no held one has room, and a full set is reported as no place,
        // which leaves making room to the caller.
        if (static_cast<int>(held.size()) >= most) return std::nullopt;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
        if (!texture) return std::nullopt;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        held.push_back(std::make_unique<Page>());
        held.back()->texture = texture;
        on = held.back().get();
        slot = Room(*on, width, height, size);
    }
    // The slot is given back on failure, and the picture is counted only after success, so that
    // Release's count matches the claims handed out.
    if (!Upload(on->texture, *slot, picture)) {
        Free(*on, *slot);
        return std::nullopt;
    }
    ++on->pictures;
    return Placed{on->texture, {slot->x + Border, slot->y + Border, picture.w, picture.h}, *slot};
}

// The slot keeps its full size when the new picture is smaller, so a later Release returns all of
// it. The page's picture count does not change, and after a failure the old claim still has to be
// released.
std::optional<TexturePages::Placed> TexturePages::Refill(const Placed& placed, const SDL_Surface& picture) {
    if (!Fits(picture) || picture.w + 2 * Border > placed.slot.w || picture.h + 2 * Border > placed.slot.h)
        return std::nullopt;
    if (!Upload(placed.page, placed.slot, picture)) return std::nullopt;
    return Placed{placed.page, {placed.slot.x + Border, placed.slot.y + Border, picture.w, picture.h}, placed.slot};
}

bool TexturePages::Upload(SDL_Texture* page, const SDL_Rect& at, const SDL_Surface& picture) {
    const int width = picture.w + 2 * Border, height = picture.h + 2 * Border;
    scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Clamping repeats the edge pixels into the border: with a border of 1, a row a b c is
        // written as a a b c c. Sampling just past the edge then meets the picture's own colour
        // and not its neighbour's.
        const int from = std::clamp(y - Border, 0, picture.h - 1);
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + from * picture.pitch);
        Uint32* to = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            to[x] = row[std::clamp(x - Border, 0, picture.w - 1)];
    }
    // Covers the picture and its borders only; the rest of a larger slot keeps its old pixels.
    const SDL_Rect area{at.x, at.y, width, height};
    return SDL_UpdateTexture(page, &area, scratch.data(), width * static_cast<int>(sizeof(Uint32))) == 0;
}

void TexturePages::Release(const Placed& placed) {
    const auto page = std::find_if(held.begin(), held.end(), [&](const auto& p) { return p->texture == placed.page; });
    if (page == held.end()) return;
    // The last picture takes the page with it, shelves and freed slots included, so its slot needs
    // no freeing. The texture pointer is invalid from then on.
    if (--(*page)->pictures == 0) {
        SDL_DestroyTexture((*page)->texture);
        held.erase(page);
        return;
    }
    Free(**page, placed.slot);
}

void TexturePages::Free(Page& page, const SDL_Rect& slot) {
    const auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                                    [&](const Shelf& s) { return s.y == slot.y && s.height == slot.h; });
    // A slot with others to its right cannot shorten the shelf, so it is kept for reuse.
    if (shelf == page.shelves.end() || slot.x + slot.w != shelf->used) {
        page.freed.push_back(slot);
        return;
    }
    // The shelf's last slot: the shelf ends before it, and before the freed slots then at its end,
    // so pictures of other widths come to use the room (texts come and go at many sizes).
    shelf->used = slot.x;
    // The search starts over after each join, since the shelf's new end may meet a slot passed
    // earlier. With slots at 100 and 150, both 50 wide, and the first already freed, freeing the
    // second moves the end to 150 and then to 100.
    for (auto end = page.freed.begin(); end != page.freed.end();) {
        if (end->y == shelf->y && end->x + end->w == shelf->used) {
            shelf->used = end->x;
            page.freed.erase(end);
            end = page.freed.begin();
        } else {
            ++end;
        }
    }
    // Empty shelves at the bottom give their rows back.
    while (!page.shelves.empty() && page.shelves.back().used == 0) {
        // Only the lowest shelves can go, because `top` is a single line below them all. An empty
        // shelf higher up stays, and takes pictures of its own height again.
        page.top = page.shelves.back().y;
        page.shelves.pop_back();
    }
}

} // namespace engine
