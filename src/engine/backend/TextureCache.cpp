#include "engine/backend/TextureCache.h"

#include "engine/backend/PictureStore.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <utility>

namespace engine {

namespace {

std::filesystem::path Resolve(const std::string& path) {
    std::filesystem::path file(path);
    std::error_code error;
    if (file.is_relative() && !std::filesystem::exists(file, error)) file = Resources::Root() / file;
    return file;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& kind : sprites)
        for (auto& [path, texture] : kind)
            if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, kept] : made)
        SDL_DestroyTexture(kept.texture);
}

SDL_Texture* TextureCache::SpriteTexture(const Sprite& sprite, bool grey) {
    if (sprite.path.empty()) return nullptr;
    auto& kind = sprites[grey ? 1 : 0];
    if (auto hit = kind.find(sprite.path); hit != kind.end()) return hit->second;
    SDL_Texture* texture = Load(sprite, grey);
    kind.emplace(sprite.path, texture);
    return texture;
}

// A sprite whose bytes live in memory (a bundle's asset) is decoded for each renderer, not kept in
// the store: its bytes have no file to stamp, and the renderer that draws it keeps its texture.
SDL_Texture* TextureCache::Load(const Sprite& sprite, bool grey) {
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
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture->surface());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (texture && picture->solid()) opaque.insert(texture);
    return texture;
}

SDL_Texture* TextureCache::Find(std::string_view key) {
    auto hit = made.find(key);
    if (hit == made.end()) return nullptr;
    hit->second.used = true;
    return hit->second.texture;
}

SDL_Texture* TextureCache::Keep(std::string_view key, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (auto old = made.find(key); old != made.end()) {
        SDL_DestroyTexture(old->second.texture);
        old->second = {texture, true};
    } else {
        made.emplace(std::string(key), Made{texture, true});
    }
    return texture;
}

void TextureCache::EndFrame() {
    for (auto it = made.begin(); it != made.end();) {
        if (std::exchange(it->second.used, false)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = made.erase(it);
        }
    }
}

} // namespace engine
