#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace KesUtil::SkinSystem {

// Gives a UI image the colour of its part.
class SkinUIImageColor : public SkinBase {
public:
    engine::Ref<engine::Image> image;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
