/*
 * Answers each request for a picture from one of two maps: sprites by path, in colour or grey, and
 * made pictures by key. A sprite miss decodes the picture and passes it to the same placing step
 * that made surfaces go through, which tries the old slot, then a page, then a separate texture. A
 * frame counter, advanced by EndFrame, stamps each use; those stamps decide which paged sprites
 * give way when pages are full and which made pictures are dropped. EndFrame therefore has to be
 * called once a frame, or nothing ever counts as idle.
 */
#include "engine/backend/TextureCache.h"

#include "engine/backend/PictureStore.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A relative path that exists from the working directory wins over the one under the resource
// root. The error code keeps the check from throwing; a failed check counts as not found.
std::filesystem::path Resolve(const std::string& path) {
    std::filesystem::path file(path);
    std::error_code error;
    if (file.is_relative() && !std::filesystem::exists(file, error)) file = Resources::Root() / file;
    return file;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, PictureStore* store) : TextureCache(renderer, store, Options{}) {}

TextureCache::TextureCache(SDL_Renderer* renderer, PictureStore* store, Options options)
    : renderer(renderer), store(store), options(options) {
    // `paging` stays null without pages, so it has to be tested before use wherever no placed
    // picture proves that it exists.
    if (!options.pages) return;
    SDL_RendererInfo info{};
    int side = options.pageSide;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A limit of 0 is taken as none given, and leaves the side alone.
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    paging = std::make_unique<TexturePages>(renderer, side, options.mostPages);
}

TextureCache::~TextureCache() {
    for (auto& kind : sprites)
        for (auto& [path, loaded] : kind)
            Free(loaded.part, loaded.placed);
    for (auto& [key, kept] : made)
        Free(kept.part, kept.placed);
}

const TextureCache::Part& TextureCache::SpriteTexture(const Sprite& sprite, bool grey) {
    static const Part none;
    if (sprite.path.empty()) return none;
    auto& kind = sprites[grey ? 1 : 0];
    auto hit = kind.find(sprite.path);
    if (hit == kind.end()) {
        // The entry exists before loading and stays when loading fails, so an unreadable picture
        // is not tried again at each draw.
        hit = kind.emplace(sprite.path, Loaded{}).first;
    } else if (!sprite.data || hit->second.data.lock() == sprite.data) {
        // A sprite without bytes in memory hits whenever its path is known. One with bytes hits
        // only while the weak pointer still yields that same string, so a new string at a freed
        // one's address is not mistaken for it.
        hit->second.drawn = frame;
        return hit->second.part;
    }
    // New, or its bytes under this name were replaced.
    Load(sprite, grey, hit->second);
    hit->second.drawn = frame;
    return hit->second.part;
}

std::optional<TexturePages::Placed> TextureCache::Place(const SDL_Surface& picture) {
    // Frames a paged picture stays after it was last drawn, before it may make room for another.
    constexpr long long Idle = 120;
    if (auto placed = paging->Place(picture)) return placed;
    // A picture no page could take must not push others out for nothing.
    if (!paging->Fits(picture)) return std::nullopt;
    // The pages are full: the pictures drawn longest ago go first, until the new one fits.
    std::vector<std::pair<long long, std::pair<int, std::string>>> idle;
    // Only paged sprites are candidates; made pictures are left to EndFrame. One last drawn in
    // frame 10 may go from frame 131 on, as 10 + 120 must be below the current frame.
    for (int kind = 0; kind < 2; ++kind)
        for (const auto& [path, loaded] : sprites[kind])
            if (loaded.placed && loaded.drawn + Idle < frame) idle.push_back({loaded.drawn, {kind, path}});
    std::sort(idle.begin(), idle.end());
    for (const auto& [drawn, which] : idle) {
        const auto entry = sprites[which.first].find(which.second);
        // The whole entry goes, not just its slot, so the next request for that path loads it
        // again. References to its part end here.
        Free(entry->second.part, entry->second.placed);
        sprites[which.first].erase(entry);
        if (auto placed = paging->Place(picture)) return placed;
    }
    return std::nullopt;
}

// A page's texture is shared, so a paged picture gives back its slot and only an unpaged one
// destroys its texture. Both values are reset, which makes a second call harmless.
void TextureCache::Free(Part& part, std::optional<TexturePages::Placed>& placed) {
    if (placed)
        paging->Release(*placed);
    else if (part.texture)
        SDL_DestroyTexture(part.texture);
    part = {}, placed.reset();
}

