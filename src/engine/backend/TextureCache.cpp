#include "engine/backend/TextureCache.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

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

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool pack)
    : renderer(renderer), pages(pack ? std::make_unique<PicturePages>(renderer) : nullptr) {}

TextureCache::~TextureCache() {
    for (SDL_Texture* texture : own)
        SDL_DestroyTexture(texture);
    for (auto& [key, texture] : made)
        SDL_DestroyTexture(texture);
}

TexturePiece TextureCache::SpriteTexture(const Sprite& sprite, bool grey) {
    if (sprite.path.empty()) return {};
    const std::string key = (grey ? "grey:" : "") + sprite.path;
    auto hit = sprites.find(key);
    if (hit != sprites.end()) return hit->second;
    const TexturePiece piece = Load(sprite, grey);
    sprites.emplace(key, piece);
    return piece;
}

TexturePiece TextureCache::Load(const Sprite& sprite, bool grey) {
    const std::string file = sprite.data ? sprite.path : Resolve(sprite.path).string();
    SDL_Surface* loaded =
        sprite.data ? IMG_Load_RW(SDL_RWFromConstMem(sprite.data->data(), static_cast<int>(sprite.data->size())), 1)
                    : IMG_Load(file.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        if (!grey) Debug::LogError("Sprite picture '" + file + "' cannot be read: " + IMG_GetError());
        return {};
    }
    if (grey) MakeGrey(*surface);
    if (pages) {
        if (const std::optional<TexturePiece> placed = pages->Place(*surface)) {
            SDL_FreeSurface(surface);
            return *placed;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    own.insert(texture);
    return {texture};
}

SDL_Texture* TextureCache::Find(const std::string& key) {
    auto hit = made.find(key);
    if (hit == made.end()) return nullptr;
    used.insert(key);
    return hit->second;
}

SDL_Texture* TextureCache::Keep(const std::string& key, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (auto old = made.find(key); old != made.end()) SDL_DestroyTexture(old->second);
    made[key] = texture;
    used.insert(key);
    return texture;
}

void TextureCache::EndFrame() {
    for (auto it = made.begin(); it != made.end();) {
        if (used.count(it->first)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second);
            it = made.erase(it);
        }
    }
    used.clear();
}

} // namespace engine
