/*
 * Looks up or creates SDL target textures in a flat list searched front to back; Target adds
 * entries, Find only reads them, and Sweep drops those whose owner has expired.
 */
#include "engine/backend/RenderTargets.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

RenderTargets::~RenderTargets() {
    for (const Entry& entry : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* RenderTargets::Target(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return nullptr;
    // The address alone is not enough: a new render texture may be allocated where a dead one lay,
    // and without the expiry test it would get the old one's pixels and size.
    for (const Entry& entry : entries)
        if (entry.key == texture.get() && !entry.owner.expired()) return entry.texture;
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          texture->width(), texture->height());
    // A render texture that cannot be made is logged once and stays without pixels.
    if (made)
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    else
        Debug::LogError("Render texture '" + texture->name + "' could not be made: " + SDL_GetError());
    // A failed creation is stored too, as a null texture, so later calls return it from the loop
    // above without another attempt or log line.
    entries.push_back({texture, texture.get(), made});
    return made;
}

SDL_Texture* RenderTargets::Find(const RenderTexture& texture) const {
    for (const Entry& entry : entries)
        if (entry.key == &texture && !entry.owner.expired()) return entry.texture;
    return nullptr;
}

void RenderTargets::Sweep() {
    std::erase_if(entries, [](const Entry& entry) {
        if (!entry.owner.expired()) return false;
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        return true;
    });
}

} // namespace engine
