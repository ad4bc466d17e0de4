#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PictureStore;
class Sprite;

// The textures one renderer draws with: sprite pictures read from their files or from the bytes
// they hold (and their grey versions), kept for the renderer's life, and made ones (baked texts)
// under a key, kept while each frame uses them. With a picture store, the pictures of files come
// from it, decoded once for every renderer that shares it.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer, PictureStore* store = nullptr) : renderer(renderer), store(store) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // None for a sprite made in code (no file) or one whose file cannot be read (logged once).
    SDL_Texture* SpriteTexture(const Sprite& sprite, bool grey);

    // A made texture used this frame; none when there is none under the key.
    SDL_Texture* Find(std::string_view key);
    // Makes a texture from the surface (which it frees) under the key.
    SDL_Texture* Keep(std::string_view key, SDL_Surface* surface);
    // Drops the made textures the frame did not use.
    void EndFrame();

    // Whether every pixel of the sprite's picture is opaque (none read yet: false).
    bool Opaque(SDL_Texture* texture) const { return opaque.contains(texture); }

private:
    struct Made {
        SDL_Texture* texture;
        bool used;
    };
    // Keys looked up by view, without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    SDL_Texture* Load(const Sprite& sprite, bool grey);

    SDL_Renderer* renderer;
    PictureStore* store;
    // By path, in colour and in grey; null when unreadable.
    std::array<std::unordered_map<std::string, SDL_Texture*, KeyHash, std::equal_to<>>, 2> sprites;
    std::unordered_map<std::string, Made, KeyHash, std::equal_to<>> made;
    std::unordered_set<const SDL_Texture*> opaque; // sprite textures without a see-through pixel
};

} // namespace engine
