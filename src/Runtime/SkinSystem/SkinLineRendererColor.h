#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace KesUtil::SkinSystem {

// Gives a line the colour of its part, at both ends.
class SkinLineRendererColor : public SkinBase {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
