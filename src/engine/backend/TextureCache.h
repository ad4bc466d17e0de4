#pragma once

#include "engine/backend/TexturePages.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class PictureStore;
class Sprite;

// The textures one renderer draws with: sprite pictures read from their files or from the bytes
// they hold (and their grey versions), kept for the renderer's life, and made ones (baked texts)
// under a key, kept while frames use them (and a while after, as the options say). With a picture
// store, the pictures of files come from it, decoded once for every renderer that shares it.
// With pages, small sprite pictures and made ones are put side by side on shared textures
// (TexturePages), so shapes of different pictures can be drawn in one call; larger ones get a
// texture of their own. When the pages are full, the paged sprite pictures no frame has drawn for a
// while are let go (read again when drawn again) to make room; when none is, the new picture gets a
// texture of its own. A sprite whose bytes live in memory and are replaced (a patched bundle's
// picture under the same name) is read again, into its old page slot where it fits there.
class TextureCache {
public:
    // A picture's texture and where in it the picture lies.
    struct Part {
        SDL_Texture* texture = nullptr;
        SDL_FRect area{0, 0, 1, 1}; // in texture coordinates: the whole texture unless paged
        bool paged = false;         // the texture holds other pictures beside it
        bool opaque = false;        // every pixel of the picture is opaque
        int width = 0, height = 0;  // the picture's size in pixels
    };

    struct Options {
        // Small pictures share page textures of up to `pageSide` pixels, at most `mostPages` of them.
        bool pages = false;
        int pageSide = 2048;
        int mostPages = 4;
        // Frames a made texture that no frame used is kept for (a text that shows again, as a number
        // popping up through the same sizes does, is then not made again), and the most pixel bytes
        // such idle ones may hold (the longest idle go first).
        int keepIdle = 0;
        std::size_t idleBytes = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer, PictureStore* store = nullptr);
    TextureCache(SDL_Renderer* renderer, PictureStore* store, Options options);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // No texture for a sprite made in code (no file) or one whose file cannot be read (logged once).
    const Part& SpriteTexture(const Sprite& sprite, bool grey);

    // A made picture, now used by this frame; none when there is none under the key.
    const Part* Find(std::string_view key);
    // Makes a picture from the ARGB8888 surface (which it frees) under the key: on a page when it
    // fits one, else as a texture of its own; none when the renderer cannot make it.
    const Part* Keep(std::string_view key, SDL_Surface* surface);
    // Drops the made textures the frame did not use (kept a while, as the options say), and ends the
    // frame for the paged pictures.
    void EndFrame();

    // The page textures in use (none without pages), and how many pictures were put on pages so
    // far: a picture put where another was gives the same calls another picture, so a frame after
    // one is drawn again even when its calls are the same.
    int pages() const { return paging ? paging->pages() : 0; }
    long long placed() const { return placings; }

private:
    struct Made {
        Part part;
        std::optional<TexturePages::Placed> placed; // where it lies on a page
        long long used;                             // the last frame that used it
        std::size_t bytes;
    };
    // Keys looked up by view, without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    // A sprite picture as loaded.
    struct Loaded {
        Part part;
        std::optional<TexturePages::Placed> placed; // where it lies on a page
        std::weak_ptr<const std::string> data;      // the bytes it was read from, for one in memory
        long long drawn = 0;                        // the frame that last asked for it
    };

    void Load(const Sprite& sprite, bool grey, Loaded& into);
    // Frees the picture's texture or page slot.
    void Free(Part& part, std::optional<TexturePages::Placed>& placed);
    // The picture into `part` and `placed`, instead of what they held: in the same page slot when it
    // fits there, else on a page (Place) or else as a texture of its own.
    void Make(const SDL_Surface& picture, Part& part, std::optional<TexturePages::Placed>& placed);
    // `part` for the picture at `placed`.
    void Show(Part& part, const TexturePages::Placed& placed);
    // The picture placed on a page, making room when the pages are full; none when it cannot be.
    std::optional<TexturePages::Placed> Place(const SDL_Surface& picture);

    SDL_Renderer* renderer;
    PictureStore* store;
    Options options;
    std::unique_ptr<TexturePages> paging;
    // By path, in colour and in grey; no texture when unreadable.
    std::array<std::unordered_map<std::string, Loaded, KeyHash, std::equal_to<>>, 2> sprites;
    std::unordered_map<std::string, Made, KeyHash, std::equal_to<>> made;
    long long frame = 0;
    long long placings = 0;
};

} // namespace engine