void TextureCache::Make(const SDL_Surface& picture, Part& part, std::optional<TexturePages::Placed>& placed) {
    if (placed)
        if (const auto refilled = paging->Refill(*placed, picture)) {
            Show(part, *refilled);
            placed = refilled;
            return;
        }
    // This must come before Place: it clears `placed`, which keeps a sprite being reloaded out of
    // the idle list there. Otherwise Place could erase the very entry that `part` and `placed`
    // refer to.
    Free(part, placed);
    if (paging && (placed = Place(picture))) {
        Show(part, *placed);
        return;
    }
    part.width = picture.w, part.height = picture.h;
    part.texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&picture));
    if (part.texture) SDL_SetTextureBlendMode(part.texture, SDL_BLENDMODE_BLEND);
}

void TextureCache::Show(Part& part, const TexturePages::Placed& placed) {
    ++placings;
    const auto side = static_cast<float>(paging->side());
    const SDL_Rect& at = placed.picture;
    // The area is a fraction of the page: x 512 on a side of 2048 becomes 0.25. `opaque` falls
    // back to false here.
    part = {.texture = placed.page,
            .area = {static_cast<float>(at.x) / side, static_cast<float>(at.y) / side, static_cast<float>(at.w) / side,
                     static_cast<float>(at.h) / side},
            .paged = true,
            .width = at.w,
            .height = at.h};
}

// A sprite whose bytes live in memory (a bundle's asset) is decoded for each renderer, not kept in
// the store: its bytes have no file to stamp, and the renderer that draws it keeps its texture.
void TextureCache::Load(const Sprite& sprite, bool grey, Loaded& into) {
    // Remembered before decoding, so bytes that cannot be decoded are not tried again until they
    // are replaced.
    into.data = sprite.data;
    const std::string file = sprite.data ? sprite.path : Resolve(sprite.path).string();
    std::shared_ptr<const PictureStore::Picture> picture;
    if (store && !sprite.data) {
        picture = store->Get(file, grey);
    } else {
        picture = sprite.data ? PictureStore::Picture::FromBytes(*sprite.data) : PictureStore::Picture::FromFile(file);
        if (picture && grey) picture = picture->Grey();
    }
    if (!picture) {
        if (!grey) Debug::LogError("Sprite picture '" + file + "' cannot be read: " + IMG_GetError());
        Free(into.part, into.placed);
        return;
    }
    Make(*picture->surface(), into.part, into.placed);
    // Set last, because Make resets the part on each of its ways.
    into.part.opaque = picture->solid();
}

const TextureCache::Part* TextureCache::Find(std::string_view key) {
    auto hit = made.find(key);
    if (hit == made.end()) return nullptr;
    hit->second.used = frame;
    return &hit->second.part;
}

const TextureCache::Part* TextureCache::Keep(std::string_view key, SDL_Surface* surface) {
    auto hit = made.find(key);
    if (hit == made.end()) hit = made.emplace(std::string(key), Made{}).first;
    Made& kept = hit->second;
    kept.used = frame;
    // Counted from the surface even when the picture lies on a page, and read before the surface
    // is freed.
    kept.bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    Make(*surface, kept.part, kept.placed);
    SDL_FreeSurface(surface);
    if (kept.part.texture) return &kept.part;
    // No entry without a texture stays in `made`, so what Find returns can be drawn.
    made.erase(hit);
    return nullptr;
}

void TextureCache::EndFrame() {
    // What this frame did not use is in no list of calls a later frame is compared with, so it may go.
    std::size_t idle = 0;
    for (auto it = made.begin(); it != made.end();) {
        const long long unused = frame - it->second.used;
        // 0 means used in this frame. With `keepIdle` at 0 a picture goes at the end of the first
        // frame that did not use it.
        if (unused > options.keepIdle) {
            Free(it->second.part, it->second.placed);
            it = made.erase(it);
            continue;
        }
        if (unused > 0) idle += it->second.bytes;
        ++it;
    }
    if (idle > options.idleBytes) {
        std::vector<std::pair<long long, std::string_view>> oldest;
        for (const auto& [key, kept] : made)
            if (kept.used < frame) oldest.emplace_back(kept.used, key);
        std::sort(oldest.begin(), oldest.end());
        std::vector<std::string> gone;
        // Goes from the longest idle until the rest fits: with a limit of 100 and idle pictures of
        // 60 and 50 bytes, dropping the older 60 leaves 50 and stops.
        for (const auto& [used, key] : oldest) {
            if (idle <= options.idleBytes) break;
            idle -= made.find(key)->second.bytes;
            // Copied, because the views in `oldest` point into keys that the erasing below
            // destroys.
            gone.emplace_back(key);
        }
        for (const std::string& key : gone) {
            const auto it = made.find(key);
            Free(it->second.part, it->second.placed);
            made.erase(it);
        }
    }
    ++frame;
}

} // namespace engine
