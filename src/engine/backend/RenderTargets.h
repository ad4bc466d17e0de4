#pragma once

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderTexture;

// The pixels of the render textures that cameras draw into with one renderer: one target texture
// per render texture, made at its size when a camera first draws it and freed once the render
// texture is gone (or with the store).
class RenderTargets {
public:
    explicit RenderTargets(SDL_Renderer* renderer) : renderer(renderer) {}
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The texture a camera draws the render texture into; none when the renderer cannot make one
    // (logged the first time).
    SDL_Texture* Target(const std::shared_ptr<RenderTexture>& texture);
    // The texture drawn for the render texture; none when no camera has drawn it with this renderer.
    SDL_Texture* Find(const RenderTexture& texture) const;
    // Frees the textures whose render texture is gone.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        const RenderTexture* key;
        SDL_Texture* texture;
    };

    SDL_Renderer* renderer;
    std::vector<Entry> entries;
};

} // namespace engine
