#include "engine/backend/TextureCache.h"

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

// Grey levels with the luma weights of Color::grayscale; alpha is kept.
void MakeGrey(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface.format, &r, &g, &b, &a);
            const auto level = static_cast<Uint8>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
            row[x] = SDL_MapRGBA(surface.format, level, level, level, a);
        }
    }
    SDL_UnlockSurface(&surface);
}

// Whether every pixel of an ARGB8888 surface has full alpha.
bool Solid(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return surface.w > 0 && surface.h > 0;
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

SDL_Texture* TextureCache::Load(const Sprite& sprite, bool grey) {
    const std::string file = sprite.data ? sprite.path : Resolve(sprite.path).string();
    SDL_Surface* loaded =
        sprite.data ? IMG_Load_RW(SDL_RWFromConstMem(sprite.data->data(), static_cast<int>(sprite.data->size())), 1)
                    : IMG_Load(file.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        if (!grey) Debug::LogError("Sprite picture '" + file + "' cannot be read: " + IMG_GetError());
        return nullptr;
    }
    if (grey) MakeGrey(*surface);
    const bool solid = Solid(*surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (texture && solid) opaque.insert(texture);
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
