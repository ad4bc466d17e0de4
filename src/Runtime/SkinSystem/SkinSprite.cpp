/*
 * Loads the sprite resource at skin path, skin name and part name, joined by slashes, into the
 * referenced renderer; with no renderer, nothing is loaded.
 */
#include "Runtime/SkinSystem/SkinSprite.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace KesUtil::SkinSystem {

void SkinSprite::applySkin(const SkinConfig& config) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get())
        sprite->sprite =
            engine::Resources::Load<engine::Sprite>(config.SkinPath + "/" + config.SkinName + "/" + partsName);
}

} // namespace KesUtil::SkinSystem
