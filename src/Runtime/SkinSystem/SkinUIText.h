#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace KesUtil::SkinSystem {

// Gives a UI text the colour of its part.
class SkinUIText : public SkinBase {
public:
    engine::Ref<engine::Text> text;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
