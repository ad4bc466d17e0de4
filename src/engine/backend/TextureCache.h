#pragma once

#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

// The textures one renderer draws with: sprite pictures read from their files or from the bytes
// they hold (and their grey versions), kept for the renderer's life, and made ones (baked texts)
// under a key, kept while each frame uses them.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // None for a sprite made in code (no file) or one whose file cannot be read (logged once).
    SDL_Texture* SpriteTexture(const Sprite& sprite, bool grey);

    // A made texture used this frame; none when there is none under the key.
    SDL_Texture* Find(const std::string& key);
    // Makes a texture from the surface (which it frees) under the key.
    SDL_Texture* Keep(const std::string& key, SDL_Surface* surface);
    // Drops the made textures the frame did not use.
    void EndFrame();

private:
    SDL_Texture* Load(const Sprite& sprite, bool grey);

    SDL_Renderer* renderer;
    std::map<std::string, SDL_Texture*> sprites; // "path" or "grey:path"; null when unreadable
    std::map<std::string, SDL_Texture*> made;
    std::set<std::string> used;
};

} // namespace engine
