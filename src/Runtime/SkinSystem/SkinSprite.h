#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace KesUtil::SkinSystem {

// Shows the skin's sprite of its part: the resource sprite <skin path>/<skin name>/<part name>.
class SkinSprite : public SkinBase {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
