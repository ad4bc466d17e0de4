#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace KesUtil::SkinSystem {

// Gives a sprite renderer the colour of its part.
class SkinSpriteColor : public SkinBase {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
